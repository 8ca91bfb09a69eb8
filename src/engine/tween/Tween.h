#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Owner.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenNode.h"

// Tweens: handles to running animations of values. Every factory returns a tween that runs from the next
// tween step; a sequence may adopt it until then. See TweenNode.h for the timing rules.
//   tween::Move(transform, {0, 2, 0}, 0.4f).SetEase(tween::Ease::OutBack, 2).OnComplete(*this, [this] { Land(); });
//   tween::Sequence s = tween::MakeSequence(*this)
//       .Append(tween::Scale(transform, 1.2f, 0.1f)).Append(tween::Scale(transform, 1, 0.1f))
//       .AppendCallback(*this, [this] { Pop(); });
//   co_await s;  // engine/tween/TweenAwait.h
namespace engine::tween {

class Tween;

namespace detail {
// Logs and returns null when the tween is gone, or has begun and `what` can no longer change.
Node* Editable(const std::weak_ptr<Node>& node, const char* what);
Tween Register(Lifetime& owner, std::shared_ptr<Node> node);
}  // namespace detail

// What the handles share. A handle is weak: it reads inactive once its tween has ended.
template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::Node> node) : node_(std::move(node)) {}

    bool IsValid() const { return !node_.expired(); }
    // Not yet completed or killed, and its owner lives (for a nested tween: its sequence's).
    bool IsActive() const {
        auto n = node_.lock();
        return n && n->Active();
    }
    // Placed in a sequence, which alone kills or completes it.
    bool IsNested() const {
        auto n = node_.lock();
        return n && n->parent;
    }

    // The ease of a tweener (sequences play their own timeline linearly); `overshoot` is for the Back eases.
    Self& SetEase(Ease ease, float overshoot = DefaultOvershoot) {
        if (auto n = node_.lock()) {
            n->ease = ease;
            n->overshoot = overshoot;
        }
        return self();
    }
    Self& SetDelay(float seconds) {
        if (auto* n = detail::Editable(node_, "delay")) n->delay = ToNanos(seconds);
        return self();
    }
    // loops < 0: endless. Yoyo plays every second cycle backwards.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (auto* n = detail::Editable(node_, "loops")) {
            n->loops = loops == 0 ? 1 : loops;
            n->loopType = type;
        }
        return self();
    }
    // The end value is added to the start value read when the tween begins.
    Self& SetRelative(bool relative = true) {
        if (auto* n = detail::Editable(node_, "relative")) n->SetRelative(relative);
        return self();
    }
    // Runs on unscaled time (ignores the time scale). Only a root tween's setting counts.
    Self& SetUnscaled(bool unscaled = true) {
        if (auto n = node_.lock()) n->unscaled = unscaled;
        return self();
    }
    template <OwnerLike O>
    Self& SetOwner(O&& owner) {
        if (auto n = node_.lock()) n->owner = LifetimeOf(owner).GetWeak();
        return self();
    }
    // Every time it renders (after its delay). Dropped when `owner` ends.
    template <OwnerLike O, class F>
    Self& OnUpdate(O&& owner, F&& fn) {
        if (auto n = node_.lock()) n->onUpdate.push_back({LifetimeOf(owner).GetWeak(), std::forward<F>(fn)});
        return self();
    }
    // When it reaches its end (each time its sequence passes it). Dropped when `owner` ends.
    template <OwnerLike O, class F>
    Self& OnComplete(O&& owner, F&& fn) {
        if (auto n = node_.lock()) n->onComplete.push_back({LifetimeOf(owner).GetWeak(), std::forward<F>(fn)});
        return self();
    }

    // Stops where it is; no callback runs. Kill(true) is Complete().
    void Kill(bool complete = false) {
        if (auto n = node_.lock()) complete ? n->Complete() : n->Kill();
    }
    // Jumps to the end now, running every callback still ahead in order; an endless loop ends its cycle.
    void Complete() {
        if (auto n = node_.lock()) n->Complete();
    }

    // Seconds; infinity for an endless loop.
    float Duration(bool withLoops = true) const {
        auto n = node_.lock();
        if (!n) return 0;
        Nanos len = withLoops ? n->Length() : n->delay + n->CycleLength();
        return len >= kEndless ? std::numeric_limits<float>::infinity() : ToSeconds(len);
    }
    // Seconds its own clock has run (a root's).
    float Elapsed() const {
        auto n = node_.lock();
        return n ? ToSeconds(n->elapsed()) : 0;
    }

    // For awaiting: runs once when it completes (true) or is killed (false); at once if that has happened,
    // or with false if the tween is already gone. Returns an id for RemoveOnFinished (0 if it ran at once).
    uint64_t OnFinished(std::function<void(bool completed)> fn) {
        if (auto n = node_.lock()) return n->AddFinished(std::move(fn));
        fn(false);
        return 0;
    }
    void RemoveOnFinished(uint64_t id) {
        if (auto n = node_.lock()) n->RemoveFinished(id);
    }

    std::shared_ptr<detail::Node> Node() const { return node_.lock(); }
    template <class O>
    bool operator==(const TweenHandle<O>& o) const {
        return !node_.owner_before(o.node_) && !o.node_.owner_before(node_);
    }

