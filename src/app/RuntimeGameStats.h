#pragma once
#include <map>
#include <string>

#include "engine/Json.h"

namespace kinloom {

class GameState;

// Counters of the level being played, attached to level analytics. Reset at every level start; Attempts stays.
class RuntimeGameStats {
public:
    struct GamePlayStats {
        int HeartsCount = 0;
    };
    struct BoostersData {
        int BoostersUsed = 0;
        int ErasersUsed = 0;
        int HintsUsed = 0;
        int FreezeUsed = 0;
    };
    struct MonetizationData {
        int RVWatched = 0;
        int InterWatched = 0;
        int IapBought = 0;
    };

    static constexpr const char* gameplay_data = "gameplay_data";
    static constexpr const char* hearts_count = "hearts_count";
    static constexpr const char* boosters_data = "boosters_data";
    static constexpr const char* boosters_used = "boosters_used";
    static constexpr const char* erasers_used = "erasers_used";
    static constexpr const char* hints_used = "hints_used";
    static constexpr const char* freeze_used = "freeze_used";
    static constexpr const char* monetization_data = "monetization_data";
    static constexpr const char* rv_watched = "rv_watched";
    static constexpr const char* inter_watched = "inter_watched";
    static constexpr const char* iap_bought = "iap_bought";

    void Reset();
    void SetHearts(int count) { GameplayData.HeartsCount = count; }
    void IncrementHints();
    void IncrementErasers();
    void IncrementFreeze();
    void IncrementRVWatched() { ++MonetizationData.RVWatched; }
    void IncrementInterWatched() { ++MonetizationData.InterWatched; }
    void IncrementIapBought() { ++MonetizationData.IapBought; }

    // The attempt of a play launched now, counted per play of this run (the mode with its level, story or
    // day): 1 for its first launch, 2 for the next, ...; it becomes Attempts.
    int CountAttempt(const GameState& state);

    // A new object on every call: "gameplay_data", "boosters_data", "monetization_data", each of integers.
    engine::Json GetAdditionalData() const;

    GamePlayStats GameplayData;
    struct BoostersData BoostersData;
    struct MonetizationData MonetizationData;
    int Attempts = 0;
    std::map<std::string, int> AttemptsByPlay;
};

}  // namespace kinloom
