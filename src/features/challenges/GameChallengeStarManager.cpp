/*
 * Turns per-milestone star requirements into cumulative ranges and compares them with two numbers:
 * the stars collected in the challenge and story records, and the last claimed star in a record of
 * its own. Milestones must be set first, since the bounds are built along with the list and share
 * its indexes. A claim reads the claimable reward and then marks it claimed; in the reverse order
 * the reward would already be zero. The count the menus last showed is kept apart from this, in a
 * module of the engine.
 */
#include "features/challenges/GameChallengeStarManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "features/challenges/ChallengePersonalData.h"
#include "features/challenges/ChallengeStarPersonalData.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/EconomyDataService.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "ChallengeStar";

// A module of the engine and not a member, so the static accessors reach it without a manager.
struct StarCache {
    int cacheStarCount = 0;
};

ChallengeStarPersonalData& StarRecord() { return PersonalDataManager::Instance().GetPersonalData<ChallengeStarPersonalData>(); }

}  // namespace

void GameChallengeStarManager::LoadSettings(const engine::Json& settings) {
    std::vector<ChallengeStarMilestone> milestones;
    for (const auto& m : engine::json::GetArray(settings, "milestones")) {
        ChallengeStarMilestone milestone;
        milestone._id = engine::json::GetString(m, "id");
        // Negative requirements become 0, so the bounds built from them do not decrease; the
        // backward search in GetMilestone depends on that.
        milestone._starReq = std::max(0, engine::json::GetInt(m, "starReq"));
        milestone._hardCurrencyReward = std::max(0, engine::json::GetInt(m, "hardCurrencyReward"));
        milestones.push_back(std::move(milestone));
    }
    SetMilestones(std::move(milestones));
}

void GameChallengeStarManager::SetMilestones(std::vector<ChallengeStarMilestone> milestones) {
    if (milestones.empty()) engine::Log::Error(kTag, "The star milestone list is empty: the star bar has no reward to show");
    _milestones = std::move(milestones);
    _milestoneBoundCaches.clear();
    // Each range starts where the one before it ends: requirements 5 and 10 give (0, 5) and (5,
    // 15).
    int lower = 0;
    for (const auto& m : _milestones) {
        _milestoneBoundCaches.emplace_back(lower, lower + m._starReq);
        lower += m._starReq;
    }
}

void GameChallengeStarManager::Initialize() {
    _isInitialized = true;
    SetCacheStarCount(GetCollectedStarCount());
}

int GameChallengeStarManager::CacheStarCount() {
    auto* cache = engine::Engine::CurrentModule<StarCache>();
    return cache ? cache->cacheStarCount : 0;
}

void GameChallengeStarManager::SetCacheStarCount(int value) {
    if (auto* cache = engine::Engine::CurrentModuleToWrite<StarCache>(kTag, "caching the star count")) cache->cacheStarCount = value;
}

int GameChallengeStarManager::GetCollectedStarCount() const {
    auto& records = PersonalDataManager::Instance();
    return records.GetPersonalData<ChallengePersonalData>().GetCollectedStarCount() +
           records.GetPersonalData<StoryPersonalData>().GetCollectedStarCount();
}

int GameChallengeStarManager::LastClaimedStar() const { return StarRecord().LastClaimedStar(); }

GameChallengeStarManager::Bounds GameChallengeStarManager::GetMilestoneBounds(const std::string& milestoneId) const {
    for (size_t i = 0; i < _milestones.size(); ++i)
        if (_milestones[i]._id == milestoneId) return _milestoneBoundCaches[i];
    return {0, 0};
}

const ChallengeStarMilestone* GameChallengeStarManager::GetMilestone(int starCount) const {
    // Searching from the end gives a shared boundary to the later milestone: with (0, 5) and (5,
    // 15), 5 stars find the second. The first lower bound is 0, so only a negative count falls
    // through to the first milestone.
    for (size_t i = _milestones.size(); i-- > 0;)
        if (_milestoneBoundCaches[i].first <= starCount) return &_milestones[i];
    return _milestones.empty() ? nullptr : &_milestones.front();
}

const ChallengeStarMilestone* GameChallengeStarManager::GetBarMilestone(int) const { return GetMilestone(LastClaimedStar()); }

bool GameChallengeStarManager::HasRewardLeft() const {
    return !_milestoneBoundCaches.empty() && LastClaimedStar() < _milestoneBoundCaches.back().second;
}

std::vector<ChallengeStarMilestone> GameChallengeStarManager::GetClaimableMilestones() const {
    const int collected = GetCollectedStarCount();
    const int last = LastClaimedStar();
    const int each = EconomyDataService::GetStarReward();
    std::vector<ChallengeStarMilestone> out;
    for (size_t i = 0; i < _milestones.size(); ++i) {
        const int upper = _milestoneBoundCaches[i].second;
        // With (0, 5) and (5, 15), 7 stars and 0 claimed, only the first passes; once 5 is
        // recorded as claimed, neither does.
        if (upper <= collected && upper > last) {
            // Every milestone pays the remote star reward, so that is what each reports.
            out.push_back(_milestones[i]);
            out.back()._hardCurrencyReward = each;
        }
    }
    return out;
}

ChallengeStarReward GameChallengeStarManager::GetClaimableReward() const {
    ChallengeStarReward reward;
    for (const auto& m : GetClaimableMilestones()) reward.HardCurrencyReward += m._hardCurrencyReward;
    return reward;
}

void GameChallengeStarManager::MarkClaimed() {
    const int stars = GetCollectedStarCount();
    const ChallengeStarMilestone* m = GetMilestone(stars);
    if (!m) return;
    const auto [lower, upper] = _milestoneBoundCaches[static_cast<size_t>(m - _milestones.data())];
    // Stars inside a range claim only up to its start: with (0, 5) and (5, 15), 7 stars record 5.
    // Counts of 15 or more record 15, without the surplus.
    const int value = stars < upper ? lower : upper;
    // The record only moves up; an equal or lower value also skips the save.
    if (StarRecord().LastClaimedStar() >= value) return;
    StarRecord().SetLastClaimedStar(value);
    PersonalDataManager::Instance().SavePersonalData<ChallengeStarPersonalData>();
}

}  // namespace kinloom
