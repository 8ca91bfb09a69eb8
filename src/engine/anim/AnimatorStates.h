#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// The animator's small state choice: a clip per state, and transitions taken when bool and trigger
// parameters say so. A trigger stays set until a transition uses it (or it is reset).
class AnimatorStates {
public:
    struct Condition {
        enum class Kind { IsTrue, IsFalse, Trigger };
        std::string parameter;
        Kind kind = Kind::IsTrue;
    };
    struct Transition {
        std::string from;  // "" = from any state (never into the state it is in)
        std::string to;
        std::vector<Condition> conditions;  // all must hold
        bool atEnd = false;                 // only once the state's clip has played to its end
    };

    static Condition When(std::string bool_) { return {std::move(bool_), Condition::Kind::IsTrue}; }
    static Condition WhenNot(std::string bool_) { return {std::move(bool_), Condition::Kind::IsFalse}; }
    static Condition OnTrigger(std::string trigger) { return {std::move(trigger), Condition::Kind::Trigger}; }

    // The first state added is the default one.
    AnimatorStates& AddState(std::string name, std::string clip);
    AnimatorStates& AddTransition(Transition transition);
    AnimatorStates& SetDefaultState(std::string name);
    const std::string& DefaultState() const { return default_; }
    bool HasState(const std::string& name) const { return states_.count(name) > 0; }
    // The clip of a state; null for an unknown state.
    const std::string* ClipOf(const std::string& state) const;

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool TriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }

    // The state to go to from `current` (the first transition, in the order added, whose conditions hold),
    // using up the triggers it names; none to stay.
    std::optional<std::string> Next(const std::string& current, bool clipEnded);

private:
    bool Holds(const Transition& t, const std::string& current, bool clipEnded) const;

    std::map<std::string, std::string> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, bool> bools_;
    std::set<std::string> triggers_;
    std::string default_;
};

}  // namespace engine
