/*
 * Drives one clip at a time over an object tree. Play resolves a name to a clip and hands it to
 * Begin, which resets the play state and shows the first pose. Each later frame, Update passes the
 * frame time to Advance, which moves the time, applies the pose, reports events and the end, and
 * then lets the state choice start another play. Listeners and waiters may call back into Play
 * from any of these steps, so each Begin raises a serial number that Advance compares before it
 * goes on.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/ColorTarget.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Line.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace engine {

namespace {

const std::string kNone;
constexpr float kSlack = 1e-5f;

// How a colour track reaches the component that shows the colour.
struct ColorAccess {
    // Null means no colour was found; the two functions are called only after the bool test.
    Component* component = nullptr;
    Color (*get)(Component&) = nullptr;
    void (*set)(Component&, Color) = nullptr;
    explicit operator bool() const { return component != nullptr; }
    Color Get() const { return get(*component); }
    void Set(Color c) const { set(*component, c); }
};

template <class T>
ColorAccess AccessOf(Component& c) {
    // The static casts rely on the caller having checked the type with dynamic_cast.
    return {&c, [](Component& x) { return static_cast<T&>(x).GetColor(); },
            [](Component& x, Color v) { static_cast<T&>(x).SetColor(v); }};
}

// The first component of the object that shows a colour: one implementing ColorTarget, a sprite renderer,
// a UI graphic, a line, a world text, or a canvas group (alpha only; it reads as white).
ColorAccess ColorAccessOf(SceneObject& object) {
    for (auto& owned : object.Components()) {
        Component& c = *owned;
        if (!c.IsAlive()) continue;
        // Tested first, so a component that implements ColorTarget is driven through it even if it
        // is also one of the types below.
        if (dynamic_cast<ColorTarget*>(&c))
            return {&c, [](Component& x) { return dynamic_cast<ColorTarget&>(x).AnimatedColor(); },
                    [](Component& x, Color v) { dynamic_cast<ColorTarget&>(x).SetAnimatedColor(v); }};
        if (dynamic_cast<SpriteRenderer*>(&c)) return AccessOf<SpriteRenderer>(c);
        if (dynamic_cast<Graphic*>(&c)) return AccessOf<Graphic>(c);
        if (dynamic_cast<Line*>(&c)) return AccessOf<Line>(c);
        if (dynamic_cast<WorldText*>(&c)) return AccessOf<WorldText>(c);
        if (dynamic_cast<CanvasGroup*>(&c))
            return {&c, [](Component& x) { return Color::White().WithAlpha(static_cast<CanvasGroup&>(x).GetAlpha()); },
                    [](Component& x, Color v) { static_cast<CanvasGroup&>(x).SetAlpha(v.a); }};
    }
    return {};
}

}  // namespace

Animator& Animator::AddClip(AnimationClip clip) {
    for (AnimationClip& c : clips_)
        if (c.Name() == clip.Name()) {
            // Replaced in its slot, so the index in clip_ stays valid and a running play goes on
            // with the new clip.
            c = std::move(clip);
            return *this;
        }
    clips_.push_back(std::move(clip));
    return *this;
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
    for (const AnimationClip& c : clips_)
        if (c.Name() == name) return &c;
    return nullptr;
}

const std::string& Animator::CurrentClip() const { return clip_ >= 0 ? clips_[size_t(clip_)].Name() : kNone; }

float Animator::NormalizedTime() const {
    if (clip_ < 0) return 0;
    float len = clips_[size_t(clip_)].Length();
    // A clip without length counts as fully played.
    return len > 0 ? time_ / len : 1.f;
}

void Animator::Play(std::string_view stateOrClip, float normalizedTime) {
    std::string name(stateOrClip);
    // State names win over clip names. A state whose clip is not found is still entered, with
    // nothing playing.
    if (const std::string* clipName = states_.ClipOf(name)) {
        const AnimationClip* clip = FindClip(*clipName);
        if (!clip) Log::Warning("Animator", "State " + name + " of " + GetName() + " has no clip " + *clipName);
        Begin(clip, name, normalizedTime);
        return;
    }
    if (const AnimationClip* clip = FindClip(name)) {
        Begin(clip, "", normalizedTime);
        return;
    }
    Log::Warning("Animator", "No state or clip " + name + " on " + GetName());
}

void Animator::Begin(const AnimationClip* clip, std::string state, float normalizedTime) {
    FinishWaiters();  // whatever played is replaced
    // Kept as an index because adding clips can move the vector's elements.
    clip_ = clip ? int(clip - clips_.data()) : -1;
    state_ = std::move(state);
    time_ = clip ? math::Clamp01(normalizedTime) * clip->Length() : 0;
    playing_ = clip != nullptr;
    // A state without a clip counts as ended at once, so its at-end transitions can still leave
    // it.
    ended_ = clip == nullptr;
    startFrame_ = GetEngine().GetTime().FrameCount();
    advanced_ = false;
    ++serial_;
    ApplyPose();
}

void Animator::Stop() {
    // The clip, time and ended flag stay as they are, so stopping midway does not satisfy an
    // at-end transition.
    playing_ = false;
    FinishWaiters();
}

void Animator::FinishWaiters() {
    if (waiters_->Empty()) return;
    // Detached before any runs: a waiter's own Play must not run (and lose) the waiters not yet reached.
    auto ended = std::exchange(waiters_, std::make_unique<Callback<>>());
    ended->InvokeOnce("animator end of " + GetName());
}

Callback<>::Connection Animator::WhenPlayEnds(std::function<void()> fn) {
    // No end would come to run it later, so it runs now and the returned connection is empty.
    if (!playing_) {
        fn();
        return {};
    }
    return waiters_->Add(*this, std::move(fn));
}

CallbackAwaiter<void> Animator::WaitForEnd(CancelToken token) {
    // A Ref rather than a plain pointer, since the animator may be gone when the callback runs;
    // the wait then completes at once.
    Ref<Animator> self(this);
    return AwaitCompletion<void>(
        [self](Completer<void> done) {
            if (Animator* a = self.Get()) a->WhenPlayEnds([done] { done(); });
            else done();
        },
        {}, std::move(token));
}

void Animator::Start() {
    // A play begun before Start is left alone.
    if (!playing_ && clip_ < 0 && !states_.DefaultState().empty()) Play(states_.DefaultState());
}

void Animator::Update() {
    const engine::Time& time = GetEngine().GetTime();
    // A clip started this frame shows its first pose and advances from the next frame.
    if (time.FrameCount() == startFrame_) {
        TakeTransition();
        return;
    }
    Advance(float(unscaled_ ? time.UnscaledDeltaTime() : time.DeltaTime()));
}

void Animator::Advance(float seconds) {
    if (playing_ && clip_ >= 0) {
        const AnimationClip& clip = clips_[size_t(clip_)];
        const float len = clip.Length();
        const bool loop = clip.Loop() && len > 0;
        // Name and serial are taken before any listener runs: a listener may replace the clip or
        // begin another play.
        const std::string name = clip.Name();
        const uint64_t serial = serial_;
        float step = seconds * speed_;
        // An infinite or NaN step would spoil the time for good, so it counts as no movement.
        if (!std::isfinite(step)) step = 0;
        const float from = time_;
        float to = from + step;
        // Events passed on the way, in time order; a loop that wraps fires the rest of its cycle first. The
        // slack keeps an event at 0.1 s from waiting a frame for six frames of 1/60 s that add up a hair short.
        std::vector<const AnimEvent*> passed;
        // The start is excluded because the previous advance already covered it, except on a
        // play's first advance. The same slack applies at both ends, so an event fired slightly
        // early is not fired again next frame.
        auto collect = [&](float a, float b, bool fromIncluded) {
            for (const AnimEvent& e : clip.Events())
                if ((fromIncluded ? e.time >= a : e.time > a + kSlack) && e.time <= b + kSlack) passed.push_back(&e);
        };
        if (step > 0) {
            // With length 1, going from 0.9 by 0.2 collects events after 0.9 up to 1, then those
            // from 0 to 0.1, and the time becomes 0.1.
            if (loop && to >= len) {
                collect(from, len, !advanced_);
                collect(0, std::fmod(to, len), true);
            } else {
                collect(from, to, !advanced_);
            }
        }
        advanced_ = true;
        if (loop) {
            time_ = std::fmod(to, len);
            // Playing backwards, fmod keeps the sign: -0.2 in a clip of length 1 becomes 0.8.
            if (time_ < 0) time_ += len;
        } else if (to >= len - kSlack || len <= 0) {
            // Snaps to the exact end so the last keys are shown; a clip without length ends on its
            // first advance.
            time_ = len;
            ended_ = true;
        } else {
            time_ = std::max(0.f, to);
        }
        ApplyPose();
        // Names are copied because the collected pointers lead into the clip, which a listener may
        // replace. The pose is already applied, so listeners see the object as it is at the new
        // time.
        std::vector<std::string> events;
        for (const AnimEvent* e : passed) events.push_back(e->name);
        for (const std::string& e : events) {
            if (serial_ != serial) break;  // a listener started something else
            Notify(events_, e, "event");
        }
        if (ended_ && serial_ == serial) {
            // Cleared before the end listeners run, so they see the play as over. If one of them
            // starts another play, Begin has already run the waiters.
            playing_ = false;
            Notify(ends_, name, "end");
            if (serial_ == serial) FinishWaiters();
        }
    }
    // Checked after the end is known, so an at-end transition is taken in the same frame.
    TakeTransition();
}

void Animator::Notify(const Callback<const std::string&>& list, const std::string& name, const char* what) {
    if (!list.Empty()) list.InvokeLogged(std::string("animator ") + what + " listener of " + GetName(), name);
}

void Animator::TakeTransition() {
    // With neither state nor clip, the choice still runs, so a transition from any state can start
    // the first play.
    if (state_.empty() && clip_ >= 0) return;  // a clip played directly is not part of the state choice
    std::optional<std::string> next = states_.Next(state_, ended_);
    if (next) Play(*next);
}

void Animator::ApplyPose() {
    if (clip_ < 0) return;
    const AnimationClip& clip = clips_[size_t(clip_)];
    SceneObject& self = GetSceneObject();
    for (const AnimTrack& track : clip.Tracks()) {
        // Looked up again on each call, so children may come and go; a track whose object is not
        // found is skipped.
        SceneObject* target = track.path.empty() ? &self : self.FindChild(track.path);
        if (!target) continue;
        AnimValue v = track.Sample(time_);
        Transform& t = target->GetTransform();
        switch (track.property) {
            case AnimProperty::Position: t.SetLocalPosition(v.AsVec3()); break;
            case AnimProperty::Scale: t.SetLocalScale(v.AsVec3()); break;
            case AnimProperty::Rotation: t.SetLocalEulerAngles(v.AsVec3()); break;
            case AnimProperty::Color:
                if (ColorAccess c = ColorAccessOf(*target)) c.Set(v.AsColor());
                break;
            case AnimProperty::Alpha:
                // Reads the current colour first to keep its red, green and blue. Tracks apply in
                // the order added, so an alpha track after a colour track overrides its alpha.
                if (ColorAccess c = ColorAccessOf(*target)) c.Set(c.Get().WithAlpha(v.x));
                break;
            case AnimProperty::Active:
                // Set only on a real change, so a held value does not repeat the activation call
                // each frame.
                if (target->IsActiveSelf() != v.AsBool()) target->SetActive(v.AsBool());
                break;
        }
    }
}

void Animator::OnDestroy() {
    // Cleared first, so a waiter that calls WhenPlayEnds again is run at once instead of joining a
    // list that would never run.
    playing_ = false;
    FinishWaiters();
}

bool Animator::CloneInto(SceneObject& copy, RefRemap& remap) const {
    // Only the set-up is listed; the current play, its listeners and its waiters are not handed to
    // the copy.
    CloneFields(*this, copy, remap, &Animator::clips_, &Animator::states_, &Animator::speed_,
            &Animator::unscaled_).SetEnabled(IsEnabled());
    return true;
}

}  // namespace engine
