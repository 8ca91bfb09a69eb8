#pragma once
#include <string>
#include <vector>

#include "features/seasonal/Xmas23Types.h"

namespace kinloom {

// One part of the snowman builder's catalogue.
struct SnowmanPart {
    std::string PartId;
    SnowmanPartType PartType = SnowmanPartType::None;
    // Sprite addresses: the icon in the part grid, and the picture on the snowman.
    std::string ShopSprite;
    std::string PartSprite;
};

// The snowman builder's catalogue: the parts in order and the price list.
class SnowmanRepo {
public:
    SnowmanRepo() = default;
    SnowmanRepo(std::vector<SnowmanPart> parts, std::vector<int> partCosts)
        : _parts(std::move(parts)), _partCosts(std::move(partCosts)) {}

    const std::vector<SnowmanPart>& GetAllParts() const { return _parts; }
    // The first part with that id, or nullptr.
    const SnowmanPart* GetPart(const std::string& partId) const;
    // A new list of the parts of that kind, in catalogue order.
    std::vector<SnowmanPart> GetParts(SnowmanPartType partType) const;
    bool HasPart(const std::string& partId) const { return GetPart(partId) != nullptr; }
    // The price of the part bought with ownCount parts owned; the last price repeats. 0 without a price list.
    int GetPartCost(int ownCount) const;
    const std::vector<int>& PartCosts() const { return _partCosts; }

private:
    std::vector<SnowmanPart> _parts;
    std::vector<int> _partCosts;
};

}  // namespace kinloom
