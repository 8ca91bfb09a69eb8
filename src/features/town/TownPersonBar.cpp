/*
 * Builds the scrolling row of person cards and offers switches for its parts. Build creates a
 * panel holding a viewport, which holds the content row, and stores the scroll view and the row in
 * the bar's refs. AddPerson and the other methods then work through those refs and skip whatever
 * is not set.
 */
#include "features/town/TownPersonBar.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ViewBuilder.h"
#include "features/town/TownPerson.h"

namespace kinloom {

// Last() means the panel made most recently, so each component must be added before the next Panel
// call moves on.
TownPersonBar& TownPersonBar::Build(engine::ui::ViewBuilder& b, float height, float rightClear) {
    namespace ui = engine::ui;
    using engine::Color;
    b.Panel("PersonBar", Color::FromBytes(92, 122, 92)).Bottom(height);
    auto& bar = b.Last().AddComponent<TownPersonBar>();
    auto& scroll = b.Last().AddComponent<ui::ScrollView>();
    scroll.SetVertical(false).SetHorizontal(true);
    b.Panel("Viewport", Color::Clear()).Stretch({0, rightClear, 0, 0});
    scroll.SetViewport(b.Last().GetRectTransform());
    b.Panel("Content").Anchor({0, 0}).Pivot({0, 0.5f}).Size({540, 0});
    engine::RectTransform& content = *b.Last().GetRectTransform();
    // The anchors span the viewport's full height at its left edge, so the row is as tall as the
    // viewport and grows to the right.
    content.SetAnchors({0, 0}, {0, 1});
    // Cards keep their own size, and the fitter below widens the row to hold them: three cards 120
    // wide with two gaps of 30 need 420 units.
    b.Last().AddComponent<ui::HorizontalLayoutGroup>().SetSpacing(30).SetControlChildSize(false, false).SetChildForceExpand(false, false);
    b.Last().AddComponent<ui::ContentSizeFitter>().SetHorizontalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
    // One End for each open panel: content, viewport and bar. The caller's builder is then back
    // where it started.
    b.End();
    b.End();
    b.End();
    scroll.SetContent(&content);
    bar._scrollRect = &scroll;
    bar._contentRect = &content;
    return bar;
}

void TownPersonBar::SetBarActive(bool value) {
    GetSceneObject().SetActive(value);
    if (engine::SceneObject* padding = _paddingObject.Get()) padding->SetActive(value);
}

void TownPersonBar::SetColor(engine::Color primary, engine::Color secondary, engine::Color outline) {
    _colorSetter.Invoke(primary, secondary, outline);
}

void TownPersonBar::SetPersonViewActive(bool value) {
    if (engine::RectTransform* content = _contentRect.Get()) content->GetSceneObject().SetActive(value);
}

// Reparenting without keeping the world position lets the layout group place the card.
void TownPersonBar::AddPerson(TownPerson& card) {
    if (engine::RectTransform* content = _contentRect.Get()) {
        card.GetTransform().SetParent(content, false);
        card.GetTransform().SetAsLastSibling();
    }
    card.SetBorderEnabled(false);
}

void TownPersonBar::SetScrollRectEnabled(bool value) {
    if (engine::ui::ScrollView* scroll = _scrollRect.Get()) scroll->SetEnabled(value);
}

engine::tween::Tween TownPersonBar::AnimateScrollToEnd(float duration) {
    // The tween captures its own ref and not the bar. If the scroll view goes away, the getter
    // reports the end position and the setter does nothing.
    engine::Ref<engine::ui::ScrollView> scroll = _scrollRect;
    return engine::tween::To<float>(
        *this, [scroll] { return scroll ? scroll.Get()->GetHorizontalNormalizedPosition() : 1.f; },
        [scroll](float x) {
            if (engine::ui::ScrollView* s = scroll.Get()) s->SetHorizontalNormalizedPosition(x);
        },
        1.f, duration);
}

void TownPersonBar::SetPersonTabActive(bool value) {
    for (const engine::Ref<engine::SceneObject>& tab : _tabObjects)
        if (engine::SceneObject* o = tab.Get()) o->SetActive(value);
}

}  // namespace kinloom
