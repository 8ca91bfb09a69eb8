#pragma once
#include "game/PaymentType.h"

namespace kinloom {

class RaceData;

// The old generation's race manager, as far as the game core starts it: once the configuration is ready it
// reads the join count and refreshes the race data.
class GameRaceManager {
public:
    static constexpr const char* kPrefKeyJoinCount = "PrefKey_RaceJoinCount";

    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    int JoinCount() const { return _joinCount; }
    // The one race of the race record.
    RaceData& GetCurrentRace();

    // How joining is paid; the game manager overwrites it from the remote key "race_payment_type".
    PaymentType _paymentType = PaymentType::HardCurrency;

private:
    bool _isInitialized = false;
    int _joinCount = 0;
};

}  // namespace kinloom
