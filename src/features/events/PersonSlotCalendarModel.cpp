/*
 * Starts a sprite load for the given key on each event visual whose reference resolves.
 */
#include "features/events/PersonSlotCalendarModel.h"

#include "foundation/assets/AddressableSpriteRenderer.h"

namespace kinloom {

void PersonSlotCalendarModel::SetEventVisuals(const std::string& key) {
    for (const auto& visual : eventVisuals)
        if (auto* v = visual.Get()) v->SetImage(key).Forget();
}

}  // namespace kinloom
