/*
 * Runs the egg hunt from start to clean-up. Initialize checks the active event and its stored
 * record, fills the egg pool and tries a first spawn; later spawns pass the daily limit, the spawn
 * interval and a weighted town choice. Collected eggs raise the stored progress, which unlocks
 * reward steps that the window shows and OnClaimReward pays out. Progress lives in the personal
 * data record and is changed in place, so each change needs a SaveHunt. Pool slots live in
 * TownManagerService, while the egg objects and town counts belong to this manager; slot and egg
 * share one index.
 */
#include "features/seasonal/EventManager.h"

#include <algorithm>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/task/LoadAwaitables.h"
#include "features/events/EventButtonService.h"
#include "features/events/EventDataService.h"
#include "features/events/EventExtensions.h"
#include "features/events/EventPersonalData.h"
#include "features/seasonal/EasterEventAnalytics.h"
#include "features/seasonal/TownCollectMenuButton.h"
#include "foundation/util/DateTimeExtension.h"
#include "features/town/TownManagerService.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameConstants.h"
#include "game/GameItemExtension.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "game/progress/GameProgressManager.h"
#include "platform/IAPManager.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "EventManager";
constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
// Stands in for the eggs left when the daily limit is off; the callers compare the result with 1,
// so any positive number would do.
constexpr int kUnlimitedEggs = 100;
constexpr const char* kPrefNoAds = "PrefKey_IsNoAds";

EventPersonalData& EventRecord() { return PersonalDataManager::Instance().GetPersonalData<EventPersonalData>(); }

// Null when there is no event service or no active event of this type; callers treat both as no
// running hunt.
std::shared_ptr<config::LiveGameEvent> ActiveHuntEvent() {
    auto* events = EventDataService::Get();
    std::shared_ptr<config::LiveGameEvent> gameEvent;
    if (!events || !events->GetActiveEventByType(config::EventType::TownCollectEvent, gameEvent)) return nullptr;
    return gameEvent;
}

void Feedback() {
    if (GameManager* gm = GameManager::Current()) gm->TriggerButtonFeedback();
}

// This list can outlive a manager: a new one may find it filled while its own eventItems is still
// empty, the case StartEventItemPool restores.
std::vector<EventItem::PoolState>& Pool() { return TownManagerService::ItemPoolStates(); }
}  // namespace

// ---- state -----------------------------------------------------------------------------------------------------

bool EventManager::TryGetHunt(EventStateData*& state, TownCollectEventProgressData*& progress) {
    // The pointers lead into the stored record, so writes through them change the hunt itself.
    // They must not be used once the event state has been cleared.
    return EventRecord().TryGetEventData(config::EventType::TownCollectEvent, state, progress);
}

void EventManager::SaveHunt() { PersonalDataManager::Instance().SavePersonalData<EventPersonalData>(); }

// Neither callback captures a manager; each looks the hunt up when called, so the target stays
// usable after this object is gone.
ShopFlags::EventPremiumTarget EventManager::PremiumTarget() {
    return {[]() -> TownCollectEventProgressData* {
                EventStateData* state = nullptr;
                TownCollectEventProgressData* progress = nullptr;
                return TryGetHunt(state, progress) ? progress : nullptr;
            },
            [] { SaveHunt(); }};
}

int64_t EventManager::Now() const { return nowSource ? nowSource() : EventExtensions::ServerNow(); }

// The level source comes first when set; without a running game or its progress manager the level
// is 0.
int EventManager::LevelNumber() const {
    if (levelSource) return levelSource();
    GameManager* gm = GameManager::Current();
    GameProgressManager* progress = gm ? gm->ProgressManager() : nullptr;
    return progress ? progress->LevelNumber() : 0;
}

engine::Random& EventManager::Random() { return _random ? *_random : engine::Engine::Current().GetRandom(); }

// The start time of the running occurrence, or nothing when no hunt runs. It anchors the daily egg
// count, and the clean-up uses it to tell a running hunt from an ended one.
std::optional<int64_t> EventManager::ActiveOccurrenceStart() const {
    auto gameEvent = ActiveHuntEvent();
    if (!gameEvent) return std::nullopt;
    return EventDataService::CurrentOccurrence(*gameEvent, Now());
}

const std::vector<Easter24RewardItem>* EventManager::Track(EventRewardType type) const {
    const Easter24EventData& config = easterConfig();
    if (type == EventRewardType::Regular) return &config.RegularRewards;
    if (type == EventRewardType::Premium) return &config.PremiumRewards;
    return nullptr;
}

// ---- start-up --------------------------------------------------------------------------------------------------

engine::Task<> EventManager::Initialize() {
    // The purchase marks whatever hunt is stored then, so no manager has to be alive for it.
    if (GameManager* gm = GameManager::Current(); gm && gm->ShopManager()) gm->ShopManager()->SetEventPremiumTarget(PremiumTarget());
    // False covers an ended hunt, no hunt and unusable data; none of these needs eggs. The pool is
    // filled before the spawn attempt, so that the attempt finds a free egg.
    if (!TryInitializeEasterEvent()) co_return;
    co_await StartEventItemPool();
    TrySpawnEventItems(false);
}

