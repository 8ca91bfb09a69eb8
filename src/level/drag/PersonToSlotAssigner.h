#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace kinloom {

class Person;
class PersonSlot;

// Puts a card on a slot without any gesture (an authoring aid).
class PersonToSlotAssigner : public engine::Component {
public:
    // The card's old slot takes cards again, the new one takes no more; this object moves onto the slot.
    void AssignToSLot(PersonSlot& slot);

    engine::Ref<Person> _person;
    engine::Ref<PersonSlot> _assignSlot;
};

}  // namespace kinloom
