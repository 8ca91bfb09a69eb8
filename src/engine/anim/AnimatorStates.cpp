/*
 * Holds the states, transitions and parameters, and picks the next state by testing transitions in
 * the order added.
 */
#include "engine/anim/AnimatorStates.h"

namespace engine {

AnimatorStates& AnimatorStates::AddState(std::string name, std::string clip) {
    if (default_.empty()) default_ = name;
    // Adding a name again replaces its clip.
    states_[std::move(name)] = std::move(clip);
    return *this;
}

AnimatorStates& AnimatorStates::AddTransition(Transition transition) {
    transitions_.push_back(std::move(transition));
    return *this;
}

AnimatorStates& AnimatorStates::SetDefaultState(std::string name) {
    default_ = std::move(name);
    return *this;
}

const std::string* AnimatorStates::ClipOf(const std::string& state) const {
    auto it = states_.find(state);
    return it == states_.end() ? nullptr : &it->second;
}

bool AnimatorStates::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    // A parameter that was never set reads as false.
    return it != bools_.end() && it->second;
}

bool AnimatorStates::Holds(const Transition& t, const std::string& current, bool clipEnded) const {
    // Without a source state, the transition is refused only when already in its target; otherwise
    // the current state must be the source.
    if (t.from.empty() ? t.to == current : t.from != current) return false;
    if (t.atEnd && !clipEnded) return false;
    for (const Condition& c : t.conditions) {
        switch (c.kind) {
            case Condition::Kind::IsTrue:
                if (!GetBool(c.parameter)) return false;
                break;
            case Condition::Kind::IsFalse:
                if (GetBool(c.parameter)) return false;
                break;
            case Condition::Kind::Trigger:
                if (!TriggerSet(c.parameter)) return false;
                break;
        }
    }
    return true;
}

std::optional<std::string> AnimatorStates::Next(const std::string& current, bool clipEnded) {
    for (const Transition& t : transitions_) {
        if (!Holds(t, current, clipEnded)) continue;
        // Triggers are used up only once the whole transition holds, so one that fails on another
        // condition leaves them set. With two transitions on the same trigger, the first that
        // holds takes it.
        for (const Condition& c : t.conditions)
            if (c.kind == Condition::Kind::Trigger) triggers_.erase(c.parameter);
        return t.to;
    }
    return std::nullopt;
}

}  // namespace engine