bool EventManager::TryInitializeEasterEvent() {
    // True means that a hunt runs, its data is usable and a record for exactly this occurrence is
    // stored. All other ways out return false.
    auto gameEvent = ActiveHuntEvent();
    std::optional<int64_t> occurrence = gameEvent ? EventDataService::CurrentOccurrence(*gameEvent, Now()) : std::nullopt;
    if (!occurrence) {
        // An ended hunt with nothing left to claim goes at once; otherwise the ended popup's close does it.
        auto* events = EventDataService::Get();
        if (!events) return false;
        // Every path past the type check returns, so one finished hunt at most is handled per
        // call.
        for (const auto& finished : events->FinishedEvents()) {
            if (!finished || finished->EventType != config::EventType::TownCollectEvent) continue;
            EventStateData* state = nullptr;
            TownCollectEventProgressData* progress = nullptr;
            // The keys must match, so that rewards left from one hunt do not open the ended popup
            // for another.
            if (TryGetHunt(state, progress) && state->EventKey == finished->EventKey && HaveUnclaimedRewards(*progress)) {
                // Once per home screen; the window or the popup clears the hunt when it closes.
                if (!_endedShown) OpenEasterInfoPopup(Easter24InfoPopup::WindowState::EventEnded);
                _endedShown = true;
                return false;
            }
            // The stored record goes first, with its failure report, then the event's cached data.
            CheckIfEventFinished();
            events->ClearEventCache(finished->GetId());
            return false;
        }
        return false;
    }
    if (!easterConfig().IsUsable()) {
        engine::Log::Warning(kTag, "The egg hunt runs but its data is " + easterConfig().problem + "; no eggs");
        return false;
    }
    auto data = gameEvent->EventData.Get();
    const std::string key = data ? data->EventKey : std::string();
    // The occurrence's start is the record's ID, so a later repeat of the same event gets a record
    // of its own even though its key is the same.
    const std::string id = std::to_string(*occurrence);
    EventPersonalData& record = EventRecord();
    EventStateData* saved = record.TryGetEventData(config::EventType::TownCollectEvent);
    TownCollectEventProgressData* progress = nullptr;
    // The record is kept when key and ID both match and it holds progress. Otherwise a blank one
    // replaces it: a record with last year's start as its ID loses its egg count and claims here.
    if (saved && saved->EventKey == key && saved->ID == id && saved->TryGetEventData(progress)) return true;
    EventStateData state;
    state.Type = config::EventType::TownCollectEvent;
    state.ID = id;
    state.EventKey = key;
    // The new record is not marked as started, so TrySpawnEventItems refuses until the player has
    // confirmed the Unlock popup.
    state.SetAdditionalData(TownCollectEventProgressData{});
    record.SetEventState(config::EventType::TownCollectEvent, std::move(state));
    SaveHunt();
    return true;
}

// ---- the pool --------------------------------------------------------------------------------------------------

engine::Task<> EventManager::StartEventItemPool() {
    // Two cases: with slots already there, eggs are made to match them and those assigned to a
    // town are sent out again; with an empty pool, eventItemPoolLenght new eggs and slots are
    // made.
    auto& pool = Pool();
    if (!pool.empty()) {
        // Slots and eggs both exist, so this manager has filled its pool before.
        if (!eventItems.empty()) co_return;
        for (size_t i = 0; i < pool.size(); ++i) {
            // No slot is added here because slot i exists already. Making the eggs in slot order
            // keeps eventItems[i] and slot i together.
            engine::Ref<EventItem> egg = co_await InstantiateEventItem(false);
            if (!egg) co_return;
            EventItem::PoolState& slot = Pool()[i];
            // A free slot needs nothing but its egg object, ready for a later spawn.
            if (slot.IsFree() || slot.TownIndex == -1) continue;
            const int town = slot.TownIndex;
            // The counts belong to this manager and start empty, so they are rebuilt from the
            // slots.
            IncrementTownItems(town);
            // The old object on the town's point is not reused; the slot goes back from placed to
            // waiting, so that a town places the new egg.
            slot.Active = false;
            slot.WaitingForSpawn = true;
            // A new egg object starts hidden: it takes a colour again before its town shows it.
            const bool coloured = co_await egg->SetRandomMat();
            if (!coloured) {
                DecreaseTownItems(town);
                // Looked up again instead of using `slot`: the pool is a vector, and a slot added
                // during the wait could have moved its elements.
                Pool()[i].Reset();
                continue;
            }
            TownManagerService::TrySpawnEventItem().InvokeCatching(egg.Get());
        }
        co_return;
    }
    for (int i = 0; i < eventItemPoolLenght; ++i) {
        engine::Ref<EventItem> egg = co_await InstantiateEventItem(true);
        // One failure ends the filling. Eggs made so far stay in use, and GetOrCreateEventItem can
        // try to make more later.
        if (!egg) co_return;
    }
}

engine::Task<std::shared_ptr<engine::Prefab>> EventManager::GetEventItemTemplate() {
    // The loaded template is kept for all later eggs; a failed load is not, so the next request
    // loads again.
    if (_template) co_return _template;
    auto handle = co_await engine::Await(engine::Assets::Current().LoadAsync<engine::Prefab>(kEggTemplate));
    std::shared_ptr<engine::Prefab> prefab = handle.Get();
    if (!prefab) {
        engine::Log::Error(kTag, std::string("The egg template ") + kEggTemplate + " could not be loaded: " + engine::AssetStatusName(handle.Status()));
        co_return nullptr;
    }
    _template = prefab;
    co_return prefab;
}

