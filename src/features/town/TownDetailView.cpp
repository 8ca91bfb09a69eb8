/*
 * Builds a town panel and gives callers small setters for its parts; a setter whose part is not
 * bound does nothing. AnimateBar is the one method with state of its own: it works out how full
 * the bar is from its present width and keeps the running tween in _barTween.
 */
#include "features/town/TownDetailView.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/town/TownBarSegments.h"
#include "foundation/localisation/LocalizableExtension.h"

namespace kinloom {

void TownDetailView::SetCompleteRibbonActive(bool active) {
    if (auto* o = _ribbonGO.Get()) o->SetActive(active);
}

// Both texts get the name and lie on the same spot, so callers choose the look with the two
// enabled setters.
void TownDetailView::SetTownName(const std::string& text) {
    if (auto* t = _townNameText.Get()) t->SetText(text);
    if (auto* t = _townNamePlaceholderText.Get()) t->SetText(text);
}

void TownDetailView::SetTownNameEnabled(bool enabled) {
    if (auto* t = _townNameText.Get()) t->SetEnabled(enabled);
}

void TownDetailView::SetTownNamePlaceholderEnabled(bool enabled) {
    if (auto* t = _townNamePlaceholderText.Get()) t->SetEnabled(enabled);
}

void TownDetailView::SetBarActive(bool active) {
    if (auto* o = _barGO.Get()) o->SetActive(active);
}

void TownDetailView::SetBarText(std::string text) {
    if (auto* t = _barText.Get()) t->SetText(std::move(text));
}

void TownDetailView::SetBarSegment(int segmentCount) { SetBarSegments(_segmentRectTransforms, segmentCount); }

// Moves the fill to pct, a fraction where 1 is the full bar; pct is not clamped, so callers keep
// it within 0 to 1. The time grows with the distance up to a cap: from 0 to 0.3 takes 0.3 / 1.5 =
// 0.2 seconds, while 0 to 1 would take 0.67 and is held to 0.3.
engine::tween::Tween TownDetailView::AnimateBar(float pct) {
    // Stopped first, so two tweens do not pull at the width and the new one starts from where the
    // bar stands.
    _barTween.Kill();
    auto* bar = _barRectTransform.Get();
    if (!bar) return {};
    const float current = _fullBarWidth > 0 ? std::clamp(bar->GetSizeDelta().x / _fullBarWidth, 0.f, 1.f) : 0.f;
    // A fill speed of zero or less gives a zero duration instead of a division by zero.
    const float duration = _fillSpeed > 0 ? std::min(std::abs(pct - current) / _fillSpeed, _maxFillDuration) : 0.f;
    _barTween = engine::tween::SizeDelta(*bar, {_fullBarWidth * pct, bar->GetSizeDelta().y}, duration);
    return _barTween;
}

void TownDetailView::SetGiftIconActive(bool active) {
    if (auto* o = _giftIconGO.Get()) o->SetActive(active);
}

void TownDetailView::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

TownDetailView& TownDetailView::BuildInto(engine::SceneObject& parent) {
    const engine::Color ink = engine::Color::FromBytes(0x3B, 0x33, 0x52);
    engine::ui::ViewBuilder b(parent);
    // Anchor and pivot are both the top centre, so the panel's top edge lies 40 below the
    // parent's.
    b.Panel("TownDetailView", engine::Sprite::Shape("shape/rounded?r=30"), engine::Color::FromBytes(0xFF, 0xF8, 0xEC)).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -40}).Size({360, 150});
    auto& view = b.Last().AddComponent<TownDetailView>();
    b.Text("TownNamePlaceholder", "", 40).Anchor({0.5f, 1}).Pos({0, -40}).Size({330, 56}).Color(engine::Color::FromBytes(0xB0, 0xA8, 0xB8)).RaycastTarget(false).Bind(view._townNamePlaceholderText);
    b.Text("TownName", "", 40).Anchor({0.5f, 1}).Pos({0, -40}).Size({330, 56}).Color(ink).RaycastTarget(false).Bind(view._townNameText);
    // The track takes its width from _fullBarWidth, the same value AnimateBar scales by, so a pct
    // of 1 fills it exactly.
    b.Panel("Bar", engine::Sprite::Shape("shape/rounded?r=16"), engine::Color::FromBytes(0xD8, 0xCF, 0xC4)).Anchor({0.5f, 0}).Pos({-20, 40}).Size({view._fullBarWidth, 36});
    view._barGO = &b.Last();
    // Anchored to the left edge at full height with its pivot on the left, so a wider size delta
    // grows it to the right. Keeping the aspect would stop the shape from following the width.
    b.Image("Fill", engine::Sprite::Shape("shape/rounded?r=16"), engine::Color::FromBytes(0x6C, 0xBA, 0x68)).Anchor({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size({0, 0}).RaycastTarget(false).Bind(view._barRectTransform)
        .With<engine::ui::Image>([](engine::ui::Image& i) { i.SetPreserveAspect(false); });
    // Seven dividers can part the bar into eight segments at most. They start inactive and wait
    // for SetBarSegment.
    for (int i = 0; i < 7; ++i) {
        b.Image("Divider" + std::to_string(i), ink).Anchor({0, 0}, {0, 1}).Size({3, 0}).RaycastTarget(false).Active(false);
        view._segmentRectTransforms.emplace_back(b.Last().GetRectTransform());
    }
    b.Text("BarText", "", 26).Stretch().Color(ink).RaycastTarget(false).Bind(view._barText);
    b.End();
    b.Image("GiftIcon", engine::Sprite::Emoji("\U0001F381")).Anchor({0.5f, 0}).Pos({150, 58}).Size({56, 56}).RaycastTarget(false);
    view._giftIconGO = &b.Last();
    b.Text("Ribbon", "\u2714", 40).Anchor({1, 1}).Pos({-30, -30}).Size({50, 50}).Color(engine::Color::FromBytes(0x4C, 0xAF, 0x50)).RaycastTarget(false).Active(false);
    view._ribbonGO = &b.Last();
    b.End();
    return view;
}

}  // namespace kinloom
