/*
 * Holds the timing core: a root adds each delta to its clock and calls Goto, which works out the
 * move and hands it to the node's Advance. A sequence's Advance turns that into a place on its own
 * timeline and calls Goto on its children, so one step runs down the whole tree. Kill and Complete
 * act on roots, and nested nodes follow their sequence. Callbacks may kill the tween they run in,
 * so the code checks Dead after each call that can run them.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Log.h"

namespace engine::tween {

Nanos ToNanos(float seconds) {
    // Written as a negation so that NaN also gives 0.
    if (!(seconds > 0)) return 0;
    // Rounding to whole microseconds removes float noise: 0.1f is slightly above 0.1 but becomes
    // exactly 100,000,000 ns, so times in a sequence line up.
    double us = std::round(static_cast<double>(seconds) * 1e6);
    if (us >= static_cast<double>(kEndless / 1000)) return kEndless;
    return static_cast<Nanos>(us) * 1000;
}

float ToSeconds(Nanos ns) { return static_cast<float>(static_cast<double>(ns) / 1e9); }

namespace detail {

void LogBroken(const Node&, std::exception_ptr e) { Log::Exception("[Tween] getter or setter", e); }

void RunActions(const std::vector<OwnedAction>& actions, const Node& node) {
    // By index: an action may add actions to the same list.
    for (size_t i = 0; i < actions.size() && !node.Dead(); ++i) {
        if (!actions[i].owner.Alive()) continue;
        // Copied because the action may add to this list, and the vector may then move its
        // elements while the function is still running.
        auto fn = actions[i].fn;
        try {
            fn();
        } catch (...) {
            Log::Exception("[Tween] callback", std::current_exception());
        }
    }
}

// --- Node ------------------------------------------------------------------------------------

Nanos Node::Length() const {
    Nanos cycle = CycleLength();
    // Comes before the endless test, so an endless loop of zero-length cycles ends after its
    // delay.
    if (cycle <= 0) return delay;
    if (loops < 0) return kEndless;
    int64_t n = std::max(loops, 1);
    // Divides instead of multiplying, so a huge loop count cannot overflow. A delay of 1 s and
    // three cycles of 2 s give 7 s.
    if (cycle > (kEndless - delay) / n) return kEndless;
    return delay + cycle * n;
}

Node::CyclePoint Node::Locate(Nanos active) const {
    Nanos cycle = CycleLength();
    int64_t n = loops < 0 ? -1 : std::max(loops, 1);
    if (cycle <= 0) return {n < 0 ? 0 : n - 1, 0};
    if (active <= 0) return {0, 0};
    // A boundary belongs to the cycle that ends there. With a cycle of 100, active 100 is cycle 0
    // at 100 and active 101 is cycle 1 at 1, so a cycle's final value is rendered before the next
    // one starts.
    int64_t c = (active - 1) / cycle;
    if (n > 0 && c >= n) return {n - 1, cycle};
    return {c, active - c * cycle};
}

void Node::Goto(Nanos position, bool fire) {
    const Nanos length = Length();
    position = std::min(position, length);
    const Nanos prev = pos_;
    if (position == prev) return;
    pos_ = position;
    // A nested tween whose owner is gone keeps its place in the timeline but no longer touches anything
    // (a root's owner was checked by whoever moved it).
    if (parent && !owner.Alive()) return;
    const bool forward = position > prev;
    const Nanos active = position - delay;
    if (forward) {
        if (active < 0) return;
        // Begin waits for the first forward move that gets past the delay, so what it reads is the
        // state at that moment, not at creation.
        if (!started_) {
            started_ = true;
            Begin();
            if (Dead()) return;
        }
        // kBefore tells Advance that nothing has played yet, which differs from standing at 0.
        // With a delay of 200, a move from 150 to 260 becomes kBefore to 60.
        Advance(prev == kBefore || prev < delay ? kBefore : prev - delay, active, fire);
    } else {
        // Any place inside the delay counts as 0 on the way back: with a delay of 200, going from
        // 260 to 100 becomes 60 to 0.
        Nanos from = std::max<Nanos>(prev - delay, 0), to = std::max<Nanos>(active, 0);
        if (!started_ || from == to) return;
        Advance(from, to, false);
    }
    if (Dead()) return;
    if (!onUpdate.empty()) RunActions(onUpdate, *this);
    if (Dead()) return;
    if (forward && fire && position >= length) Reach();
}

void Node::Reach() {
    // A nested tween is not marked completed, because a looping sequence may play it again. Its
    // onComplete then runs on each pass, while Finish acts only the first time.
    if (!parent) status_ = Status::Completed;
    RunActions(onComplete, *this);
    Finish(true);
}

void Node::Finish(bool completed) {
    if (finishedFired_) return;
    finishedFired_ = true;
    // The hooks are moved out first, so one that adds or removes hooks does not disturb this loop.
    // With finishedFired_ already set, a hook added now runs at once.
    auto hooks = std::move(finished_);
    finished_.clear();
    for (auto& [id, fn] : hooks) {
        try {
            fn(completed);
        } catch (...) {
            Log::Exception("[Tween] finished hook", std::current_exception());
        }
    }
}

void Node::MarkKilled() {
    if (status_ == Status::Killed) return;
    status_ = Status::Killed;
    Finish(false);
}

void Node::StepRoot(Nanos dt) {
    if (Finished() || parent) return;
    if (!owner.Alive()) {
        Kill();
        return;
    }
    auto self = shared_from_this();
    status_ = Status::Playing;
    // Stops at kEndless instead of overflowing.
    elapsed_ = dt > kEndless - elapsed_ ? kEndless : elapsed_ + dt;
    // While busy_ is set, a callback's Complete only leaves a request, which is carried out below
    // once Goto has returned, unless the tween has ended by then.
    ++busy_;
    Goto(elapsed_, true);
    --busy_;
    if (completeRequested_ && !Finished()) {
        completeRequested_ = false;
        Complete();
    }
}

// Kill and Complete are the root's: a nested tween follows its sequence.
bool Node::Controllable(const char* action) const {
    if (parent) {
        Log::Info(std::string("[Tween] ") + action + " on a tween inside a sequence does nothing: the sequence controls it");
        return false;
    }
    return !Finished();
}

void Node::Kill() {
    if (!Controllable("Kill")) return;
    auto self = shared_from_this();
    MarkKilled();
}

void Node::Complete() {
    if (!Controllable("Complete")) return;
    if (!owner.Alive()) {
        Kill();
        return;
    }
    if (busy_) {  // asked from inside its own step: done when that step returns
        completeRequested_ = true;
        return;
    }
    auto self = shared_from_this();
    if (loops < 0) {  // an endless loop ends with its current cycle
        Nanos active = pos_ == kBefore ? 0 : std::max<Nanos>(pos_ - delay, 0);
        // With no delay, a 2 s cycle and a position of 5 s, this is cycle 2, so loops becomes 3
        // and the end lies at 6 s. A tween that has not moved yet gets one cycle.
        loops = static_cast<int>(std::min<int64_t>(Locate(active).cycle + 1, INT_MAX));
    }
    const Nanos length = Length();
    status_ = Status::Playing;
    ++busy_;
    // A loop standing exactly on a boundary is already at its new end. Goto would return at once
    // for an unchanged position and the completion would be lost, so Reach is called directly.
    if (pos_ >= length) {
        Reach();
    } else {
        elapsed_ = length;
        Goto(length, true);
    }
    --busy_;
}

bool Node::Frozen() const {
    // The parents count too: once a sequence has laid out its timeline, a change to a child's
    // length would no longer fit it.
    for (const Node* n = this; n; n = n->parent)
        if (n->Stepped()) return true;
    return false;
}

Node* Node::Root() {
    Node* n = this;
    while (n->parent) n = n->parent;
    return n;
}

bool Node::Active() const {
    const Node* r = this;
    while (r->parent) r = r->parent;
    return !r->Finished() && r->owner.Alive();
}

uint64_t Node::AddFinished(std::function<void(bool)> fn) {
    if (finishedFired_) {
        // Tests for Killed rather than Completed, since Reach leaves a nested tween's status
        // unmarked.
        fn(status_ != Status::Killed);
        return 0;
    }
    uint64_t id = nextFinishedId_++;
    finished_.emplace_back(id, std::move(fn));
    return id;
}

void Node::RemoveFinished(uint64_t id) {
    std::erase_if(finished_, [id](auto& h) { return h.first == id; });
}

// --- CallbackNode ----------------------------------------------------------------------------

void CallbackNode::Advance(Nanos, Nanos, bool fire) {
    if (!fire || !action_.owner.Alive()) return;
    auto fn = action_.fn;
    try {
        fn();
    } catch (...) {
        Log::Exception("[Tween] sequence callback", std::current_exception());
    }
}

// --- SequenceNode ----------------------------------------------------------------------------

bool SequenceNode::Adopt(Place place, Nanos at, std::shared_ptr<Node> node) {
    if (!node) {
        Log::Warning("[Tween] Nothing to add to the sequence (the tween is gone)");
        return false;
    }
    if (Frozen()) {
        Log::Warning("[Tween] A sequence cannot change once it has started: the tween is not added");
        return false;
    }
    // A loop among the parents would make the walks up to the root, such as Frozen, run forever.
    for (const Node* n = this; n; n = n->parent) {
        if (n == node.get()) {
            Log::Warning("[Tween] A sequence cannot hold itself or a sequence that holds it");
            return false;
        }
    }
    if (node->parent) {
        Log::Warning("[Tween] The tween is already in a sequence: not added again");
        return false;
    }
    if (node->Stepped() || node->Finished()) {
        Log::Warning("[Tween] The tween has already started or ended: a sequence adopts only new tweens");
        return false;
    }
    // The child points back with a plain pointer while ops_ shares ownership of it. Setting parent
    // also makes the manager drop it from the roots.
    node->parent = this;
    ops_.push_back({place, at, std::move(node)});
    return true;
}

void SequenceNode::AddInterval(Nanos length) {
    if (Frozen()) {
        Log::Warning("[Tween] A sequence cannot change once it has started: the interval is not added");
        return;
    }
    ops_.push_back({Place::Interval, length, nullptr});
}

SequenceNode::Layout SequenceNode::MakeLayout() const {
    Layout layout;
    Nanos end = 0, last = 0;
    for (const Op& op : ops_) {
        if (op.place == Place::Interval) {
            // A Join after an interval starts with the interval, not after it: with end at 700 and
            // an interval of 300, last is 700 and end becomes 1000.
            last = end;
            end += op.at;
            continue;
        }
        // An endless child plays once here (Begin says so).
        Node& n = *op.node;
        Nanos len = n.loops < 0 ? n.delay + n.CycleLength() : n.Length();
        Nanos start = 0;
        switch (op.place) {
            // Appending 400, joining 600 and appending 100 gives starts of 0, 0 and 600 and a
            // length of 700.
            case Place::Append: start = end; last = start; break;
            case Place::Join: start = last; break;
            case Place::Insert: start = op.at; last = start; break;
            case Place::Interval: break;
        }
        end = std::max(end, start + len);
        layout.entries.push_back({start, op.node.get()});
    }
    // Stable, so entries with the same start run in the order they were added; MoveChildren relies
    // on the sorting to stop early.
    std::stable_sort(layout.entries.begin(), layout.entries.end(),
                     [](const Entry& a, const Entry& b) { return a.start < b.start; });
    layout.length = end;
    return layout;
}

// Until Begin the operations can still change, so the length is worked out afresh on each call.
Nanos SequenceNode::CycleLength() const { return laidOut_ ? layout_.length : MakeLayout().length; }

void SequenceNode::Begin() {
    for (Op& op : ops_) {
        if (op.node && op.node->loops < 0) {
            Log::Warning("[Tween] An endless loop inside a sequence plays once");
            // Must precede the layout and the first move: with an endless length the child would
            // not reach its end within its slot.
            op.node->loops = 1;
        }
    }
    layout_ = MakeLayout();
    laidOut_ = true;
}

void SequenceNode::Advance(Nanos prevActive, Nanos active, bool fire) {
    const Nanos length = layout_.length;
    const bool forward = prevActive == kBefore || active > prevActive;
    if (!forward) {
        CyclePoint p = Locate(active);
        MoveChildren(Reversed(p.cycle) ? length - p.local : p.local, false);
        return;
    }
    if (length <= 0) {  // every cycle at once
        int64_t n = loops < 0 ? 1 : std::max(loops, 1);
        for (int64_t c = 0; c < n && !Dead(); ++c) {
            // Rewinding lets the children's callbacks run again, so three plain loops of a
            // sequence holding only callbacks run them three times, all in one step.
            if (c > 0) RewindChildren();
            MoveChildren(0, fire && !Reversed(c));
        }
        return;
    }
    CyclePoint from = prevActive == kBefore ? CyclePoint{0, kBefore} : Locate(prevActive);
    CyclePoint to = Locate(active);
    // Every cycle crossed is played to its end, so a long step skips no callbacks. With plain
    // loops of 100, going from 80 to 250 moves to 100, rewinds, moves to 100, rewinds and moves to
    // 50.
    for (int64_t c = from.cycle; c <= to.cycle && !Dead(); ++c) {
        const bool reversed = Reversed(c);
        // A reversed cycle starts where the one before it ended, so it needs no rewind.
        if (c > from.cycle && !reversed) RewindChildren();
        Nanos local = c == to.cycle ? to.local : length;
        // Callbacks run on the way forward only; a yoyo's way back just renders.
        MoveChildren(reversed ? length - local : local, fire && !reversed);
    }
}

void SequenceNode::MoveChildren(Nanos t, bool fire) {
    if (t == timeline_) return;
    const bool forward = timeline_ == kBefore || t > timeline_;
    timeline_ = t;
    const auto& entries = layout_.entries;
    if (forward) {
        for (const Entry& e : entries) {
            if (e.start > t) break;
            e.node->Goto(t - e.start, fire);
            if (Dead()) return;
        }
    } else {
        // Latest start first, so where two children drive the same value, the earlier one writes
        // last and its value stands.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (!it->node->Stepped()) continue;
            it->node->Goto(std::max<Nanos>(t - it->start, 0), false);
            if (Dead()) return;
        }
    }
}

void SequenceNode::RewindChildren() {
    const auto& entries = layout_.entries;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->node->Stepped()) it->node->Rewind();
    // Makes the next move count as forward even when it goes to 0, so entries at the very start
    // play again.
    timeline_ = kBefore;
}

void SequenceNode::Rewind() {
    if (started_) RewindChildren();
    Node::Rewind();
}

void SequenceNode::MarkKilled() {
    if (Dead()) return;
    Node::MarkKilled();
    // Calls MarkKilled because Kill is refused for a nested node. Children that have already
    // finished do not run their hooks again.
    for (Op& op : ops_)
        if (op.node) op.node->MarkKilled();
}

}  // namespace detail
}  // namespace engine::tween