engine::Task<engine::Ref<EventItem>> EventManager::InstantiateEventItem(bool addPool) {
    std::shared_ptr<engine::Prefab> prefab = co_await GetEventItemTemplate();
    if (!prefab) co_return nullptr;
    engine::SceneObject* root = engine::Instantiate(*prefab, _eventItemPoolParent.Get());
    // The search includes inactive objects and the children of the root. If no egg is found, the
    // new object is destroyed so that it does not stay under the pool parent.
    EventItem* egg = root ? root->GetComponentInChildren<EventItem>(true) : nullptr;
    if (!egg) {
        engine::Log::Error(kTag, std::string("The egg template ") + kEggTemplate + " holds no egg");
        if (root) engine::Destroy(*root);
        co_return nullptr;
    }
    // The new egg's index is the current list size. Slot, PoolIndex and list position all take it,
    // and eggs are not removed from the list, so the three stay equal.
    const int n = static_cast<int>(eventItems.size());
    if (addPool) Pool().emplace_back(n);
    egg->PoolIndex = n;
    eventItems.push_back(egg);
    co_return engine::Ref<EventItem>(egg);
}

engine::Task<engine::Ref<EventItem>> EventManager::GetOrCreateEventItem() {
    const auto& pool = Pool();
    // Takes the first living egg whose slot is free. Destroyed eggs are skipped but keep their
    // place, since removing them would shift the indexes. When none is free, the pool grows by one
    // egg and slot.
    for (const engine::Ref<EventItem>& egg : eventItems)
        if (egg && egg->PoolIndex >= 0 && static_cast<size_t>(egg->PoolIndex) < pool.size() && pool[static_cast<size_t>(egg->PoolIndex)].IsFree())
            co_return egg;
    engine::Ref<EventItem> made = co_await InstantiateEventItem(true);
    co_return made;
}

// ---- spawning --------------------------------------------------------------------------------------------------

bool EventManager::TrySpawnEventItems(bool debug) {
    // True means that a spawn was launched, not that the egg has landed: loading the template or
    // the colour can still fail. `debug` skips the interval check and nothing else.
    EventStateData* state = nullptr;
    TownCollectEventProgressData* progress = nullptr;
    if (!TryGetHunt(state, progress) || !state->EventStarted || progress->EggsFinished) return false;
    // Two spawns at once could take the same free egg.
    if (_spawning) {
        engine::Log::Warning(kTag, "An egg is still on its way; no second spawn");
        return false;
    }
    const std::optional<int64_t> start = ActiveOccurrenceStart();
    if (!start) return false;
    // Counts eggs collected, not eggs lying in towns.
    if (EggsLeft(progress->EventProgress, *start) < 1) return false;
    const int level = LevelNumber();
    const int64_t now = Now();
    if (!debug) {
        const int64_t next = progress->LastSpawnTime + static_cast<int64_t>(easterConfig().SpawnMinuteInterval) * 60;
        // Either the time or the levels are enough. With a last spawn at 10000 and a 30 minute
        // interval, `next` is 11800; at 11000, with last level 12 and an interval of 3 levels,
        // level 14 is refused and level 15 spawns.
        if (next > now && level < progress->LastLevel + easterConfig().SpawnLevelInterval) return false;
    }
    int town = -1;
    // Chosen before the time and level are written, so that a failed choice does not use up the
    // interval.
    if (!TryGetRandomValidTown(town)) return false;
    progress->LastSpawnTime = now;
    progress->LastLevel = level;
    // Saved before the egg lands: a restart meanwhile still counts this spawn.
    SaveHunt();
    SpawnEventItem(town).Forget();
    return true;
}

// Picks a town from the first to the latest one by weight: a town can be entered several times,
// and each entry is one equal chance in the draw. On failure the index is -1.
bool EventManager::TryGetRandomValidTown(int& index) {
    index = -1;
    const int latest = TownManagerService::GetLatestTownIndex();
    std::vector<int> candidates;
    engine::Random& random = Random();
    for (int t = 0; t <= latest; ++t) {
        const int c = CurrentCountInTown(t);
        const ChanceConfig chance = easterConfig().GetTownChanceConfig(t);
        // An empty town gets one certain entry and rolls for two more; with one egg both rolls
        // remain, with two eggs the third alone, with three or more none. With chances 0.5 and
        // 0.2, an empty town has one to three entries, 1.7 on average.
        if (c == 0) candidates.push_back(t);
        // The test for more than 0 is needed because a roll of exactly 0 would pass `<=` even for
        // a chance of 0.
        if (c <= 1 && chance.SecondChance > 0 && random.Value() <= chance.SecondChance) candidates.push_back(t);
        if (c <= 2 && chance.ThirdChance > 0 && random.Value() <= chance.ThirdChance) candidates.push_back(t);
    }
    if (candidates.empty()) return false;
    index = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    return true;
}

