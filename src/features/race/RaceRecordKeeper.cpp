/*
 * Keeps the stored race in step with the main level, the price and the clock. RefreshRaceData is
 * the central step: it locks, unlocks, replaces or updates the race, and joining runs it first.
 * CreateNewRace builds a whole race aside and puts it in the record only when it is complete.
 * Changes are made directly on the record's race and last only once Save has run, so each method
 * either saves or leaves that to its caller. The join count is kept apart, in the prefs.
 */
#include "features/race/RaceRecordKeeper.h"

#include <algorithm>
#include <tuple>

#include "app/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "features/race/RaceConfigRepo.h"
#include "features/race/RacePersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/util/DateTimeExtension.h"

namespace kinloom {

namespace {
RacePersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<RacePersonalData>(); }
engine::Random& Random() { return engine::Engine::Current().GetRandom(); }
std::vector<std::string> ShuffledIds(const RaceConfigRepo& repo) {
    std::vector<std::string> ids;
    for (const auto& participant : repo._raceIdConfigs) ids.push_back(participant._raceId);
    Random().Shuffle(ids.begin(), ids.end());
    return ids;
}
}  // namespace

void RaceRecordKeeper::Save() { PersonalDataManager::Instance().SavePersonalData<RacePersonalData>(); }

void RaceRecordKeeper::ReadJoinCount() {
    auto& prefs = engine::Prefs::Current();
    if (prefs.HasKey(joinCountKey_)) _joinRaceCount = prefs.GetInt(joinCountKey_);
}

RaceData& RaceRecordKeeper::GetCurrentRace() { return Record().GetRaceData(); }

void RaceRecordKeeper::RefreshRaceData() {
    const RaceConfigRepo* repo = RaceConfig();
    if (!repo) return;
    RaceData* race = &GetCurrentRace();
    // Starts as true when the race was locked, because unlocking it below is itself a change to
    // save.
    bool changed = !race->_isUnlocked;
    int level = LevelNumber();
    // The level must be past the minimum: with a minimum of 10, level 10 still locks the race and
    // level 11 opens it. A race that is already locked is left alone, so repeated refreshes do not
    // make and save a new one each time.
    if (level <= repo->_minLevelCompleteNumber) {
        if (race->_isUnlocked) CreateNewRace(false);
        return;
    }
    race->_isUnlocked = true;
    RaceStatus status = race->GetRaceStatus();
    // A race is replaced when it lacks bots or rewards, when its cooldown is over, or when it has
    // an older version and has not been started. A running race of an older version is kept.
    if (race->_bots.empty() || race->_rewards.empty() || status == RaceStatus::OverCooldown ||
        (status == RaceStatus::Ready && !race->IsLatestVersion())) {
        RaceData* fresh = CreateNewRace(true);
        if (!fresh) {
            // Up to here changed holds only whether the race was locked before, so its opposite
            // puts the flag back as it was.
            race->_isUnlocked = !changed;
            return;
        }
        race = fresh;
    }
    // Only a running race follows the main level: a level won after the end must not count.
    if (race->_startLevelNumber > 0 && level != race->_playerLastCompleteLevel + 1 && race->GetRaceStatus() == RaceStatus::InProgress) {
        // With 11 as the last complete level, level 12 is in step and does not get here. Level 14
        // stores 13 and dates it now. Level 10 stores 9 but keeps the old date, since only
        // progress is dated.
        const int last = std::max(level - 1, 1);
        if (last > race->_playerLastCompleteLevel) race->_playerLastCompleteEpoch = DateTimeExtension::ToEpoch(Clock::Now());
        race->_playerLastCompleteLevel = last;
        changed = true;
    }
    // A race without a join order gets one and is saved in any case. In the other branch the price
    // check stands before changed, so that it runs even when a save is already due.
    if (race->_joinOrderedIds.empty()) {
        race->SetJoinOrderedIds(ShuffledIds(*repo));
        CheckToRefreshPaymentAndReward();
        Save();
    } else if (CheckToRefreshPaymentAndReward() || changed) {
        Save();
    }
}

