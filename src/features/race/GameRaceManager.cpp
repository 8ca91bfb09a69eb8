#include "features/race/GameRaceManager.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "features/race/RacePersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"

namespace kinloom {

void GameRaceManager::Initialize() {
    if (_isInitialized) {
        engine::Log::Warning("Race", "Initialize called again; ignored");
        return;
    }
    _isInitialized = true;
    _joinCount = engine::Prefs::Current().GetInt(kPrefKeyJoinCount, 0);
}

RaceData& GameRaceManager::GetCurrentRace() {
    return PersonalDataManager::Instance().GetPersonalData<RacePersonalData>().GetRaceData();
}

}  // namespace kinloom
