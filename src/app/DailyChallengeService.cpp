/*
 * Answers daily-challenge questions from the monthly record kept by PersonalDataManager, leaving
 * most decisions to DailyChallengeRules, which is handed the month's progress, the clock's time or
 * the chest counts. The recording methods take a month's progress by reference, change it in place
 * and then call Save; GetMonthProgress itself saves nothing, so a change made through its result
 * needs a save of its own. Chest methods share GetAllMilestones, which settles whether the remote
 * or the local win counts apply. A granted bag enters through ProcessReward and ends in
 * SetHasPass, which saves and then tells PassActiveCallback.
 */
#include "app/DailyChallengeService.h"

#include "app/Clock.h"
#include "app/LocalReposService.h"
#include "app/LiveOpsModelExtensions.h"
#include "app/ProgressService.h"
#include "features/challenges/DailyChallengePersonalData.h"
#include "features/challenges/DailyChallengeRules.h"
#include "features/challenges/PendingDailyPass.h"
#include "foundation/config/DataEditor.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/util/DateTimeExtension.h"
#include "foundation/util/IntExtension.h"
#include "game/EconomyDataService.h"
#include "game/GameConstants.h"
#include "game/GameItem.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferService.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/liveops/ServiceModels.h"

namespace kinloom {

namespace {
// Without the economy's General entry the list is empty, so callers see a missing configuration
// and an empty list alike. Single entries may be null, which both callers check for.
std::vector<std::shared_ptr<config::MilestoneReward>> Milestones() {
    if (auto general = DataEditor::Economy::General) return general->DailyChallangeMilestones.Get();
    return {};
}
}  // namespace

// progressService is kept as a bare pointer and used unchecked in IsOfferCanShow, so it must
// outlive this object. The level catalogue is held by a Ref instead, and GetLevelPrefab tests it
// at each call.
DailyChallengeService::DailyChallengeService(LocalReposService& localReposService, ProgressService& progressService,
                                             StoreReady storeReady)
    : localReposService(localReposService), progressService(&progressService), isStoreReady(std::move(storeReady)) {}

DailyChallengePersonalData& DailyChallengeService::Record() {
    return PersonalDataManager::Instance().GetPersonalData<DailyChallengePersonalData>();
}

void DailyChallengeService::Save() { PersonalDataManager::Instance().SavePersonalData<DailyChallengePersonalData>(); }

engine::DateTime DailyChallengeService::Now() { return Clock::Now(); }

std::optional<std::string> DailyChallengeService::GetLevelPrefab(const engine::DateTime& dateTime) const {
    const LocalReposService* repos = localReposService.Get();
    if (!repos) return std::nullopt;
    return DailyChallengeRules::GetLevelOfDate(repos->GetDailyChallengeLevels(), dateTime);
}

std::optional<engine::DateTime> DailyChallengeService::GetLatestPlayDate(int month, int year) const {
    return DailyChallengeRules::GetLatestPlayDate(GetMonthProgress(month, year), Now());
}

std::optional<engine::DateTime> DailyChallengeService::GetLatestPlayDate(const engine::DateTime& dateTime) const {
    return GetLatestPlayDate(dateTime.Month(), dateTime.Year());
}

std::optional<engine::DateTime> DailyChallengeService::GetLatestPlayDate() const {
    // The written return type matters: without it the lambda would deduce a value and copy each
    // month's progress instead of referring to the record.
    auto monthOf = [this](int month, int year) -> const DailyChallengeMonthProgress& { return GetMonthProgress(month, year); };
    return DailyChallengeRules::GetLatestPlayDate(monthOf, Now(), _maxMonthDiff);
}

bool DailyChallengeService::IsFreePlay(const engine::DateTime& dateTime) const {
    return DailyChallengeRules::IsFreePlay(GetMonthProgress(dateTime), dateTime, Now(), DailyChallengeRules::IsGateAfterPlayOn());
}

// Const here covers only the service's own fields: the result is a writable reference into the
// shared record, and even a plain query such as HasWon can add a missing month to it in memory.
DailyChallengeMonthProgress& DailyChallengeService::GetMonthProgress(int month, int year) const {
    return Record().SafeGetProgress(month, year);
}

DailyChallengeMonthProgress& DailyChallengeService::GetMonthProgress(const engine::DateTime& dateTime) const {
    return Record().SafeGetProgress(dateTime);
}

bool DailyChallengeService::HasWon(const engine::DateTime& dateTime) const { return GetMonthProgress(dateTime).IsWin(dateTime); }

int DailyChallengeService::GetTotalWinCount() const { return Record().GetTotalWinCount(); }

void DailyChallengeService::RecordWin(const engine::DateTime& dateTime) {
    GetMonthProgress(dateTime).AddWonDay(dateTime);
    Save();
}

void DailyChallengeService::RecordPlay(const engine::DateTime& dateTime) {
    GetMonthProgress(dateTime).AddPlayedDay(dateTime);
    Save();
}

std::vector<int> DailyChallengeService::GetAllMilestones() const {
    std::vector<int> remote;
    // A null entry becomes 0 instead of being skipped, so that position i here is still position i
    // in Milestones(), which SafeGetChestReward relies on.
    for (const auto& m : Milestones()) remote.push_back(m ? m->Milestone : 0);
    // No remote list means no chests at all; the local counts below replace only a list that has
    // entries but cannot be used.
    if (remote.empty()) return remote;
    // A list that cannot be used keeps the chests at the shipped counts, each paying its remote entry's reward.
    std::vector<int> local(std::begin(DailyChallengeRules::kDefaultChestWinCounts), std::end(DailyChallengeRules::kDefaultChestWinCounts));
    // Checked (and logged) once per list the configuration gives, not at every redraw.
    if (checkedRemote_ != remote) {
        // The full list is remembered, before the cut below. If the cut one were kept, a list of 5
        // entries with 3 applicable would differ from the cache at each call and be checked again.
        checkedRemote_ = remote;
        appliedRemote_ = DailyChallengeRules::ApplicableMilestoneCount(remote, local.size());
    }
    const size_t applied = appliedRemote_;
    // A partly usable list is cut to its first entries: with 3 of 5 applicable, the month has
    // chests 0 to 2.
    if (applied == 0) return local;
    remote.resize(applied);
    return remote;
}

bool DailyChallengeService::CanClaimChest(const engine::DateTime& dateTime, int chestIndex) const {
    return DailyChallengeRules::CanClaimChest(GetMonthProgress(dateTime), chestIndex, GetAllMilestones());
}

int DailyChallengeService::GetClaimableChestIndex(const engine::DateTime& dateTime) const {
    return DailyChallengeRules::GetClaimableChestIndex(GetMonthProgress(dateTime), GetAllMilestones());
}

// Whether the chest is open is not checked here, so ask CanClaimChest before recording.
void DailyChallengeService::RecordChestClaimed(const engine::DateTime& dateTime, int chestIndex) {
    GetMonthProgress(dateTime).SetIsChestClaimed(chestIndex, true);
    Save();
}

// The index is bounded by the counts in force, while the reward comes from the raw remote list. No
// value means there is no such chest; an empty list means a chest that pays nothing. If four local
// counts replaced two unusable remote entries, index 1 would draw from remote entry 1, index 3
// would give an empty list and index 4 no value.
std::optional<std::vector<SimpleGameItem>> DailyChallengeService::SafeGetChestReward(int chestIndex) const {
    auto milestones = Milestones();
    if (chestIndex < 0 || chestIndex >= static_cast<int>(GetAllMilestones().size())) return std::nullopt;
    // A chest of the local counts that the remote list does not reach pays nothing.
    if (chestIndex >= static_cast<int>(milestones.size())) return std::vector<SimpleGameItem>{};
    const auto& milestone = milestones[static_cast<size_t>(chestIndex)];
    auto generator = milestone ? milestone->Generator.Get() : nullptr;
    if (!generator) return std::vector<SimpleGameItem>{};
    return LiveOpsModelExtensions::GenerateCurrencyItems(*generator, -1);
}

std::vector<SimpleGameItem> DailyChallengeService::GetRewards() const { return DailyChallengeRules::WinRewards(); }

// The save comes before the callback, so listeners run with the pass already stored. Taking a pass
// away is saved but not announced.
void DailyChallengeService::SetHasPass(const engine::DateTime& dateTime, bool value) {
    GetMonthProgress(dateTime).hasPass = value;
    Save();
    if (value) PassActiveCallback.Invoke(dateTime);
}

void DailyChallengeService::SetAllPasses(bool value) {
    // The time is read once, so a month that turns during the loop cannot shift the range. Both
    // ends count: with _maxMonthDiff at 5, a call in January covers six months, back to August.
    engine::DateTime now = Now();
    for (int i = 0; i <= _maxMonthDiff; ++i) {
        engine::DateTime date = now.AddMonths(-i);
        GetMonthProgress(date).hasPass = value;
        if (value) PassActiveCallback.Invoke(date);
    }
    Save();
}

bool DailyChallengeService::IsIAPPassBought(const engine::DateTime& dateTime) const { return GetMonthProgress(dateTime).hasPass; }

bool DailyChallengeService::IsIAPPassBuyable(const engine::DateTime& dateTime) const {
    // An empty std::function throws when called, so a missing callback is tested first and counts
    // as a store that is not ready.
    if (!isStoreReady || !isStoreReady()) return false;
    return DailyChallengeRules::IsPassBuyable(GetMonthProgress(dateTime));
}

std::string DailyChallengeService::GetActiveProductId() const {
    const auto& placements = LiveOpsSystem::Get<OfferService>().popupPlacements;
    auto it = placements.find(std::string(GameConstants::DailyPassPlacement));
    if (it == placements.end()) return {};
    for (const auto& offer : it->second) {
        // The cast gives null for other kinds of offer, and for an empty pointer, so both are
        // passed over.
        auto* tlo = dynamic_cast<const TLOData*>(offer.get());
        if (!tlo) continue;
        auto item = sdk::liveops::ConfigService::Instance().Models().Get<sdk::liveops::StoreItem>(tlo->StoreItemId());
        // An offer whose store item is missing or not priced in-app does not end the search; the
        // next one is tried.
        if (item && item->Price.IsInApp()) return item->Price.Product.productId;
    }
    return {};
}

// A value below 1 means the bag carries no pass. Otherwise 202403 is turned into a date in March
// 2024, and the month that gets the pass is the one TakeGrantMonth answers for that date.
void DailyChallengeService::ProcessReward(const GameItem& itemReward) {
    if (itemReward.DailyChallengePass() < 1) return;
    SetHasPass(*PendingDailyPass::TakeGrantMonth(IntExtension::MonthYearToDateTime(itemReward.DailyChallengePass())), true);
}

// This only reads _offerShown; whoever shows the offer must call SetIsOfferShown. The override
// replaces the level in the first test only, while progress in this run uses the real level. With
// a session started at level 7 and now at 10, 10 is above 8 and 10 - 7 = 3 is enough, but an
// override of 8 fails.
bool DailyChallengeService::IsOfferCanShow(std::optional<int> overrideLevelNumber) const {
    if (_offerShown) return false;
    int level = overrideLevelNumber.value_or(progressService->LevelNumber());
    if (level <= _offerMinCompleteLevelNumber) return false;
    return progressService->LevelNumber() - progressService->SessionStartLevelNumber() >= _offerMinProgressLevelCount;
}

}  // namespace kinloom
