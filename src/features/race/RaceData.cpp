/*
 * Works out where a race stands from its stored numbers and the game clock, and turns the record
 * to and from JSON. The status, remaining times and standings are derived on each call, not
 * stored, so they follow any change to the start, the flags or the player's last level. Standings
 * merge the bots' computed progress with the player's recorded completion, and the rank is read
 * from that list. Sums that a damaged record could push out of range are widened or clamped before
 * they are narrowed to int.
 */
#include "features/race/RaceData.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/Clock.h"
#include "foundation/util/DateTimeExtension.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

RaceStatus RaceData::GetRaceStatus() const { return GetRaceStatus(Clock::Now()); }

// The order of the tests matters: the ended flag goes before the finish tests, so an ended race
// reads as a cooldown state even when the player completed the last level or the time ran out.
RaceStatus RaceData::GetRaceStatus(const engine::DateTime& now) const {
    if (!_isUnlocked) return RaceStatus::Locked;
    if (_startEpoch < 1) return RaceStatus::Ready;
    int64_t epoch = DateTimeExtension::ToEpoch(now);
    // The bound is inclusive. With a start of 1000, a duration of 18000 and a cooldown of 64800,
    // epoch 83800 is still InCooldown and 83801 is OverCooldown.
    if (_isEnded) return epoch <= _startEpoch + _raceDuration + _cooldownDuration ? RaceStatus::InCooldown : RaceStatus::OverCooldown;
    // Reaching the last level finishes the race before its time is up.
    if (_playerLastCompleteLevel >= LastLevelNumber()) return RaceStatus::Finished;
    return epoch <= _startEpoch + _raceDuration ? RaceStatus::InProgress : RaceStatus::Finished;
}

bool RaceData::RecordPlayerComplete(int levelNumber) { return RecordPlayerComplete(levelNumber, DateTimeExtension::ToEpoch(Clock::Now())); }

bool RaceData::RecordPlayerComplete(int levelNumber, int64_t epoch) {
    // Both ends belong to the race: a start level of 11 with 17 levels takes 11 to 27 and refuses
    // 10 and 28.
    if (levelNumber < _startLevelNumber || levelNumber > LastLevelNumber()) return false;
    _playerLastCompleteLevel = levelNumber;
    _playerLastCompleteEpoch = epoch;
    return true;
}

int RaceData::GetPlayerRank() const {
    const std::vector<LevelProgress> standings = GetOrderedLevelProgresses();
    for (size_t i = 0; i < standings.size(); ++i)
        if (standings[i].id == _playerId) return static_cast<int>(i) + 1;
    return 1;
}

// Ranks start at 1 and the list at 0. The pointer goes into _rewards, so it must not be kept
// across a change to that list.
const GameItem* RaceData::GetRankReward(int rank) const {
    return rank >= 1 && rank <= static_cast<int>(_rewards.size()) ? &_rewards[rank - 1] : nullptr;
}

int RaceData::SecondsElapsed() const {
    const int64_t elapsed = DateTimeExtension::ToEpoch(Clock::Now()) - _startEpoch;
    // Capped in 64 bits before the cast, so a start far in the past gives the largest int instead
    // of a wrapped number.
    return elapsed < 0 ? 0 : static_cast<int>(std::min<int64_t>(elapsed, std::numeric_limits<int>::max()));
}

namespace {
int SecondsUntil(const engine::DateTime& now, const engine::DateTime& end) {
    const double seconds = (end - now).TotalSeconds();
    // The fraction is dropped, so 0.9 seconds left reads as 0. The cap goes before the cast
    // because converting a double too large for int is undefined.
    return seconds <= 0 ? 0 : static_cast<int>(std::min<double>(seconds, std::numeric_limits<int>::max()));
}
}  // namespace

engine::DateTime RaceData::StartDateTime() const { return IntExtension::EpochToDateTime(_startEpoch); }
engine::DateTime RaceData::FinishDateTime() const { return IntExtension::EpochToDateTime(_startEpoch + _raceDuration); }
engine::DateTime RaceData::CooldownDateTime() const {
    return IntExtension::EpochToDateTime(_startEpoch + _raceDuration + static_cast<int64_t>(_cooldownDuration));
}
int RaceData::SecondsRemaining() const { return SecondsRemaining(Clock::Now()); }
int RaceData::SecondsRemaining(const engine::DateTime& now) const { return SecondsUntil(now, FinishDateTime()); }
int RaceData::CooldownRemaining() const { return CooldownRemaining(Clock::Now()); }
int RaceData::CooldownRemaining(const engine::DateTime& now) const { return SecondsUntil(now, CooldownDateTime()); }

