/*
 * Builds relation records and their readable form. Both constructors copy the ids out of the
 * persons, so neither pointer may be null, and a later change of an id does not reach the record.
 */
#include "level/relations/ConnectionPrototype.h"

#include "level/generator/PersonPrototype.h"

namespace kinloom {

ConnectionPrototype::ConnectionPrototype(PersonPrototype* thisPerson, ConnectionType type, PersonPrototype* otherPerson)
    : myId(thisPerson->id), otherId(otherPerson->id), connectionType(type), thisPerson(thisPerson),
      otherPerson(otherPerson) {}

ConnectionPrototype::ConnectionPrototype(PersonPrototype* thisPerson, ConnectionTags tags, PersonPrototype* otherPerson)
    : myId(thisPerson->id), otherId(otherPerson->id), connectionTags(tags), thisPerson(thisPerson),
      otherPerson(otherPerson) {}

// With ids p1 and p2 and kind Parent this gives "{p1} is {p2} Parent"; a tag-only relation ends in
// "None".
std::string ConnectionPrototype::ClueComposition() const {
    return "{" + myId + "} is {" + otherId + "} " + ToString(connectionType);
}

}  // namespace kinloom