engine::Task<> EventManager::SpawnEventItem(int townIndex) {
    _spawning = true;
    // The destructor clears the flag on each way out, an exception included. Without that, one
    // failed spawn would block all later ones.
    struct Done {
        EventManager* self;
        ~Done() { self->_spawning = false; }
    } done{this};
    // Counted before the first wait, so the town already shows as taken while its egg loads.
    IncrementTownItems(townIndex);
    engine::Ref<EventItem> egg = co_await GetOrCreateEventItem();
    bool coloured = false;
    if (egg) coloured = co_await egg->SetRandomMat();
    if (!egg || !coloured) {
        // No ghost egg: the town can be chosen again.
        DecreaseTownItems(townIndex);
        co_return;
    }
    // The slot is marked once the egg is coloured; until then it still reads as free, and
    // `_spawning` keeps a second spawn from taking it.
    EventItem::PoolState& slot = Pool()[static_cast<size_t>(egg->PoolIndex)];
    slot.WaitingForSpawn = true;
    slot.TownIndex = townIndex;
    // Announced last, so that a handler finds the slot waiting and its town set.
    TownManagerService::TrySpawnEventItem().InvokeCatching(egg.Get());
}

int EventManager::CurrentCountInTown(int index) const {
    for (const TownEventItemCount& c : townEventItems)
        if (c.TownIndex == index) return c.EventItemCount;
    return 0;
}

// The first egg of a town adds its entry. Entries stay when their count falls to 0, which reads
// the same as having no entry.
void EventManager::IncrementTownItems(int index) {
    for (TownEventItemCount& c : townEventItems)
        if (c.TownIndex == index) {
            ++c.EventItemCount;
            return;
        }
    townEventItems.emplace_back(index, 1);
}

// A town without an entry is left alone, so no negative entry is created for it.
void EventManager::DecreaseTownItems(int index) {
    for (TownEventItemCount& c : townEventItems)
        if (c.TownIndex == index) {
            --c.EventItemCount;
            return;
        }
}

// Indexes out of range and destroyed eggs are skipped, so the result can be shorter than the input
// and its positions need not match.
std::vector<EventItem*> EventManager::GetEventItems(const std::vector<int>& poolIndexes) const {
    std::vector<EventItem*> items;
    for (int index : poolIndexes)
        if (index >= 0 && index < static_cast<int>(eventItems.size()))
            if (EventItem* item = eventItems[static_cast<size_t>(index)].Get()) items.push_back(item);
    return items;
}

// ---- collecting ------------------------------------------------------------------------------------------------

void EventManager::CollectEggData() {
    EventStateData* state = nullptr;
    TownCollectEventProgressData* progress = nullptr;
    if (!TryGetHunt(state, progress)) return;
    // Progress rises by one per egg, so comparing for equality reports a step exactly when it is
    // reached. With steps at 5, 10 and 20, the tenth egg gives step 2; the eleventh gives none.
    const int p = ++progress->EventProgress;
    const auto& steps = easterConfig().RegularRewards;
    int step = 0;
    bool final = false;
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].UnlockAtProgress == p) {
            // Steps are counted from 1 for the analytics, which leaves 0 to mean that this egg
            // reached no step.
            step = static_cast<int>(i) + 1;
            final = i + 1 == steps.size();
        }
    if (step > 0) {
        if (final) {
            // From here on TrySpawnEventItems refuses, and the eggs still out are taken back;
            // claims stay possible.
            progress->EggsFinished = true;
            ClearAllEggs();
            EasterEventAnalytics::FinalMilestoneReached(step);
        } else {
            EasterEventAnalytics::EventMilestoneReached(step);
        }
    }
    SaveHunt();
    // A step reached puts the badge on.
    if (step > 0) CheckBadgeNotification();
}

void EventManager::CollectEggVisual(EventItem& eventItem, int town) {
    // The visual half of a collection: it frees the town's count and moves the object under the
    // pool parent. Stored progress is changed by CollectEggData alone.
    DecreaseTownItems(town);
    if (engine::Transform* parent = _eventItemPoolParent.Get()) eventItem.GetTransform().SetParent(parent, false);
}

void EventManager::ClearAllEggs() {
    for (EventItem::PoolState& slot : Pool()) {
        // Placed eggs are moved back under the pool parent; those still waiting have not reached a
        // town point and need just the reset.
        if (slot.Active && slot.PoolIndex >= 0 && static_cast<size_t>(slot.PoolIndex) < eventItems.size())
            if (EventItem* egg = eventItems[static_cast<size_t>(slot.PoolIndex)].Get())
                if (engine::Transform* parent = _eventItemPoolParent.Get()) egg->GetTransform().SetParent(parent, false);
        // Reset keeps PoolIndex, so the slot still belongs to its egg and can be handed out again.
        if (!slot.IsFree()) slot.Reset();
    }
}

// ---- rules -----------------------------------------------------------------------------------------------------

int EventManager::EggsLeft(int currentProgress, int64_t eventStartTime) const {
    // Can go to 0 or below when the allowance is used up, so callers test for less than 1.
    if (DisableDailyLimit) return kUnlimitedEggs;
    // Whole UTC days since the occurrence's start, so neither the time zone nor a yearly repeat moves them.
    const int64_t elapsed = Now() - eventStartTime;
    // A clock that reads earlier than the start counts as the first day.
    const int64_t days = elapsed > 0 ? elapsed / kSecondsPerDay : 0;
    // Unused eggs carry over, as the allowance adds up by day. With 5 a day on the third day
    // `days` is 2 and 15 are allowed; after 12 collected, 3 are left.
    return static_cast<int>(easterConfig().DailyEggs * (days + 1) - currentProgress);
}

