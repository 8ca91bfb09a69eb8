#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace kinloom {

class HintData;
class Level;
class Person;
class PersonDrawer;
class PersonSlot;

// The Eraser's flight of both generations: every answer person of a clue still in the tray flies to its slot.
struct EraserFlight {
    // The persons that flew and their slots, pair by pair.
    struct Flown {
        std::vector<engine::Ref<Person>> Persons;
        std::vector<engine::Ref<PersonSlot>> Slots;
    };

    // Each unslotted answer person of `clue` gets its slot of `level` (which stops taking drops) and leaves
    // `tray`; their flights of `duration` go into `flights` together, the first appended and the rest joined.
    static Flown FlyToSlots(engine::tween::Sequence& flights, Level& level, const HintData& clue, PersonDrawer* tray, float duration);
};

}  // namespace kinloom
