#pragma once
#include <string>

#include "engine/Lifetime.h"
#include "sdk/ads/AdTypes.h"

namespace kinloom {

// A pre-bid for an ad unit, when the pre-bidding SDK has been started and a slot is set: its answer (bid or
// error) goes onto the unit as a local extra parameter, then the unit is loaded.
void RequestPreBidThenLoad(engine::Lifetime& owner, sdk::ads::AdFormat format, const std::string& slotId,
                           const std::string& unitId, int width = 0, int height = 0);

}  // namespace kinloom
