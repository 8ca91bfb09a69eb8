#pragma once
#include "level/board/PersonSlotBadgeModel.h"

namespace kinloom {

// The calendar event's slot look: a slot carrying a calendar badge pays the event's currency. Slots switch to
// it by the name "calendar_event".
class PersonSlotCalendarModel : public PersonSlotBadgeModel {
public:
    static constexpr const char* kModelName = "calendar_event";
    PersonSlotCalendarModel() { _modelName = kModelName; }
};

}  // namespace kinloom
