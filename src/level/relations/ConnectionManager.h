#pragma once
#include <vector>

#include "level/relations/ConnectionTypes.h"

namespace kinloom {

class FamilyPrototype;
class PersonPrototype;
class SublevelPrototype;

// The passes that derive every relation between the persons of one sublevel from its families. Stateless:
// each pass records on the first person of every relation it finds.
class ConnectionManager {
public:
    // Generation 1 is grandparent and grandchild; 1 to 7 map to their kinds, anything else to the furthest.
    static ConnectionType GetConnectionTypeByGeneration(int generation, bool isAncestor);

    // Step-parents and half-siblings across a parent's two families; runs right after the sublevel's
    // families exist.
    static void SetFamilyHalfGradeConnections(SublevelPrototype& sublevel);
    // Spouses, parents and children, siblings.
    static void SetFamilyScopeConnections(FamilyPrototype& family, SublevelPrototype& sublevel);
    // Ancestors and descendants, then aunts and uncles with their nieces and nephews.
    static void SetFamilySecondGradeConnections(SublevelPrototype& sublevel);
    static void SetParentChildConnections(SublevelPrototype& sublevel, PersonPrototype& parent,
                                          const std::vector<PersonPrototype*>& children, int generation);
    static void SetPersonInLaw(SublevelPrototype& sublevel);
    // A parent of an only child records a tag-only relation to itself; clue selection never picks it.
    static void SetHowManyChildren(SublevelPrototype& sublevel);
};

}  // namespace kinloom
