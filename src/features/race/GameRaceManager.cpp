/*
 * Starts the race feature once and supplies the record keeper it derives from with the catalogue,
 * the joining price and the player's level. Both getters work before start-up too, falling back to
 * fixed values.
 */
#include "features/race/GameRaceManager.h"

#include "engine/Log.h"
#include "features/race/RaceConfigRepo.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"

namespace kinloom {

GameRaceManager::GameRaceManager() : RaceRecordKeeper(kPrefKeyJoinCount) {}
GameRaceManager::~GameRaceManager() = default;

void GameRaceManager::Initialize() {
    if (_isInitialized) {
        engine::Log::Warning("Race", "Initialize called again; ignored");
        return;
    }
    _isInitialized = true;
    ReadJoinCount();
    // A catalogue given through SetRaceConfig before start-up is kept; loading happens only when
    // there is none. It has to be in place before the refresh below.
    if (!raceConfig) raceConfig = std::make_unique<RaceConfigRepo>(RaceConfigRepo::Load());
    RefreshRaceData();
}

void GameRaceManager::SetRaceConfig(RaceConfigRepo config) { raceConfig = std::make_unique<RaceConfigRepo>(std::move(config)); }

std::pair<kinloom::PaymentType, int> GameRaceManager::GetPaymentRet() const {
    switch (_paymentType) {
        case kinloom::PaymentType::Ads: return {kinloom::PaymentType::Ads, 1};
        // Without a catalogue the kind stays hard currency, at cost 0.
        case kinloom::PaymentType::HardCurrency: return {kinloom::PaymentType::HardCurrency, raceConfig ? raceConfig->_paymentHardCurrencyCost : 0};
        default: return {kinloom::PaymentType::None, 0};
    }
}

int GameRaceManager::LevelNumber() const {
    GameManager* gm = GameManager::Current();
    GameProgressManager* progress = gm ? gm->ProgressManager() : nullptr;
    return progress ? progress->LevelNumber() : 1;
}

}  // namespace kinloom
