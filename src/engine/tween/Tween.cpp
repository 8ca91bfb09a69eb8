/*
 * Creates tween nodes, hands them to the current manager and passes a sequence handle's calls on
 * to its node. Handles hold their node weakly, so adding to a sequence that is gone does nothing
 * and the chained calls still work.
 */
#include "engine/tween/Tween.h"

#include "engine/Log.h"

namespace engine::tween {
namespace detail {

Node* Editable(const std::weak_ptr<Node>& weak, const char* what) {
    auto n = weak.lock();
    if (!n) return nullptr;
    // Frozen also looks at the enclosing sequences, so a nested tween is refused once any of them
    // has begun, even if its own turn has not come.
    if (n->Frozen()) {
        Log::Warning(std::string("[Tween] The ") + what + " of a tween that has begun cannot change: ignored");
        return nullptr;
    }
    return n.get();  // the caller's handle or the manager keeps it alive for the call
}

Tween Register(Lifetime& owner, std::shared_ptr<Node> node) {
    node->owner = owner.GetWeak();
    Tween handle(node);
    // The handle is built first because the node is moved away here; being weak, it does not keep
    // the tween alive.
    TweenManager::Current().Add(std::move(node));
    return handle;
}

}  // namespace detail

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto n = node_.lock()) static_cast<detail::SequenceNode&>(*n).AddInterval(ToNanos(seconds));
    return *this;
}

Sequence& Sequence::Place(detail::SequenceNode::Place place, Nanos at, const Tween& t) {
    if (auto n = node_.lock()) static_cast<detail::SequenceNode&>(*n).Adopt(place, at, t.Node());
    return *this;
}

Sequence& Sequence::PlaceCallback(detail::SequenceNode::Place place, Nanos at, Lifetime& owner, std::function<void()> fn) {
    auto n = node_.lock();
    if (!n) return *this;
    auto cb = std::make_shared<detail::CallbackNode>(detail::OwnedAction{owner.GetWeak(), std::move(fn)});
    // The node needs the owner as well as the action does: Goto stops at a nested node whose owner
    // is not alive.
    cb->owner = owner.GetWeak();
    static_cast<detail::SequenceNode&>(*n).Adopt(place, at, std::move(cb));
    return *this;
}

Tween AlphaOf(Lifetime& owner, std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration) {
    auto getAlpha = [get] { return get().a; };
    auto setAlpha = [get, set](float a) { set(get().WithAlpha(a)); };
    return To<float>(owner, getAlpha, setAlpha, alpha, duration);
}

Sequence NewSequence(Lifetime& owner) {
    auto node = std::make_shared<detail::SequenceNode>();
    node->ease = Ease::Linear;
    return Sequence(detail::Register(owner, node).Node());
}

Tween NewDelayedCall(Lifetime& owner, float seconds, std::function<void()> fn) {
    Sequence s = NewSequence(owner);
    // The interval goes first, so for 0.5 seconds the callback is placed at 500,000,000 ns.
    s.AppendInterval(seconds).AppendCallback(owner, std::move(fn));
    return s;
}

}  // namespace engine::tween
