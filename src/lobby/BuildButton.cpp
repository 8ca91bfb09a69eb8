/*
 * Guards a button and a dot that may be unset: adding a listener or setting the dot then does
 * nothing, and asking for the dot answers false.
 */
#include "lobby/BuildButton.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"

namespace kinloom {

void BuildButton::AddListener(engine::Component& owner, std::function<void()> action) {
    if (engine::ui::Button* b = button.Get()) b->onClick.Add(owner, std::move(action));
}

void BuildButton::SetNotification(bool state) {
    if (engine::SceneObject* dot = notification.Get()) dot->SetActive(state);
}

bool BuildButton::HasNotification() const {
    const engine::SceneObject* dot = notification.Get();
    return dot && dot->IsActiveSelf();
}

}  // namespace kinloom
