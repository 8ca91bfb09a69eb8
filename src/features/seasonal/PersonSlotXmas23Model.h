#pragma once
#include "level/board/PersonSlotBadgeModel.h"

namespace kinloom {

// The Christmas event's slot look: a slot carrying a present pays the event's currency.
class PersonSlotXmas23Model : public PersonSlotBadgeModel {
public:
    static constexpr const char* kModelName = "xmas23";
    PersonSlotXmas23Model() { _modelName = kModelName; }
};

}  // namespace kinloom
