/*
 * Appends the animation steps of a judged move to a sequence the caller owns and plays.
 */
#include "level/drag/MoveSteps.h"

#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/tray/PersonDrawer.h"

namespace kinloom::MoveSteps {

void AppendTaken(engine::tween::Sequence& sequence, Person& person, PersonSlot& slot, PersonDrawer& tray) {
    sequence.Append(person.AnimateCorrect()).Join(slot.AnimateSlotCorrect()).Join(tray.AnimateRearrangePerson());
}

void AppendRefused(engine::tween::Sequence& sequence, Person& person, PersonSlot& slot, const engine::tween::Tween& flyHome) {
    slot.SetIsSelected(false);
    sequence.Append(person.AnimateWrong()).Join(slot.AnimateSlotWrong()).AppendInterval(0.1f);
    // Without a valid flight an empty interval takes its place, so the slot's return still joins a
    // step after the pause, not the pause itself.
    if (flyHome.IsValid()) sequence.Append(flyHome);
    else sequence.AppendInterval(0);
    sequence.Join(slot.AnimateSlotWrongReturn());
}

}  // namespace kinloom::MoveSteps