int EventManager::GetMilestoneReached(int progress) const {
    // Counts the regular steps reached. With steps at 5, 10 and 20 a progress of 12 gives 2, which
    // in ascending steps is also the number of the last one reached, counted from 1.
    const auto& steps = easterConfig().RegularRewards;
    return static_cast<int>(std::count_if(steps.begin(), steps.end(), [progress](const Easter24RewardItem& s) { return s.UnlockAtProgress <= progress; }));
}

bool EventManager::StoredHuntHasUnclaimedRewards() {
    EventStateData* state = nullptr;
    TownCollectEventProgressData* progress = nullptr;
    return TryGetHunt(state, progress) && HaveUnclaimedRewards(*progress);
}

bool EventManager::HaveUnclaimedRewards(const TownCollectEventProgressData& progressData) {
    auto scan = [&](EventRewardType type, const std::vector<Easter24RewardItem>& steps) {
        // Stops at the first step not reached, so it relies on the steps being in ascending order.
        for (size_t i = 0; i < steps.size() && progressData.EventProgress >= steps[i].UnlockAtProgress; ++i)
            if (!progressData.IsClaimed(type, static_cast<int>(i))) return true;
        return false;
    };
    const Easter24EventData& config = easterConfig();
    if (scan(EventRewardType::Regular, config.RegularRewards)) return true;
    // A premium step past the regular list has no row to claim it from.
    if (progressData.PremiumPurchased) {
        // The premium list is cut to the regular list's length: of 12 premium and 10 regular
        // steps, the first 10 are scanned. Otherwise the badge could stay on for a reward that no
        // row offers.
        std::vector<Easter24RewardItem> premium(config.PremiumRewards.begin(),
                                                config.PremiumRewards.begin() + static_cast<long>(std::min(config.PremiumRewards.size(), config.RegularRewards.size())));
        return scan(EventRewardType::Premium, premium);
    }
    return false;
}

std::vector<std::pair<bool, bool>> EventManager::GetClaimedMap(const TownCollectEventProgressData& progressData, int mapLenght) const {
    // One pair per step, the regular claim first and the premium claim second. A negative length
    // gives an empty map, and stored claims beyond the length are ignored.
    std::vector<std::pair<bool, bool>> map(static_cast<size_t>(std::max(0, mapLenght)), {false, false});
    auto mark = [&](EventRewardType type, bool std::pair<bool, bool>::*side) {
        std::vector<int> claimed;
        progressData.GetClaimedRewardIndexes(type, claimed);
        for (int i : claimed)
            if (i >= 0 && static_cast<size_t>(i) < map.size()) map[static_cast<size_t>(i)].*side = true;
    };
    mark(EventRewardType::Regular, &std::pair<bool, bool>::first);
    mark(EventRewardType::Premium, &std::pair<bool, bool>::second);
    return map;
}

Easter24RewardView::Data EventManager::GetRewardView(int index, const SimpleGameItem& rewardItem, int goal, int currentProgress, bool claimed,
                                                     bool havePremium) {
    Easter24RewardView::Data d;
    d.RewardId = index;
    d.Reward = rewardItem;
    // Claimed is tested first because a claimed step has also reached its goal and would otherwise
    // show as claimable again. Premium ownership does not change the state; it is passed on for
    // the view to use.
    d.RewardState = claimed                    ? Easter24RewardView::RewardState::Claimed
                    : currentProgress >= goal ? Easter24RewardView::RewardState::Claimable
                                               : Easter24RewardView::RewardState::None;
    d.HavePremium = havePremium;
    return d;
}

void EventManager::GetEasterEntries(const TownCollectEventProgressData& progressData, bool justGotPremium,
                                    std::vector<Easter24EventEntry::Data>& buffer) const {
    const Easter24EventData& config = easterConfig();
    const auto& steps = config.RegularRewards;
    const auto map = GetClaimedMap(progressData, static_cast<int>(steps.size()));
    // `justGotPremium` shows the track as bought right after a purchase, whatever the stored flag
    // says at that moment.
    const bool have = justGotPremium || progressData.PremiumPurchased;
    // Each row begins at the previous row's goal: goals of 5, 12 and 20 give the ranges 0 to 5, 5
    // to 12 and 12 to 20.
    int prev = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Easter24RewardItem& r = steps[i];
        // Null when the premium list has no such step; the row then carries an empty premium
        // reward. Both rewards of a row use the regular step's goal.
        const Easter24RewardItem* q = config.PremiumAt(static_cast<int>(i));
        Easter24EventEntry::Data row;
        const int index = static_cast<int>(i);
        row.FreeReward = GetRewardView(index, r.Reward, r.UnlockAtProgress, progressData.EventProgress, map[i].first, have);
        row.PremiumReward = GetRewardView(index, q ? q->Reward : SimpleGameItem{}, r.UnlockAtProgress, progressData.EventProgress, map[i].second, have);
        row.Claimed = map[i].first;
        row.MinGoal = prev;
        row.Goal = r.UnlockAtProgress;
        row.CurrentProgress = progressData.EventProgress;
        // Rows are appended, so the caller passes an empty buffer for a fresh list.
        buffer.push_back(row);
        prev = r.UnlockAtProgress;
    }
}

