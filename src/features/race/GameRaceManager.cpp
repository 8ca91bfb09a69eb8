#include "features/race/GameRaceManager.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace kinloom {

void GameRaceManager::Initialize() {
    if (_isInitialized) {
        engine::Log::Warning("Race", "Initialize called again; ignored");
        return;
    }
    _isInitialized = true;
    _joinCount = engine::Prefs::Current().GetInt(kPrefKeyJoinCount, 0);
}

}  // namespace kinloom