std::vector<RaceData::LevelProgress> RaceData::GetOrderedLevelProgresses(int secondsElapsed) const {
    // Bots make no progress after the race time, so standings read long after the end match those
    // at its last second.
    const int t = std::min(secondsElapsed, _raceDuration);
    std::vector<LevelProgress> standings;
    for (const auto& bot : _bots) {
        const int levels = bot.GetLevelProgress(t);
        standings.push_back({bot.botId, levels, bot.GetProgressDuration(levels)});
    }
    // The stable sort keeps bots with equal levels and times in their stored order, so ties do not
    // swap places between calls.
    std::stable_sort(standings.begin(), standings.end(), [](const LevelProgress& a, const LevelProgress& b) {
        return a.levels != b.levels ? a.levels > b.levels : a.time < b.time;
    });
    // 64-bit sums: a hand-edited record may hold any numbers.
    const int64_t levels = static_cast<int64_t>(_playerLastCompleteLevel) - _startLevelNumber + 1;
    // An epoch of 0 means no completion is recorded, and the capped elapsed time stands in.
    const int64_t time = _playerLastCompleteEpoch != 0 ? _playerLastCompleteEpoch - _startEpoch : t;
    // With start level 11, a last level of 13 gives 13 - 11 + 1 = 3 levels, and 0 gives -10,
    // clamped to 0. The inner max keeps the upper bound from falling below 0, which std::clamp
    // does not allow.
    LevelProgress player{_playerId, static_cast<int>(std::clamp<int64_t>(levels, 0, std::max(_raceLevelCount, 0))),
                         static_cast<int>(std::clamp<int64_t>(time, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))};
    const bool finished = player.levels == _raceLevelCount;
    // Finds the first bot the player beats, so inserting there keeps the list in order. For bots
    // at 8, 5 and 3 levels, a player at 5 goes second. On the finish level time decides: against
    // finishers at 900 and 1000 seconds, a player at 1000 also goes second.
    auto behind = std::find_if(standings.begin(), standings.end(), [&](const LevelProgress& e) {
        return finished ? e.levels < player.levels || (e.levels == player.levels && e.time >= player.time) : e.levels <= player.levels;
    });
    standings.insert(behind, std::move(player));
    return standings;
}

bool RaceData::IsRewardsNeedRefresh(const std::vector<GameItem>& newRewards) const {
    if (newRewards.size() != _rewards.size()) return true;
    for (size_t i = 0; i < newRewards.size(); ++i)
        if (newRewards[i].HardCurrency() != _rewards[i].HardCurrency()) return true;
    return false;
}

// The keys must match those FromJson reads. The payment type is stored as its number, so
// renumbering PaymentType would change the meaning of saved races.
engine::Json RaceData::ToJson() const {
    engine::Json bots = engine::Json::array();
    for (const auto& bot : _bots) bots.push_back(bot.ToJson());
    engine::Json rewards = engine::Json::array();
    for (const auto& reward : _rewards) rewards.push_back(reward.Serialize());
    return {{"version", _version},
            {"payment_type", static_cast<int>(_paymentType)},
            {"payment_cost", _paymentCost},
            {"start_level", _startLevelNumber},
            {"start_epoch", _startEpoch},
            {"race_duration", _raceDuration},
            {"cooldown_duration", _cooldownDuration},
            {"race_level_count", _raceLevelCount},
            {"is_unlocked", _isUnlocked},
            {"is_offered", _isOffered},
            {"is_ended", _isEnded},
            {"join_ordered_ids", _joinOrderedIds},
            {"player_id", _playerId},
            {"player_last_complete_level", _playerLastCompleteLevel},
            {"player_last_complete_epoch", _playerLastCompleteEpoch},
            {"bots", bots},
            {"rewards", rewards}};
}

RaceData RaceData::FromJson(const engine::Json& j) {
    using namespace engine::json;
    RaceData race;
    race._version = GetInt(j, "version", 1);
    race._paymentType = static_cast<PaymentType>(GetInt(j, "payment_type"));
    race._paymentCost = GetInt(j, "payment_cost");
    race._startLevelNumber = GetInt(j, "start_level");
    race.SetStartEpoch(GetInt64(j, "start_epoch"));
    // Has to follow the start epoch read above, since it overrides it. ToJson does not write this
    // key, and a record without it keeps its start.
    if (j.contains("is_joined") && !GetBool(j, "is_joined", true)) race._startEpoch = 0;
    race._raceDuration = GetInt(j, "race_duration");
    race._cooldownDuration = GetInt(j, "cooldown_duration");
    race._raceLevelCount = GetInt(j, "race_level_count");
    race._isUnlocked = GetBool(j, "is_unlocked");
    race._isOffered = GetBool(j, "is_offered");
    race._isEnded = GetBool(j, "is_ended");
    // Entries that are not strings are dropped, so one bad id does not lose the rest of the order.
    for (const auto& v : GetArray(j, "join_ordered_ids"))
        if (auto id = TryString(v)) race._joinOrderedIds.push_back(*id);
    race._playerId = GetString(j, "player_id");
    race._playerLastCompleteLevel = GetInt(j, "player_last_complete_level");
    race._playerLastCompleteEpoch = GetInt64(j, "player_last_complete_epoch");
    for (const auto& bot : GetArray(j, "bots"))
        if (bot.is_object()) race._bots.push_back(RaceBotData::FromJson(bot));
    for (const auto& reward : GetArray(j, "rewards"))
        if (reward.is_object()) race._rewards.emplace_back(reward);
    return race;
}

bool RaceData::IsWithinLimits() const {
    // Summed in 64 bits because LastLevelNumber narrows its result to int. Start level 2147483640
    // with 17 levels ends at 2147483656, past the largest int, and is refused.
    const int64_t last = static_cast<int64_t>(_startLevelNumber) + _raceLevelCount - 1;
    if (last < std::numeric_limits<int>::min() || last > std::numeric_limits<int>::max()) return false;
    // Epochs the clock can read keep every sum with the durations inside 64 bits.
    const int64_t minEpoch = DateTimeExtension::ToEpoch(engine::DateTime::MinValue());
    const int64_t maxEpoch = DateTimeExtension::ToEpoch(engine::DateTime::MaxValue());
    // The start has no lower test here: SetStartEpoch, which FromJson uses, already raises
    // negatives to 0.
    return _startEpoch <= maxEpoch && _playerLastCompleteEpoch >= minEpoch && _playerLastCompleteEpoch <= maxEpoch;
}

}  // namespace kinloom
