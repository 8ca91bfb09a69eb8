#pragma once
#include <memory>

#include "features/race/RaceRecordKeeper.h"
#include "game/PaymentType.h"

namespace kinloom {

class RaceConfigRepo;
class RaceData;

// The old generation's race manager: once the configuration is ready it reads the join count, takes its
// catalogue ("Config/race_config") and refreshes the race data; the race follows the main level of the
// game's progress, and the price kind is the remote "race_payment_type".
class GameRaceManager : public RaceRecordKeeper {
public:
    static constexpr const char* kPrefKeyJoinCount = "PrefKey_RaceJoinCount";

    GameRaceManager();
    ~GameRaceManager() override;

    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    const RaceConfigRepo* RaceConfig() const override { return raceConfig.get(); }
    // Another catalogue (tests).
    void SetRaceConfig(RaceConfigRepo config);
    std::pair<kinloom::PaymentType, int> GetPaymentRet() const override;

    // How joining is paid; the game manager overwrites it from the remote key "race_payment_type".
    kinloom::PaymentType _paymentType = kinloom::PaymentType::HardCurrency;

private:
    int LevelNumber() const override;

    bool _isInitialized = false;
    std::unique_ptr<RaceConfigRepo> raceConfig;
};

}  // namespace kinloom
