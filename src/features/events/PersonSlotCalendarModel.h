#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "level/board/PersonSlotBadgeModel.h"

namespace kinloom {

class AddressableSpriteRenderer;

// The calendar event's festive slot look: the event currency's envelope in a corner and the event's glyph as
// decoration, paying one event currency for a right placement. Slots switch to it by the name
// "calendar_event".
class PersonSlotCalendarModel : public PersonSlotBadgeModel {
public:
    static constexpr const char* kModelName = "calendar_event";
    PersonSlotCalendarModel() { _modelName = kModelName; }

    // Renderers whose sprites follow the running event's key.
    std::vector<engine::Ref<AddressableSpriteRenderer>> eventVisuals;

    // Each event visual loads its sprite for `key`; nobody waits for the loads.
    void SetEventVisuals(const std::string& key);
};

}  // namespace kinloom
