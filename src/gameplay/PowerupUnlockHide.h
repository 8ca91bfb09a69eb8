#pragma once
#include <functional>

#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Component;
}  // namespace engine

namespace kinloom {

// How the power-up unlock popups of both generations go away: the action their caller gave runs once, as the
// hide starts, whichever way the popup goes.
struct PowerupUnlockHide {
    // Runs `action` once: it is emptied first, so a hide that comes again finds nothing to run.
    static void RunOnce(std::function<void()>& action);
    // Input off and `action` as the hide starts, then `group` fades out over `duration`. `action` is a field of
    // `owner`, which owns the sequence.
    static engine::tween::Sequence Animate(engine::Component& owner, const engine::Ref<engine::CanvasGroup>& group, float duration,
                                           std::function<void()>& action);
    // `action`, then input off and `group` transparent, at once.
    static void Now(const engine::Ref<engine::CanvasGroup>& group, std::function<void()>& action);
};

}  // namespace kinloom