// ---- user actions ----------------------------------------------------------------------------------------------

bool EventManager::OnClaimReward(EventRewardType type, int index) {
    Feedback();
    EventStateData* state = nullptr;
    TownCollectEventProgressData* progress = nullptr;
    const auto& regular = easterConfig().RegularRewards;
    const auto* track = Track(type);
    // The regular list decides which steps exist, for both tracks, since it also supplies the
    // goals. A reward type without a track is refused here too.
    const bool known = track && index >= 0 && static_cast<size_t>(index) < regular.size();
    std::string refused;
    // The order matters: the later tests read `progress` and index the regular list, which is
    // valid only after the first two have passed.
    if (!TryGetHunt(state, progress)) refused = "no hunt is stored";
    else if (!known) refused = "there is no such step";
    else if (progress->EventProgress < regular[static_cast<size_t>(index)].UnlockAtProgress) refused = "the step is not reached";
    else if (progress->IsClaimed(type, index)) refused = "the step was claimed already";
    else if (type == EventRewardType::Premium && !progress->PremiumPurchased) refused = "the premium track is not bought";
    if (!refused.empty()) {
        engine::Log::Warning(kTag, "Claim of step " + std::to_string(index) + " refused: " + refused);
        return false;
    }
    // A premium list shorter than the regular one gives that step nothing, but it is still claimed.
    const Easter24RewardItem* step = static_cast<size_t>(index) < track->size() ? &(*track)[static_cast<size_t>(index)] : nullptr;
    const GameItem item = step ? GameItemExtension::ToGameItem(std::optional<SimpleGameItem>(step->Reward)) : GameItem();
    // A reward sink, when set, receives the item in place of the shop manager.
    if (step && rewardSink) rewardSink(item);
    else if (GameManager* gm = GameManager::Current(); gm && gm->ShopManager() && step) gm->ShopManager()->ProcessReward(item, true);
    // Recorded under the track and the step together, so the free and the premium reward of one
    // step are claimed separately. The record makes a repeated tap end in the refusal above.
    progress->AddRewardIndexData(type, index);
    SaveHunt();
    // The last step has its own event. The index counts from 0, the reported step from 1.
    if (static_cast<size_t>(index) + 1 == regular.size()) EasterEventAnalytics::FinalMilestonesCompleted(index + 1, item, type);
    else EasterEventAnalytics::EventMilestoneClaimed(index + 1, item, type);
    // Refreshes the window if it is showing, without opening a closed one.
    SetEasterEventPopup(false, false);
    CheckBadgeNotification();
    return true;
}

void EventManager::OnEasterInfoActionClicked(Easter24InfoPopup::WindowState windowState) {
    Feedback();
    EventStateData* state = nullptr;
    TownCollectEventProgressData* progress = nullptr;
    if (!TryGetHunt(state, progress)) return;
    switch (windowState) {
        case Easter24InfoPopup::WindowState::GetPremium:
            InitiatePremiumPurchase(true);
            break;
        case Easter24InfoPopup::WindowState::EventEnded:
            // Rewards still open lead to the window, whose closing clears the hunt; with nothing
            // left to claim it is cleared at once.
            if (HaveUnclaimedRewards(*progress)) SetEasterEventPopup(true, false);
            else ClearEndedHunt();
            break;
        case Easter24InfoPopup::WindowState::Unlock:
            SetEasterEventPopup(true, false);
            // Has to come before the spawn attempt, which refuses a hunt that has not started.
            state->SetEventStarted();
            EasterEventAnalytics::EventStarted();
            TrySpawnEventItems(false);
            // Needed even after the spawn attempt: that one saves only when an egg is sent out,
            // and the start must be stored in any case.
            SaveHunt();
            break;
        // Nothing to do here; the popup's button callback hides it afterwards.
        case Easter24InfoPopup::WindowState::FinishedAll:
            break;
    }
}

void EventManager::OnEasterEventClicked() {
    Feedback();
    EventStateData* state = nullptr;
    TownCollectEventProgressData* progress = nullptr;
    if (!TryGetHunt(state, progress)) return;
    // The window opens for a started hunt with eggs left to find or rewards left to claim. A hunt
    // not yet started gets the Unlock popup, and a finished, fully claimed one gets the premium
    // offer or, once that is bought, the closing message.
    if ((!progress->EggsFinished || HaveUnclaimedRewards(*progress)) && state->EventStarted) return SetEasterEventPopup(true, false);
    using State = Easter24InfoPopup::WindowState;
    if (!state->EventStarted) return OpenEasterInfoPopup(State::Unlock);
    OpenEasterInfoPopup(progress->PremiumPurchased ? State::FinishedAll : State::GetPremium);
}

void EventManager::InitiatePremiumPurchase(bool openWindow) {
    Feedback();
    GameManager* gm = GameManager::Current();
    if (!gm) return;
    // The purchase can finish after this manager is destroyed; the reference then yields null and
    // the callback does nothing.
    engine::Ref<EventManager> self(this);
    gm->InitiateIAPBuy(kPremiumProductId, std::string(GameConstants::LocationEaster24Event), [self, openWindow] {
        if (EventManager* m = self.Get()) m->OnPremiumPurchase(openWindow);
    });
}

