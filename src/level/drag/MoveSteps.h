#pragma once
#include "engine/tween/Tween.h"

namespace kinloom {

class Person;
class PersonDrawer;
class PersonSlot;

// How a move looks, the same in both generations; the level has judged it already.
namespace MoveSteps {

// A taken move: the card and its slot pulse as the tray closes the gap. The caller joins its own views after.
void AppendTaken(engine::tween::Sequence& sequence, Person& person, PersonSlot& slot, PersonDrawer& tray);
// A refused drop: the card shakes with its slot, then `flyHome` takes it back as the slot settles.
void AppendRefused(engine::tween::Sequence& sequence, Person& person, PersonSlot& slot, const engine::tween::Tween& flyHome);

}  // namespace MoveSteps

}  // namespace kinloom