RaceData* RaceRecordKeeper::CreateNewRace(bool isUnlocked) {
    const RaceConfigRepo* repo = RaceConfig();
    if (!repo) return nullptr;
    // A race needs the player and at least one bot. The checks come before the record is touched,
    // so a refused race leaves the current one in place.
    if (repo->_raceIdConfigs.size() < 2) {
        engine::Log::Error("Race", "The race catalogue has fewer than two participants; no race is made");
        return nullptr;
    }
    if (!repo->HasTuningForEveryRacer() || repo->_raceLevelCount < 1) {
        engine::Log::Error("Race", "The race catalogue lacks a bot tuning for a participant or asks for no level; no race is made");
        return nullptr;
    }
    RaceData race;
    race._isUnlocked = isUnlocked;
    std::tie(race._paymentType, race._paymentCost) = GetPaymentRet();
    race._raceDuration = repo->_raceSecondDuration;
    race._cooldownDuration = repo->_raceSecondCooldown;
    race._raceLevelCount = repo->_raceLevelCount;
    std::vector<std::string> ids = ShuffledIds(*repo);
    race.SetJoinOrderedIds(ids);
    size_t player = static_cast<size_t>(Random().Range(0, static_cast<int>(ids.size()) - 1));
    race._playerId = ids[player];
    // Counts the bots apart from the ids, because the player's place is skipped. With five ids and
    // the player at 2, ids 0, 1, 3 and 4 take tunings 0, 1, 2 and 3.
    size_t bot = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i == player) continue;
        const RaceBotConfig& tuning = repo->_raceBotConfigs[bot++];
        RaceBotData data;
        data.botId = ids[i];
        data.initLevelJump = tuning.RandomInitJumpLevel(Random(), race._raceLevelCount);
        // Durations are drawn only for the levels left after the head start: 30 levels with a jump
        // of 3 need 27. The jump must therefore be drawn first.
        data.levelCompleteAccDurations = tuning.GetCompleteAccDurations(race._raceLevelCount - data.initLevelJump, Random());
        race.AddBots(std::move(data));
    }
    race._rewards = repo->GetRewards(race._paymentType, Random());
    Record().SetRaceData(std::move(race));
    Save();
    // The local race has been moved from, so the pointer is to the one in the record.
    return &GetCurrentRace();
}


bool RaceRecordKeeper::CheckToRefreshPaymentAndReward() {
    const RaceConfigRepo* repo = RaceConfig();
    RaceData& race = GetCurrentRace();
    // Relies on the order of RaceStatus: any status after Ready keeps the price and rewards it
    // has.
    if (!repo || race.GetRaceStatus() > RaceStatus::Ready) return false;
    bool changed = false;
    auto [type, cost] = GetPaymentRet();
    if (race._paymentType != type || race._paymentCost != cost) {
        race._paymentType = type;
        race._paymentCost = cost;
        changed = true;
    }
    std::vector<GameItem> rewards = repo->GetRewards(type, Random());
    // The rewards are drawn with the random generator, so the new draw replaces the old one only
    // when the race asks for it.
    if (race.IsRewardsNeedRefresh(rewards)) {
        race._rewards = std::move(rewards);
        changed = true;
    }
    return changed;
}

void RaceRecordKeeper::JoinCurrentRace(int currLevelNumber) {
    // The refresh may replace the race, so the reference is taken after it.
    RefreshRaceData();
    RaceData& race = GetCurrentRace();
    race.SetStartEpoch(DateTimeExtension::ToEpoch(Clock::Now()));
    // Joining at level 20 stores 19, which keeps the level in step for RefreshRaceData until level
    // 20 is won.
    race._playerLastCompleteLevel = currLevelNumber - 1;
    race._startLevelNumber = currLevelNumber;
    Save();
    SetJoinRaceCount(_joinRaceCount + 1, true);
}

void RaceRecordKeeper::SetCurrentRaceAsOffered() {
    GetCurrentRace()._isOffered = true;
    Save();
}

void RaceRecordKeeper::EndRace() {
    GetCurrentRace()._isEnded = true;
    Save();
}

void RaceRecordKeeper::RecordPlayerComplete(int levelNumber) {
    RaceData& race = GetCurrentRace();
    if (race.GetRaceStatus() != RaceStatus::InProgress) return;
    if (race.RecordPlayerComplete(levelNumber)) Save();
}

bool RaceRecordKeeper::AddCurrentRaceStartEpoch(int value) {
    GetCurrentRace().AddStartEpoch(value);
    return true;
}

int RaceRecordKeeper::SetJoinRaceCount(int value, bool autoSave) {
    // A count never goes below zero: adding -5 to 3 gives 0. Without autoSave only the value in
    // memory changes, and a later ReadJoinCount brings back a stored one.
    _joinRaceCount = std::max(value, 0);
    if (autoSave) {
        engine::Prefs::Current().SetInt(joinCountKey_, _joinRaceCount);
        engine::Prefs::Current().Save();
    }
    return _joinRaceCount;
}

}  // namespace kinloom
