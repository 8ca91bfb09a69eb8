/*
 * Finds parts by scanning the catalogue from the front and prices the next part from the number
 * already owned.
 */
#include "features/seasonal/SnowmanRepo.h"

#include <algorithm>

namespace kinloom {

const SnowmanPart* SnowmanRepo::GetPart(const std::string& partId) const {
    auto it = std::find_if(_parts.begin(), _parts.end(), [&](const SnowmanPart& p) { return p.PartId == partId; });
    return it == _parts.end() ? nullptr : &*it;
}

std::vector<SnowmanPart> SnowmanRepo::GetParts(SnowmanPartType partType) const {
    std::vector<SnowmanPart> parts;
    for (const auto& p : _parts)
        if (p.PartType == partType) parts.push_back(p);
    return parts;
}

int SnowmanRepo::GetPartCost(int ownCount) const {
    // An empty list would make last -1, below the lower bound handed to std::clamp.
    if (_partCosts.empty()) return 0;
    const int last = static_cast<int>(_partCosts.size()) - 1;
    // With prices {10, 20, 30}, owning 1 gives 20, owning 7 is clamped to index 2 and gives 30,
    // and a negative count gives 10.
    return _partCosts[std::clamp(ownCount, 0, last)];
}

}  // namespace kinloom