protected:
    template <class>
    friend class TweenHandle;
    Self& self() { return static_cast<Self&>(*this); }
    std::weak_ptr<detail::Node> node_;
};

class Tween : public TweenHandle<Tween> {
public:
    using TweenHandle::TweenHandle;
};

class Sequence : public TweenHandle<Sequence> {
public:
    using TweenHandle::TweenHandle;
    operator Tween() const { return Tween(node_); }

    // After everything added so far.
    Sequence& Append(const Tween& t) { return Place(detail::SequenceNode::Place::Append, 0, t); }
    // With the last appended or inserted tween (a delay on `t` starts it later).
    Sequence& Join(const Tween& t) { return Place(detail::SequenceNode::Place::Join, 0, t); }
    // At a time from the sequence's start.
    Sequence& Insert(float at, const Tween& t) { return Place(detail::SequenceNode::Place::Insert, ToNanos(at), t); }
    Sequence& AppendInterval(float seconds);
    template <OwnerLike O, class F>
    Sequence& AppendCallback(O&& owner, F&& fn) {
        return PlaceCallback(detail::SequenceNode::Place::Append, 0, LifetimeOf(owner), std::forward<F>(fn));
    }
    template <OwnerLike O, class F>
    Sequence& InsertCallback(float at, O&& owner, F&& fn) {
        return PlaceCallback(detail::SequenceNode::Place::Insert, ToNanos(at), LifetimeOf(owner), std::forward<F>(fn));
    }
    template <OwnerLike O, class F>
    Sequence& JoinCallback(O&& owner, F&& fn) {
        return PlaceCallback(detail::SequenceNode::Place::Join, 0, LifetimeOf(owner), std::forward<F>(fn));
    }

private:
    Sequence& Place(detail::SequenceNode::Place place, Nanos at, const Tween& t);
    Sequence& PlaceCallback(detail::SequenceNode::Place place, Nanos at, Lifetime& owner, std::function<void()> fn);
};

// --- Factories --------------------------------------------------------------------------------

// Any value through a getter (read when the tween begins) and a setter: the form modules use for their own
// properties (a renderer's colour, a canvas group's alpha, an image's fill, a camera's size).
template <detail::TweenValue V, OwnerLike O>
Tween To(O&& owner, std::type_identity_t<std::function<V()>> get, std::type_identity_t<std::function<void(V)>> set,
         V end, float duration) {
    return detail::Register(LifetimeOf(owner),
                            std::make_shared<detail::Tweener<V>>(std::move(get), std::move(set), end, ToNanos(duration)));
}

// From a given start value to an end value.
template <detail::TweenValue V, OwnerLike O>
Tween Value(O&& owner, V from, V to, float duration, std::type_identity_t<std::function<void(V)>> set) {
    auto node = std::make_shared<detail::Tweener<V>>(nullptr, std::move(set), to, ToNanos(duration));
    node->SetFrom(from);
    return detail::Register(LifetimeOf(owner), std::move(node));
}

// The alpha of a colour property, leaving its other channels as they are at each step.
Tween AlphaOf(Lifetime& owner, std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration);
template <OwnerLike O>
Tween Alpha(O&& owner, std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration) {
    return AlphaOf(LifetimeOf(owner), std::move(get), std::move(set), alpha, duration);
}

