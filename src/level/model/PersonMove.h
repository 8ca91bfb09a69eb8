#pragma once
#include <memory>

#include "level/model/HintData.h"
#include "level/model/Sublevel.h"

namespace kinloom {

class GameItem;
class Person;
class PersonSlot;

// A card put on a slot: by a drop, which the slot judges, or by a power-up, whose card is the slot's answer
// already (the slot was closed for it on the way).
struct PersonMove {
    Person& person;
    PersonSlot& slot;
    bool judged = true;
};

// What a move the level took completed.
struct PlacedMove {
    // The clues of the stage it answered, in clue order.
    HintList completedHints;
    // The slot's reward, now the level's; null when the slot had none.
    std::shared_ptr<GameItem> reward;
    // The stage's tray holds no card any more.
    bool stageEmptied = false;
};

}  // namespace kinloom
