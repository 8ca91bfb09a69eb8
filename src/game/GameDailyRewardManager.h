#pragma once
#include <cstdint>
#include <string>

#include "engine/Callback.h"
#include "engine/DateTime.h"
#include "features/challenges/DailyRewardClaims.h"
#include "game/CurrencyItemGenerator.h"
#include "game/GameItem.h"

namespace kinloom {

// The seven-day login reward: the first one is claimable 8 hours after the first start, each next one 22 hours
// after the last claim; the seventh day pays the special reward. Times are local epoch seconds of the game clock.
class GameDailyRewardManager {
public:
    static constexpr int kDays = DailyRewardClaims::kDays;

    void SetGenerators(CurrencyItemGenerator normal, CurrencyItemGenerator special);
    // The "dailyReward" tables {"normal", "special"} of the game manager settings.
    void LoadSettings(const engine::Json& settings);

    void Initialize();
    bool CanClaim() const;
    bool CanClaim(const engine::DateTime& time) const;
    int GetCurrentDayIndex() const;
    GameItem GetClaimReward() const { return GetClaimReward(GetCurrentDayIndex()); }
    GameItem GetClaimReward(int dayIndex) const;
    // The remote reward when the configuration has one, else a fresh draw from the scene's table.
    GameItem GetNormalReward() const;
    GameItem GetSpecialReward() const;
    // False, with nothing written, when no claim is due: the caller then grants nothing.
    bool RecordClaimReward(const GameItem& reward) { return RecordClaimReward(GetCurrentDayIndex(), reward); }
    bool RecordClaimReward(int claimDayIndex, const GameItem& reward);
    // A claim time without a claim (a calendar reward collected).
    void RecordClaimTimestamp();

    int32_t LastClaimTimestamp() const { return _claims.LastClaimTimestamp(); }
    int32_t ClaimCount() const { return _claims.ClaimCount(); }

    engine::Callback<int, GameItem> ClaimedCallback;

private:
    static int32_t NowEpoch();

    DailyRewardClaims _claims;
    CurrencyItemGenerator _normalCurrencyGenerator;
    CurrencyItemGenerator _specialCurrencyGenerator;
};

}  // namespace kinloom
