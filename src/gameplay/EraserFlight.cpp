/*
 * Sends a clue's unslotted persons to their slots. The slot and tray changes happen at once,
 * during the call, while the movement is only added to the caller's sequence and plays with it.
 */
#include "gameplay/EraserFlight.h"

#include "engine/Transform.h"
#include "engine/tween/Tweeners.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/model/HintData.h"
#include "level/model/Level.h"
#include "level/tray/PersonDrawer.h"

namespace kinloom {

EraserFlight::Flown EraserFlight::FlyToSlots(engine::tween::Sequence& flights, Level& level, const HintData& clue, PersonDrawer* tray,
                                             float duration) {
    const std::vector<engine::Ref<Person>> persons = clue.GetUnslottedPersons();
    // Slots match persons by index; the loop ends with the shorter list and skips a pair with an
    // empty side.
    const std::vector<engine::Ref<PersonSlot>> slots = level.GetCorrespondingSlots(persons);
    Flown flown;
    for (size_t i = 0; i < persons.size() && i < slots.size(); ++i) {
        Person* person = persons[i].Get();
        PersonSlot* slot = slots[i].Get();
        if (!person || !slot) continue;
        slot->SetColliderEnabled(false);
        person->SetSlot(slot);
        if (tray) tray->RemovePerson(*person);
        engine::tween::Tween flight = engine::tween::Move(person->GetTransform(), slot->GetTransform().GetPosition(), duration);
        // Tests what has flown, not i: if pair 0 is skipped, pair 1 is appended and later ones
        // join it.
        if (flown.Persons.empty()) flights.Append(flight);
        else flights.Join(flight);
        flights.Join(PersonDrawer::AnimateSlotSize(*person, duration));
        flown.Persons.push_back(persons[i]);
        flown.Slots.push_back(slots[i]);
    }
    return flown;
}

}  // namespace kinloom
