/*
 * Moves its own object onto a slot and updates the linked card and both slots to match.
 */
#include "level/drag/PersonToSlotAssigner.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"

namespace kinloom {

void PersonToSlotAssigner::AssignToSLot(PersonSlot& slot) {
    Person* person = _person.Get();
    if (person)
        if (PersonSlot* old = person->Slot().Get()) old->SetIsPuttable(true);
    // Closed after the old slot is opened, so assigning a card to the slot it already has still
    // leaves that slot closed.
    slot.SetIsPuttable(false);
    engine::Transform& t = GetTransform();
    engine::Vec3 at = slot.GetTransform().GetPosition();
    t.SetPosition({at.x, at.y, t.GetPosition().z});
    if (person) {
        person->SetSlot(&slot);
        person->SetAsDrawable(false);
    }
}

}  // namespace kinloom