void EventManager::OnPremiumPurchase(bool withOpen) {
    SetEasterEventPopup(withOpen, true);
    CheckBadgeNotification();
}

std::string EventManager::GetPremiumPrice() const {
    GameManager* gm = GameManager::Current();
    IAPManager* store = gm ? gm->IAPManager() : nullptr;
    return store ? store->GetProductPrice(kPremiumProductId) : std::string();
}

// ---- views -----------------------------------------------------------------------------------------------------

bool EventManager::GetEventWindowData(bool justGotPremium, Easter24EventWindow::Data& data) const {
    // Fills the window's data from the record, the config and the shop. It fails without a stored
    // hunt or without its progress, and logs a separate error for each.
    EventStateData* state = EventRecord().TryGetEventData(config::EventType::TownCollectEvent);
    TownCollectEventProgressData* progress = nullptr;
    if (!state) {
        engine::Log::Error(kTag, "No EventState Can't open Popup");
        return false;
    }
    if (!state->TryGetEventData(progress)) {
        engine::Log::Error(kTag, "Couldn't open event additionalData not initiated");
        return false;
    }
    const Easter24EventData& config = easterConfig();
    data.CurrentEggs = progress->EventProgress;
    data.DailyEggs = config.DailyEggs;
    data.EndsIn = LocalEndEpoch();
    data.PremiumPrice = GetPremiumPrice();
    data.PremiumPurchased = justGotPremium || progress->PremiumPurchased;
    const std::optional<int64_t> start = ActiveOccurrenceStart();
    // Reads false when no occurrence runs, so an ended hunt does not claim that more eggs come
    // tomorrow.
    data.DailyLimitReached = start && EggsLeft(progress->EventProgress, *start) < 1;
    data.Completed = progress->EggsFinished;
    // The last regular step's goal is the total number of eggs, again relying on ascending steps.
    data.MaxEggs = config.RegularRewards.empty() ? 0 : config.RegularRewards.back().UnlockAtProgress;
    GetEasterEntries(*progress, justGotPremium, data.EventEntries);
    data.Focus = true;
    data.NoAds = engine::Prefs::Current().GetInt(kPrefNoAds, 0) != 0;
    return true;
}

void EventManager::SetEasterEventPopup(bool open, bool justGotPremium) {
    // Opens the window, or with `open` false just refreshes a shown one. The data is built first,
    // so without a stored hunt the window stays untouched.
    Easter24EventWindow::Data data;
    if (!GetEventWindowData(justGotPremium, data)) return;
    Easter24EventWindow* window = easterEventWindow.Get();
    if (!window) {
        if (open) engine::Log::Warning(kTag, "No hunt window to open");
        return;
    }
    engine::Ref<EventManager> self(this);
    // The window's callbacks hold references that turn null with the manager, so a window that
    // outlives it calls nothing.
    window->ClaimAction = [self](EventRewardType type, int index) {
        if (EventManager* m = self.Get()) m->OnClaimReward(type, index);
    };
    window->PurchasePremium = [self] {
        if (EventManager* m = self.Get()) m->InitiatePremiumPurchase(true);
    };
    // Runs on every close; ClearEndedHunt itself returns while the hunt is still running.
    window->OnHidden = [self] {
        if (EventManager* m = self.Get()) m->ClearEndedHunt();
    };
    // A shown window takes the new data too, so a claim or a purchase shows at once.
    if (!open && !window->GetSceneObject().IsActiveSelf()) return;
    // The data goes in before the animation, so the window does not appear with old content.
    window->SetUp(data);
    if (open) (void)window->AnimateShow();
}

int64_t EventManager::LocalEndEpoch() const {
    // The hunt runs on the server's UTC clock, the views count on the device's: hand them the time left.
    auto gameEvent = ActiveHuntEvent();
    // With 3600 seconds left on the server and a device clock five minutes fast, the result is the
    // device's time plus 3600, and the countdown still shows one hour. Without an active hunt the
    // end is now.
    const int64_t left = gameEvent ? std::max<int64_t>(0, gameEvent->GetSecondsLeftBeforeDeactivation(Now())) : 0;
    return DateTimeExtension::ToEpoch(engine::DateTime::Now()) + left;
}

Easter24InfoPopup::Data EventManager::GetInfoPopupData(Easter24InfoPopup::WindowState windowState) const {
    Easter24InfoPopup::Data data;
    data.State = windowState;
    const Easter24EventData& config = easterConfig();
    data.DailyEggs = config.DailyEggs;
    data.MaxEggs = config.RegularRewards.empty() ? 0 : config.RegularRewards.back().UnlockAtProgress;
    EventStateData* state = nullptr;
    TownCollectEventProgressData* progress = nullptr;
    // Without a stored hunt the egg count keeps its default; the popup can still be filled.
    if (TryGetHunt(state, progress)) data.CurrentEggs = progress->EventProgress;
    data.PremiumPrice = GetPremiumPrice();
    data.EndsIn = LocalEndEpoch();
    return data;
}

