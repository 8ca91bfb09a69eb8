#pragma once
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"

// The tween state machine. Game code uses the handles of Tween.h; this is what they point at.
namespace engine::tween {

enum class LoopType { Restart, Yoyo };

using Nanos = int64_t;
// Positions before anything began, and the length of an endless loop.
inline constexpr Nanos kBefore = std::numeric_limits<Nanos>::min() / 4;
inline constexpr Nanos kEndless = std::numeric_limits<Nanos>::max() / 4;

// Seconds to engine time, rounded to whole microseconds so that a 0.3f duration ends on the frame that
// reaches 0.3 s rather than one later (0.3f is a little more than 0.3).
Nanos ToNanos(float seconds);
float ToSeconds(Nanos ns);

class TweenManager;

namespace detail {

// A callback that is dropped when its owner ends.
struct OwnedAction {
    Lifetime::Weak owner;
    std::function<void()> fn;
};


class SequenceNode;
class Node;
void LogBroken(const Node& node, std::exception_ptr e);
// Runs the actions whose owners live, in order, until `node` is killed. Exceptions are logged.
void RunActions(const std::vector<OwnedAction>& actions, const Node& node);

// What a tweener can tween: float, Vec2, Vec3 and Color.
inline float ValueLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 ValueLerp(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
inline Vec3 ValueLerp(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
inline Color ValueLerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline float ValueAdd(float a, float b) { return a + b; }
inline Vec2 ValueAdd(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 ValueAdd(Vec3 a, Vec3 b) { return a + b; }
inline Color ValueAdd(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
template <class V>
concept TweenValue = requires(V a, float t) {
    { ValueLerp(a, a, t) } -> std::same_as<V>;
    { ValueAdd(a, a) } -> std::same_as<V>;
};

// One tween: a tweener, a sequence or a callback placed in a sequence. Its own timeline is its delay, then
// `loops` cycles of CycleLength(). Goto moves it to a position on that timeline; moving forward runs the
// callbacks passed on the way, moving back (a yoyo of the sequence holding it) only renders.
class Node : public std::enable_shared_from_this<Node> {
public:
    enum class Status { Idle, Playing, Completed, Killed };
    struct CyclePoint {
        int64_t cycle;
        Nanos local;  // in [0, CycleLength()]; the end of a cycle counts as that cycle
    };

    virtual ~Node() = default;

    virtual Nanos CycleLength() const = 0;
    Nanos Length() const;
    // The tweener kind: relative end values (sequences and callbacks ignore it).
    virtual void SetRelative(bool) {}
    virtual bool IsSequence() const { return false; }

    void Goto(Nanos position, bool fire);
    // Back to before the start: renders the start values of what has started, and re-arms callbacks.
    virtual void Rewind() { pos_ = kBefore; }
    // Marks it and everything it holds killed; awaiters hear `false`.
    virtual void MarkKilled();

    // The root's own controls (nested nodes are controlled by their sequence).
    void StepRoot(Nanos dt);
    void Kill();
    void Complete();

    bool Stepped() const { return pos_ != kBefore; }
    // It or the sequence that holds it has begun: its shape can no longer change.
    bool Frozen() const;
    Node* Root();
    bool Dead() const { return status_ == Status::Killed; }
    bool Finished() const { return status_ == Status::Completed || status_ == Status::Killed; }
    bool Active() const;

    uint64_t AddFinished(std::function<void(bool)> fn);
    void RemoveFinished(uint64_t id);

    // Settings (the handles check Frozen() first).
    Nanos delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = DefaultEase;
    float overshoot = DefaultOvershoot;
    bool unscaled = false;
    Lifetime::Weak owner;
    std::vector<OwnedAction> onUpdate, onComplete;

    SequenceNode* parent = nullptr;
    Status status() const { return status_; }
    Nanos position() const { return pos_; }
    Nanos elapsed() const { return elapsed_; }

protected:
    // The active part (after the delay) is reached for the first time: read start values.
    virtual void Begin() {}
    // Renders position `active` of the active part (>= 0); `prevActive` < 0 when entering it.
    virtual void Advance(Nanos prevActive, Nanos active, bool fire) = 0;
    CyclePoint Locate(Nanos active) const;
    bool Reversed(int64_t cycle) const { return loopType == LoopType::Yoyo && (cycle & 1); }
    void Finish(bool completed);

    Nanos pos_ = kBefore;
    bool started_ = false;

private:
    void Reach();
    bool Controllable(const char* action) const;

    Status status_ = Status::Idle;
    Nanos elapsed_ = 0;
    int busy_ = 0;
    bool completeRequested_ = false;
    bool finishedFired_ = false;
    uint64_t nextFinishedId_ = 1;
    std::vector<std::pair<uint64_t, std::function<void(bool)>>> finished_;
};

// Tweens a value between a start (read when it begins, or given) and an end (fixed when made).
template <TweenValue V>
class Tweener : public Node {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(V)>;

    Tweener(Getter get, Setter set, V end, Nanos duration)
        : get_(std::move(get)), set_(std::move(set)), end_(end), duration_(duration) {}
    void SetFrom(V from) { from_ = from; hasFrom_ = true; }

    Nanos CycleLength() const override { return duration_; }
    void SetRelative(bool relative) override { relative_ = relative; }
    void Rewind() override {
        if (started_) Render(0);
        Node::Rewind();
    }

protected:
    void Begin() override {
        try {
            start_ = hasFrom_ ? from_ : get_();
        } catch (...) {
            Broke(std::current_exception());
            return;
        }
        target_ = relative_ ? ValueAdd(start_, end_) : end_;
        Prepare();
    }
    void Advance(Nanos, Nanos active, bool) override {
        CyclePoint p = Locate(active);
        float t = duration_ <= 0 ? 1.f : static_cast<float>(static_cast<double>(p.local) / duration_);
        if (Reversed(p.cycle)) t = 1 - t;
        Render(t);
    }
    virtual void Prepare() {}
    // The value at progress t in [0, 1] of a cycle.
    virtual V Evaluate(float t) const { return ValueLerp(start_, target_, tween::Evaluate(ease, t, overshoot)); }

    void Render(float t) {
        if (broken_) return;
        try {
            set_(Evaluate(t));
        } catch (...) {
            Broke(std::current_exception());
        }
    }
    // A getter or setter threw (a dead target, say): logged once, and the tweener stops touching it.
    void Broke(std::exception_ptr e) {
        broken_ = true;
        LogBroken(*this, e);
    }

    Getter get_;
    Setter set_;
    V start_{}, end_{}, target_{}, from_{};
    Nanos duration_;
    bool hasFrom_ = false, relative_ = false, broken_ = false;
};

// A callback placed in a sequence: runs when the sequence passes its time going forward.
class CallbackNode : public Node {
public:
    explicit CallbackNode(OwnedAction action) : action_(std::move(action)) {}
    Nanos CycleLength() const override { return 0; }

protected:
    void Advance(Nanos, Nanos, bool fire) override;

private:
    OwnedAction action_;
};

class SequenceNode : public Node {
public:
    enum class Place { Append, Join, Insert, Interval };

    Nanos CycleLength() const override;
    bool IsSequence() const override { return true; }
    void Rewind() override;
    void MarkKilled() override;

    // Refuses (with a log) what cannot be adopted: a tween that has stepped, is nested, finished, or holds
    // this sequence. Returns whether it was adopted.
    bool Adopt(Place place, Nanos at, std::shared_ptr<Node> node);
    void AddInterval(Nanos length);

protected:
    void Begin() override;
    void Advance(Nanos prevActive, Nanos active, bool fire) override;

private:
    struct Op {
        Place place;
        Nanos at;
        std::shared_ptr<Node> node;
    };
    struct Entry {
        Nanos start;
        Node* node;
    };
    struct Layout {
        std::vector<Entry> entries;  // by start time, then by order of adding
        Nanos length = 0;
    };
    Layout MakeLayout() const;
    // Brings every child to timeline position `t` (forward: in start order; back: the reverse).
    void MoveChildren(Nanos t, bool fire);
    void RewindChildren();

    std::vector<Op> ops_;
    Layout layout_;
    bool laidOut_ = false;
    Nanos timeline_ = kBefore;
};

}  // namespace detail
}  // namespace engine::tween
