#include "level/layout/FamilyLinker.h"

#include <algorithm>

namespace kinloom {

bool FamilyLinker::HasLinkingId(const std::vector<std::string>& ids) const {
    for (const auto& member : familyMemberIds)
        if (std::find(ids.begin(), ids.end(), member) != ids.end()) return true;
    return false;
}

bool FamilyLinker::HasParent(const std::string& person) const {
    return std::find(parents.begin(), parents.end(), person) != parents.end();
}

}  // namespace kinloom
