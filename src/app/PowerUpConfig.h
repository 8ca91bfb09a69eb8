#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/PowerupType.h"
#include "game/ProgressionMode.h"

namespace kinloom {

// The main level at which a power-up unlocks in a progression mode; a Normal entry serves every mode
// without an entry of its own.
struct PowerUpUnlockData {
    ProgressionMode Mode = ProgressionMode::Normal;
    int Level = 0;
};

// One power-up of "Config/powerup_config": its value (a freeze's seconds), the preference key of its one-time
// unlock window, its unlock points and its coin price.
struct SimplePowerUpData {
    kinloom::PowerupType PowerUp = kinloom::PowerupType::None;
    float PowerUpValue = 0;
    std::string UnlockPrefKey;
    std::vector<PowerUpUnlockData> UnlockConfig;
    int CoinCost = 0;

    // The names the rules shared with the old power-up manager read.
    kinloom::PowerupType PowerupType() const { return PowerUp; }
    const std::string& UnlockShownPrefKey() const { return UnlockPrefKey; }
};

struct PowerUpConfig {
    std::vector<SimplePowerUpData> PowerUps;

    // A text that does not parse gives no power-up and an error naming `name`.
    static PowerUpConfig Parse(std::string_view text, std::string_view name);
    // A missing resource is logged with its name and gives no power-up.
    static PowerUpConfig Load(std::string_view resource);
};

}  // namespace kinloom