// An empty sequence: it completes at its first step unless something is added before then.
Sequence NewSequence(Lifetime& owner);
template <OwnerLike O>
Sequence MakeSequence(O&& owner) {
    return NewSequence(LifetimeOf(owner));
}

// Runs `fn` after `seconds` (on unscaled time with .SetUnscaled()).
Tween NewDelayedCall(Lifetime& owner, float seconds, std::function<void()> fn);
template <OwnerLike O, class F>
Tween DelayedCall(O&& owner, float seconds, F&& fn) {
    return NewDelayedCall(LifetimeOf(owner), seconds, std::forward<F>(fn));
}

// --- Punch and shake --------------------------------------------------------------------------

namespace detail {

inline float ValueScale(float v, float s) { return v * s; }
inline Vec2 ValueScale(Vec2 v, float s) { return v * s; }
inline Vec3 ValueScale(Vec3 v, float s) { return v * s; }
// A shake offset in direction `radians` (shakes move in the xy plane; a float shakes along its axis).
inline float ShakeOffset(float strength, float radians) { return strength * std::cos(radians); }
inline Vec2 ShakeOffset(Vec2 s, float radians) { return {s.x * std::cos(radians), s.y * std::sin(radians)}; }
inline Vec3 ShakeOffset(Vec3 s, float radians) { return {s.x * std::cos(radians), s.y * std::sin(radians), 0}; }
template <class V>
concept ShakeValue = TweenValue<V> && requires(V v, float f) {
    { ValueScale(v, f) } -> std::same_as<V>;
    { ShakeOffset(v, f) } -> std::same_as<V>;
};

// Swings around the start value and settles on it: `vibrato` half-swings that shrink to nothing; the
// swings back reach `elasticity` (0..1) of the swings out. Eases do not apply.
template <ShakeValue V>
class PunchNode : public Tweener<V> {
public:
    PunchNode(typename Tweener<V>::Getter get, typename Tweener<V>::Setter set, V punch, Nanos duration, int vibrato,
              float elasticity)
        : Tweener<V>(std::move(get), std::move(set), V{}, duration),
          punch_(punch),
          vibrato_(std::max(vibrato, 1)),
          elasticity_(math::Clamp01(elasticity)) {}

protected:
    V Evaluate(float t) const override {
        if (t <= 0 || t >= 1) return this->start_;
        float wave = std::sin(math::Pi * static_cast<float>(vibrato_) * t);
        if (wave < 0) wave *= elasticity_;
        return ValueAdd(this->start_, ValueScale(punch_, wave * (1 - t)));
    }

private:
    V punch_;
    int vibrato_;
    float elasticity_;
};

// Jumps between random offsets around the start value, `vibrato` per second, each turning about 180
// degrees from the last give or take `randomness` degrees, and comes back to the start. Eases do not apply.
template <ShakeValue V>
class ShakeNode : public Tweener<V> {
public:
    ShakeNode(typename Tweener<V>::Getter get, typename Tweener<V>::Setter set, V strength, Nanos duration,
              int vibrato, float randomness, bool fadeOut, RandomRange random)
        : Tweener<V>(std::move(get), std::move(set), V{}, duration),
          strength_(strength),
          vibrato_(std::max(vibrato, 1)),
          randomness_(randomness),
          fadeOut_(fadeOut),
          random_(std::move(random)) {}

protected:
    void Prepare() override {
        auto rnd = [this](float a, float b) { return random_ ? random_(a, b) : TweenManager::Current().RandomIn(a, b); };
        int n = std::max(1, static_cast<int>(std::lround(vibrato_ * ToSeconds(this->duration_))));
        points_.assign(n + 2, V{});
        points_.front() = points_.back() = ValueScale(strength_, 0);
        float angle = rnd(0, 360);
        for (int i = 1; i <= n; ++i) {
            float fade = fadeOut_ ? 1 - static_cast<float>(i - 1) / static_cast<float>(n) : 1;
            points_[i] = ShakeOffset(ValueScale(strength_, fade), angle * math::Deg2Rad);
            angle += 180 + rnd(-randomness_, randomness_);
        }
    }
    V Evaluate(float t) const override {
        if (t <= 0 || t >= 1 || points_.size() < 2) return this->start_;
        float x = t * static_cast<float>(points_.size() - 1);
        size_t k = std::min(static_cast<size_t>(x), points_.size() - 2);
        return ValueAdd(this->start_, ValueLerp(points_[k], points_[k + 1], x - static_cast<float>(k)));
    }

private:
    V strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    RandomRange random_;
    std::vector<V> points_;
};

inline float Distance(float a, float b) { return std::fabs(b - a); }
inline float Distance(Vec2 a, Vec2 b) { return Vec2::Distance(a, b); }
inline float Distance(Vec3 a, Vec3 b) { return Vec3::Distance(a, b); }

// Through `points` in order, from the start value, at an even speed along the way; the ease applies to the
// progress along the whole path.
template <ShakeValue V>
class PathNode : public Tweener<V> {
public:
    PathNode(typename Tweener<V>::Getter get, typename Tweener<V>::Setter set, std::vector<V> points, Nanos duration)
        : Tweener<V>(std::move(get), std::move(set), points.empty() ? V{} : points.back(), duration),
          points_(std::move(points)) {}

protected:
    void Prepare() override {
        way_.assign(1, this->start_);
        way_.insert(way_.end(), points_.begin(), points_.end());
        lengths_.assign(1, 0.f);
        for (size_t i = 1; i < way_.size(); ++i) lengths_.push_back(lengths_.back() + Distance(way_[i], way_[i - 1]));
    }
    V Evaluate(float t) const override {
        float e = tween::Evaluate(this->ease, t, this->overshoot);
        float total = lengths_.empty() ? 0 : lengths_.back();
        if (total <= 0) return e >= 1 && !points_.empty() ? points_.back() : this->start_;
        float at = std::clamp(e, 0.f, 1.f) * total;
        size_t k = 1;
        while (k + 1 < lengths_.size() && lengths_[k] < at) ++k;
        float seg = lengths_[k] - lengths_[k - 1];
        float f = seg > 0 ? (at - lengths_[k - 1]) / seg : 1;
        return ValueLerp(way_[k - 1], way_[k], f);
    }

private:
    std::vector<V> points_, way_;
    std::vector<float> lengths_;
};

}  // namespace detail

