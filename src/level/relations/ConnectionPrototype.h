#pragma once
#include <string>

#include "level/relations/ConnectionTypes.h"

namespace kinloom {

class PersonPrototype;

// A directed relation: thisPerson is otherPerson's <connectionType> ("A is the grandparent of B"). Stored in
// the first person's list for the sublevel it was derived in; clue texts read it the same way round.
struct ConnectionPrototype {
    ConnectionPrototype(PersonPrototype* thisPerson, ConnectionType type, PersonPrototype* otherPerson);
    // A tag-only relation: the kind stays None.
    ConnectionPrototype(PersonPrototype* thisPerson, ConnectionTags tags, PersonPrototype* otherPerson);

    std::string myId;
    std::string otherId;
    ConnectionType connectionType = ConnectionType::None;
    ConnectionTags connectionTags;
    PersonPrototype* thisPerson = nullptr;
    PersonPrototype* otherPerson = nullptr;

    PersonPrototype* OtherPerson() const { return otherPerson; }
    // "{A} is {B} <kind name>", for the inspection records; made when asked, as nothing else reads it.
    std::string ClueComposition() const;
};

}  // namespace kinloom