void EventManager::OpenEasterInfoPopup(Easter24InfoPopup::WindowState windowState) {
    Easter24InfoPopup* popup = easterInfoPopup.Get();
    if (!popup) {
        engine::Log::Warning(kTag, "No information popup to open");
        return;
    }
    engine::Ref<EventManager> self(this);
    engine::Ref<Easter24InfoPopup> shown(popup);
    // The action runs before the popup hides, and both references are checked anew, as the action
    // may have ended either object.
    popup->OnActionButton = [self, shown](Easter24InfoPopup::WindowState s) {
        if (EventManager* m = self.Get()) m->OnEasterInfoActionClicked(s);
        if (Easter24InfoPopup* p = shown.Get()) (void)p->AnimateHide();
    };
    popup->SetUp(GetInfoPopupData(windowState));
    (void)popup->AnimateShow();
}

void EventManager::CheckBadgeNotification() {
    EventStateData* state = nullptr;
    TownCollectEventProgressData* progress = nullptr;
    // Without a stored hunt the badge is left as it is.
    if (TryGetHunt(state, progress)) SetBadgeNotification(HaveUnclaimedRewards(*progress));
}

namespace {
std::vector<TownCollectMenuButton*> HuntButtons() {
    auto* service = EventButtonService::Get();
    return service ? service->GetEventButtons<TownCollectMenuButton>(TownCollectMenuButton::kAssetKey) : std::vector<TownCollectMenuButton*>{};
}
}  // namespace

void EventManager::Start() {
    // Buttons can be rebuilt later, so each update wires them again; the direct call below covers
    // those that exist already.
    if (auto* service = EventButtonService::Get()) service->OnButtonsUpdated.Add(*this, [this] { SetEasterEventButton(); });
    SetEasterEventButton();
}

void EventManager::SetEasterEventButton() {
    engine::Ref<EventManager> self(this);
    for (TownCollectMenuButton* button : HuntButtons()) {
        button->OnClickCallback = [self] {
            if (EventManager* m = self.Get()) m->OnEasterEventClicked();
        };
        // A button coming into view catches up on eggs found while it was hidden.
        button->OnShown = [self] {
            if (EventManager* m = self.Get()) m->ShowNewEggs();
        };
    }
    CheckBadgeNotification();
    ShowNewEggs();
}

void EventManager::SetBadgeNotification(bool state) {
    for (TownCollectMenuButton* button : HuntButtons()) button->SetNotificationActive(state);
}

void EventManager::ShowNewEggs() {
    EventStateData* state = nullptr;
    TownCollectEventProgressData* progress = nullptr;
    if (!TryGetHunt(state, progress)) return;
    const int found = progress->EventProgress;
    // The first call has no earlier count and adds nothing, so eggs from former sessions are not
    // animated again. With 4 shown and 6 found, 2 are added.
    const int added = _eggsShown ? found - *_eggsShown : 0;
    bool shown = false;
    for (TownCollectMenuButton* button : HuntButtons()) {
        // A hidden button gets no animation and does not count as a look, so the difference is
        // kept for later.
        if (!button->GetSceneObject().IsActiveInHierarchy()) continue;
        shown = true;
        if (added > 0) button->AddEggs(added).Forget();
    }
    // Eggs found while no button shows wait for the next look.
    if (shown || !_eggsShown) _eggsShown = found;
}

// ---- the end ---------------------------------------------------------------------------------------------------

void EventManager::ClearEndedHunt() {
    // Called whenever the window closes, so a running hunt has to be left alone.
    if (ActiveOccurrenceStart()) return;
    auto* events = EventDataService::Get();
    EventStateData* state = nullptr;
    TownCollectEventProgressData* progress = nullptr;
    if (!TryGetHunt(state, progress)) return;
    // Copied, because the next call clears the state that holds it.
    const std::string key = state->EventKey;
    CheckIfEventFinished();
    if (!events) return;
    std::vector<std::string> ids;
    // The ids are gathered before any cache is cleared, so the list of finished events is not
    // changed while it is being walked.
    for (const auto& finished : events->FinishedEvents())
        if (finished && finished->EventType == config::EventType::TownCollectEvent && finished->EventKey == key) ids.push_back(finished->GetId());
    for (const std::string& id : ids) events->ClearEventCache(id);
}

void EventManager::CheckIfEventFinished() {
    EventPersonalData& record = EventRecord();
    EventStateData* state = record.TryGetEventData(config::EventType::TownCollectEvent);
    if (!state) return;
    // The report reads the progress, so it has to come before the state is cleared.
    CheckIfEventFailed(*state);
    ClearEventData(PersonalDataManager::Instance(), record);
}

void EventManager::CheckIfEventFailed(EventStateData& eventStateData) {
    TownCollectEventProgressData* progress = nullptr;
    if (!eventStateData.TryGetEventData(progress)) return;
    const int step = GetMilestoneReached(progress->EventProgress);
    // Failed means that the last step was not reached: with 10 steps and 7 reached it reports 7,
    // with all 10 it reports nothing. Unclaimed rewards play no part.
    if (step < static_cast<int>(easterConfig().RegularRewards.size())) EasterEventAnalytics::EventFailed(step);
}

void EventManager::ClearEventData(PersonalDataManager& personalManager, EventPersonalData& eventPersonalData) {
    eventPersonalData.ClearEventState(config::EventType::TownCollectEvent);
    // Saved at once, so the ended hunt does not come back at the next start.
    personalManager.SavePersonalData<EventPersonalData>();
}

}  // namespace kinloom
