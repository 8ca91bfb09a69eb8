/*
 * Merges the world boxes of a list of items into one, leaving out items that no longer exist.
 */
#include "level/model/ISublevelItemExtension.h"

#include "foundation/util/BoundsExtension.h"

namespace kinloom {

engine::Bounds ISublevelItemExtension::GetBounds(const SublevelItemList& items) {
    std::vector<engine::Bounds> boxes;
    boxes.reserve(items.size());
    for (const auto& item : items)
        if (ISublevelItem* i = item.Get()) boxes.push_back(i->GetBounds());
    return BoundsExtension::GetBounds(boxes);
}

}  // namespace kinloom
