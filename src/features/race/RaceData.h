#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "features/race/RaceBotData.h"
#include "features/race/RaceStatus.h"
#include "game/GameItem.h"
#include "game/PaymentType.h"

namespace kinloom {

// The current race: its price, when and at which main level the player joined, its durations and level
// count, its flags, the participants in join order with the player's id among them, the player's last
// completed level, the bots and the reward by rank (rank 1 first). Times are local epoch seconds of the game
// clock; a start of 0 means not joined.
class RaceData {
public:
    // One line of the standings: a racer, its levels done and the second of the race it reached them.
    struct LevelProgress {
        std::string id;
        int levels = 0;
        int time = 0;
    };

    static constexpr int kLatestVersion = 2;

    int _version = kLatestVersion;
    PaymentType _paymentType = PaymentType::None;
    int _paymentCost = 0;
    int _startLevelNumber = 0;
    int64_t _startEpoch = 0;
    int _raceDuration = 0;
    int _cooldownDuration = 0;
    int _raceLevelCount = 0;
    bool _isUnlocked = false;
    bool _isOffered = false;
    bool _isEnded = false;
    std::vector<std::string> _joinOrderedIds;
    std::string _playerId;
    int _playerLastCompleteLevel = 0;
    int64_t _playerLastCompleteEpoch = 0;
    std::vector<RaceBotData> _bots;
    std::vector<GameItem> _rewards;

    RaceStatus GetRaceStatus() const;
    RaceStatus GetRaceStatus(const engine::DateTime& now) const;
    bool IsLatestVersion() const { return _version == kLatestVersion; }
    void SetJoinOrderedIds(const std::vector<std::string>& ids) { _joinOrderedIds = ids; }
    void AddBots(RaceBotData bot) { _bots.push_back(std::move(bot)); }
    void SetStartEpoch(int64_t value) { _startEpoch = value < 0 ? 0 : value; }
    void AddStartEpoch(int64_t value) { SetStartEpoch(_startEpoch + value); }
    // False for a level outside the race's range; else the level and now (or `epoch`) become the player's last
    // completion.
    bool RecordPlayerComplete(int levelNumber);
    bool RecordPlayerComplete(int levelNumber, int64_t epoch);
    // The last main level of the race: start level + level count - 1.
    int LastLevelNumber() const { return static_cast<int>(static_cast<int64_t>(_startLevelNumber) + _raceLevelCount - 1); }
    int FinishLevelNumber() const { return LastLevelNumber(); }
    // Seconds since the join on the game clock, 0 before it.
    int SecondsElapsed() const;
    // Whole seconds from `now` (the game clock by default) to the end of the race time or of the cooldown,
    // never below 0.
    int SecondsRemaining() const;
    int SecondsRemaining(const engine::DateTime& now) const;
    int CooldownRemaining() const;
    int CooldownRemaining(const engine::DateTime& now) const;
    // The clock readings of the join, of the end of the race time and of the end of the cooldown.
    engine::DateTime StartDateTime() const;
    engine::DateTime FinishDateTime() const;
    engine::DateTime CooldownDateTime() const;
    bool IsFinishCompleted() const { return _playerLastCompleteLevel >= FinishLevelNumber(); }
    // The standings, best first: most levels, then the earliest to reach them; the player ranks ahead of a racer
    // with as many levels (on the finish level, of one that reached it at the same second).
    std::vector<LevelProgress> GetOrderedLevelProgresses() const { return GetOrderedLevelProgresses(SecondsElapsed()); }
    std::vector<LevelProgress> GetOrderedLevelProgresses(int secondsElapsed) const;
    // 1 + the player's place in the standings (1 when the player is not among them).
    int GetPlayerRank() const;
    // The reward of a rank, or none past the reward list.
    const GameItem* GetRankReward(int rank) const;
    // Another number of ranks, or another coin amount at any rank.
    bool IsRewardsNeedRefresh(const std::vector<GameItem>& newRewards) const;

    engine::Json ToJson() const;
    // Records from before "version" was written read as version 1; a race stored as not joined ("is_joined"
    // false) reads with no start.
    static RaceData FromJson(const engine::Json& j);
    // The level numbers of the race fit an int and its epochs are readings the clock can make (a hand-edited
    // record may hold any numbers).
    bool IsWithinLimits() const;
};

}  // namespace kinloom
