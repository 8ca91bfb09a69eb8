/*
 * Starts a clip and returns a task that waits out the clip's length by time, without watching the
 * playback.
 */
#include "foundation/ui/AnimationExtensions.h"

#include "engine/task/Awaitables.h"

namespace kinloom {

namespace {
engine::Task<> Done() { co_return; }

// The body never reads the owner; the parameter is there to tie the wait to the animator.
engine::Task<> WaitMilliseconds(engine::TaskOwner owner, int64_t ms) {
    co_await engine::Delay(static_cast<double>(ms) / 1000.0);
}
}  // namespace

engine::Task<> AnimationExtensions::PlayAnimation(engine::Animator* animation, std::string clipName) {
    const engine::AnimationClip* clip = animation ? animation->FindClip(clipName) : nullptr;
    if (!clip) return Done();
    auto ms = static_cast<int64_t>(clip->Length() * 1000.0f);
    animation->Play(clipName);
    return WaitMilliseconds(*animation, ms);
}

}  // namespace kinloom