template <detail::ShakeValue V, OwnerLike O>
Tween Punch(O&& owner, std::type_identity_t<std::function<V()>> get, std::type_identity_t<std::function<void(V)>> set,
            V punch, float duration, int vibrato = 10, float elasticity = 1) {
    return detail::Register(LifetimeOf(owner), std::make_shared<detail::PunchNode<V>>(
                                                   std::move(get), std::move(set), punch, ToNanos(duration), vibrato, elasticity));
}

// `random` defaults to the tween manager's source.
template <detail::ShakeValue V, OwnerLike O>
Tween Shake(O&& owner, std::type_identity_t<std::function<V()>> get, std::type_identity_t<std::function<void(V)>> set,
            float duration, V strength, int vibrato = 10, float randomness = 90, bool fadeOut = true,
            RandomRange random = {}) {
    return detail::Register(LifetimeOf(owner),
                            std::make_shared<detail::ShakeNode<V>>(std::move(get), std::move(set), strength,
                                                                   ToNanos(duration), vibrato, randomness, fadeOut,
                                                                   std::move(random)));
}

// Through `points` in order from the value read when it begins, at an even speed.
template <detail::ShakeValue V, OwnerLike O>
Tween Path(O&& owner, std::type_identity_t<std::function<V()>> get, std::type_identity_t<std::function<void(V)>> set,
           std::vector<V> points, float duration) {
    return detail::Register(LifetimeOf(owner), std::make_shared<detail::PathNode<V>>(std::move(get), std::move(set),
                                                                                     std::move(points), ToNanos(duration)));
}

// Kills the running tweens of one owner (a scene's objects, a view); the others, such as a persistent
// root's, go on.
template <OwnerLike O>
int KillAll(O&& owner) {
    return TweenManager::Current().KillAll(LifetimeOf(owner));
}

}  // namespace engine::tween
