/*
 * Both ways out pass through one run-once step, which empties the caller's field, so overlapping
 * hides still fire the action a single time.
 */
#include "gameplay/PowerupUnlockHide.h"

#include <utility>

#include "engine/Component.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

void PowerupUnlockHide::RunOnce(std::function<void()>& action) {
    auto run = std::move(action);
    // The standard leaves a moved-from function unspecified, so it is emptied explicitly.
    action = nullptr;
    if (run) run();
}

engine::tween::Sequence PowerupUnlockHide::Animate(engine::Component& owner, const engine::Ref<engine::CanvasGroup>& group, float duration,
                                                   std::function<void()>& action) {
    engine::tween::Sequence s = engine::tween::MakeSequence(owner);
    // Captures the field's address, so the action is looked up only when this step runs.
    s.AppendCallback(owner, [group, held = &action] {
        PopupLook::SetInput(group, false);
        RunOnce(*held);
    });
    s.Append(PopupLook::FadeGroup(owner, group, 0, duration));
    return s;
}

void PowerupUnlockHide::Now(const engine::Ref<engine::CanvasGroup>& group, std::function<void()>& action) {
    RunOnce(action);
    PopupLook::HideNow(group);
}

}  // namespace kinloom
