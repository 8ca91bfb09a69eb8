/*
 * Keeps a running count in the preferences and passes each new total to the live-ops profile once
 * that is ready.
 */
#include "features/challenges/DailyChallengeBought.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "foundation/config/Profile.h"
#include "game/GameConstants.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"

namespace kinloom {

int DailyChallengeBought::Count() {
    return engine::Prefs::Current().GetInt(GameConstants::DailyChallengeBought, 0);
}

int DailyChallengeBought::Increment() {
    const int bought = Count() + 1;
    engine::Prefs::Current().SetInt(GameConstants::DailyChallengeBought, bought);
    // The stored count grows even without a ready profile. As the total is sent, a later call
    // makes up for skipped ones.
    if (auto* service = LiveOpsSystem::FindIfInitialized<LiveOpsService>(); service && service->IsProfileReady())
        service->Profile->Activity().DailyChallengeBought(bought);
    return bought;
}

}  // namespace kinloom
