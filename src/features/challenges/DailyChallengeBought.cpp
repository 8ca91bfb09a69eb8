#include "features/challenges/DailyChallengeBought.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "foundation/config/Profile.h"
#include "game/GameConstants.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"

namespace kinloom {

int DailyChallengeBought::Count() {
    return engine::Prefs::Current().GetInt(std::string(GameConstants::DailyChallengeBought), 0);
}

int DailyChallengeBought::Increment() {
    const int bought = Count() + 1;
    engine::Prefs::Current().SetInt(std::string(GameConstants::DailyChallengeBought), bought);
    if (auto* system = engine::Engine::CurrentModule<LiveOpsSystem>(); system && system->IsInitialized())
        if (auto& service = system->Find<LiveOpsService>(); service.IsProfileReady())
            service.Profile->Activity().DailyChallengeBought(bought);
    return bought;
}

}  // namespace kinloom
