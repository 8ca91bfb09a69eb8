#pragma once
#include "engine/Bounds.h"
#include "level/model/SublevelItemRef.h"

namespace kinloom {

class ISublevelItemExtension {
public:
    // The smallest box around every item's bounds; the zero box (and a warning) for none.
    static engine::Bounds GetBounds(const SublevelItemList& items);
};

}  // namespace kinloom
