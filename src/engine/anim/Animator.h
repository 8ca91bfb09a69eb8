#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorStates.h"
#include "engine/task/Awaitables.h"

namespace engine {

// Plays keyframed clips on its object and the objects below it, chosen directly (Play) or by the state
// choice (States(): a clip per state, transitions on bool and trigger parameters). The default state starts
// at Start. A clip advances from the frame after it was started, by the scaled frame time (or unscaled)
// times the speed; a clip that does not loop holds its last pose when it ends. Colour and alpha tracks drive
// the first component of the animated object that shows a colour: a ColorTarget, a sprite renderer, a UI
// graphic, a line, a world text or a canvas group (alpha only).
class Animator : public Component {
public:
    Animator& AddClip(AnimationClip clip);
    const AnimationClip* FindClip(std::string_view name) const;
    AnimatorStates& States() { return states_; }

    // Plays a state by name, else a clip by name, from `normalizedTime` (0..1) of its length. An unknown
    // name logs a warning and changes nothing.
    void Play(std::string_view stateOrClip, float normalizedTime = 0);
    // Stops where it stands (the pose stays).
    void Stop();
    bool IsPlaying() const { return playing_; }
    // The state playing ("" for a clip played directly) and the clip.
    const std::string& CurrentState() const { return state_; }
    const std::string& CurrentClip() const;
    float Time() const { return time_; }
    float NormalizedTime() const;

    void SetBool(const std::string& name, bool value) { states_.SetBool(name, value); }
    bool GetBool(const std::string& name) const { return states_.GetBool(name); }
    void SetTrigger(const std::string& name) { states_.SetTrigger(name); }
    void ResetTrigger(const std::string& name) { states_.ResetTrigger(name); }

    float GetSpeed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    bool GetUnscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

    // Runs `fn(clipName)` each time a clip ends by reaching its end (not by Stop or by another Play), until
    // the owner ends.
    template <OwnerLike O>
    Callback<const std::string&>::Connection AddEndListener(O&& owner, std::function<void(const std::string& clip)> fn) {
        return ends_.Add(owner, std::move(fn));
    }
    // Runs `fn(eventName)` for each event of the playing clip that its time passes (an event at the time a
    // play starts from fires at its first advance), until the owner ends.
    template <OwnerLike O>
    Callback<const std::string&>::Connection AddEventListener(O&& owner, std::function<void(const std::string& event)> fn) {
        return events_.Add(owner, std::move(fn));
    }
    // Runs `fn` once when what plays now ends: reaching its end, Stop, another Play, or the animator's
    // destruction. At once when nothing plays.
    Callback<>::Connection WhenPlayEnds(std::function<void()> fn);
    // The same as an awaitable: `co_await animator.WaitForEnd();` resumes inside the frame's update where the
    // play ends. Cancelling the await leaves the clip playing.
    CallbackAwaiter<void> WaitForEnd(CancelToken token = {});

    // Advances by `seconds` and applies the pose; the frame's Update calls it with the frame time.
    void Advance(float seconds);
    // Applies the pose at the current time.
    void ApplyPose();

    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Notify(const Callback<const std::string&>& list, const std::string& name, const char* what);
    void Begin(const AnimationClip* clip, std::string state, float normalizedTime);
    void FinishWaiters();
    void TakeTransition();

    std::vector<AnimationClip> clips_;
    AnimatorStates states_;
    int clip_ = -1;
    std::string state_;
    float time_ = 0;
    float speed_ = 1;
    bool playing_ = false;
    bool ended_ = false;
    bool unscaled_ = false;
    int64_t startFrame_ = -1;
    // Owned by the animator itself: they run at the latest in its OnDestroy. Swapped out whole when a play
    // ends, so a waiter that plays again waits on the new play, not on the list being run.
    std::unique_ptr<Callback<>> waiters_ = std::make_unique<Callback<>>();
    Callback<const std::string&> ends_;
    Callback<const std::string&> events_;
    uint64_t serial_ = 0;    // counts plays, so callbacks can tell that another play began
    bool advanced_ = false;  // the play has advanced once (an event at its start time fires then)
};

}  // namespace engine
