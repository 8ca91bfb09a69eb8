#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "level/model/HintData.h"

namespace engine {
class Random;
}

namespace kinloom {

class Person;
class PersonDrawer;

using HintList = std::vector<std::shared_ptr<HintData>>;

// One stage of a level: its number, its clues and its tray. The hooks are empty here; a tutorial stage fills
// them.
class Sublevel : public engine::Component {
public:
    int SublevelNumber() const { return _sublevelNumber; }
    void SetSublevelNumber(int number) { _sublevelNumber = number; }
    const HintList& Hints() const { return _hints; }
    void SetHints(HintList hints) { _hints = std::move(hints); }
    engine::Ref<PersonDrawer> GetPersonDrawer() const { return _personDrawer; }

    // Every slot, family line and card under this stage (active ones) gets it as its sublevel and among its
    // shown-enabled sublevels.
    void AssignSublevelFields();
    // `list` with this stage appended unless it is in it already.
    std::vector<engine::Ref<Sublevel>> GetActiveEnabledSublevel(std::vector<engine::Ref<Sublevel>> list);
    // The same clues in a new random order.
    HintList GetShuffledHints(engine::Random& random) const;

    // The tray is empty; exactly one card is left.
    bool IsCompleted() const;
    bool WillComplete() const;
    // The first clue not yet answered, or null.
    std::shared_ptr<HintData> GetFirstUnachievedHint() const;

    // Authoring: the cards under this stage get new random portraits, each kept as the card's own.
    void RandomizePortraitsContext();

    virtual void Initialize() {}
    virtual void HandleReady() {}
    virtual void HandlePersonPut(Person& person, bool isCorrect) {}
    virtual void HandleFail() {}

    int _sublevelNumber = 0;
    HintList _hints;
    engine::Ref<PersonDrawer> _personDrawer;
};

}  // namespace kinloom
