#include "features/town/TownPersonBar.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/ScrollView.h"
#include "features/town/TownPerson.h"

namespace kinloom {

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
