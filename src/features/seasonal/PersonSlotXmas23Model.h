#pragma once
#include "level/board/PersonSlotBadgeModel.h"

namespace kinloom {

// The Christmas event's slot look: a festive slot with a candy cane (its currency icon) and a decoration that
// pays one candy cane for a right placement.
class PersonSlotXmas23Model : public PersonSlotBadgeModel {
public:
    static constexpr const char* kModelName = "xmas23";
    PersonSlotXmas23Model() { _modelName = kModelName; }
};

}  // namespace kinloom
