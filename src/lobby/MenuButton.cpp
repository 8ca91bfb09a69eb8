/*
 * Turns a tap on a lobby tab into a callback carrying the tab's section, and keeps its active
 * look, dot and flag in step with the chosen section. SetActiveState compares sections and passes
 * the result to SetState, which does the rest.
 */
#include "lobby/MenuButton.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/Button.h"

namespace kinloom {

void MenuButton::Awake() {
    if (engine::ui::Button* b = button.Get()) b->onClick.Add(*this, [this] { OnButtonClick(); });
}

engine::Task<> MenuButton::SetActiveState(SectionWindow::SectionType type) {
    SetState(SectionType == type);
    co_await engine::NextFrame();
}

void MenuButton::SetState(bool active) {
    AnimateState(active);
    // Only activation touches the dot; a tab that goes inactive leaves it as it was.
    if (active && !ignoreNotifSet) SetNotification(false);
    isActive_ = active;
}

void MenuButton::AnimateState(bool state) {
    if (state == isActive_) return;
    if (engine::Animator* anim = buttonAnim.Get()) anim->SetBool(ActiveStateParam, state);
}

void MenuButton::SetNotification(bool visible) {
    if (ignoreNotifSet) return;
    if (engine::SceneObject* dot = notification.Get()) dot->SetActive(visible);
}

void MenuButton::OnButtonClick() { OnClick.InvokeLogged("footer tab", SectionType); }

}  // namespace kinloom
