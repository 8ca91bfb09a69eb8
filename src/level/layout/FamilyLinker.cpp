/*
 * Tells whether a slot is among the family's recorded parents.
 */
#include "level/layout/FamilyLinker.h"

#include <algorithm>

namespace kinloom {

bool FamilyLinker::HasParent(int slot) const { return std::find(parents.begin(), parents.end(), slot) != parents.end(); }

}  // namespace kinloom
