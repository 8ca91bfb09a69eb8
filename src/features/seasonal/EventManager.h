#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "features/seasonal/Easter24EventData.h"
#include "features/seasonal/Easter24EventWindow.h"
#include "features/seasonal/Easter24InfoPopup.h"
#include "features/seasonal/EventItem.h"
#include "features/seasonal/TownCollectEventProgressData.h"
#include "game/ShopFlags.h"

namespace engine {
struct Prefab;
class Random;
class Transform;
}  // namespace engine

namespace kinloom {

class GameItem;
struct EventStateData;
class EventPersonalData;
class PersonalDataManager;

// One town's count of eggs assigned to it.
struct TownEventItemCount {
    int TownIndex = 0;
    int EventItemCount = 0;
    TownEventItemCount(int townIndex, int eventItemCount) : TownIndex(townIndex), EventItemCount(eventItemCount) {}
};

// The egg hunt on the old town screen: while a hunt state is stored and its event runs, eggs are placed in the
// towns one at a time (after a wait or a few levels, up to a daily allowance counted in UTC days from the
// occurrence's start), a tapped egg raises the progress, and each step reached pays a free and, once bought, a
// premium reward, each once. The eggs are pooled for the run (TownManagerService) and reused.
class EventManager : public engine::Component {
public:
    static constexpr const char* EASTER_EVENT_CONFIG = Easter24EventData::kResource;
    static constexpr int EventUnlock = 2;
    static constexpr const char* kEggTemplate = "easter_egg";
    static constexpr const char* kPremiumProductId = "com.kinloom.easter24_premium";

    engine::Ref<engine::Transform> _eventItemPoolParent;
    int eventItemPoolLenght = 10;
    bool DisableDailyLimit = false;
    std::vector<engine::Ref<EventItem>> eventItems;
    std::vector<TownEventItemCount> townEventItems;
    // The home screen's information popup; OpenEasterInfoPopup fills and shows it.
    engine::Ref<Easter24InfoPopup> easterInfoPopup;
    // The home screen's reward ladder; SetEasterEventPopup fills it and shows it when asked.
    engine::Ref<Easter24EventWindow> easterEventWindow;

    // Stand-ins for fixtures: the generator of town choices, the UTC clock (epoch seconds, the live-ops
    // server's by default) and the main level number (the progress manager's by default).
    void SetRandom(engine::Random* random) { _random = random; }
    std::function<int64_t()> nowSource;
    std::function<int()> levelSource;
    // Where a claimed reward goes; the shop manager's grant by default.
    std::function<void(const GameItem&)> rewardSink;

    static const Easter24EventData& easterConfig() { return Easter24EventData::ForRun(); }

    // Builds the pool and tries one egg when the hunt runs.
    engine::Task<> Initialize();
    // True while the hunt's event runs and its data is usable; a new occurrence replaces an earlier state
    // with a fresh one (saved). An ended occurrence with nothing left to claim is cleared at once.
    bool TryInitializeEasterEvent();

    engine::Task<> StartEventItemPool();
    engine::Task<engine::Ref<EventItem>> InstantiateEventItem(bool addPool);
    // The egg template, loaded once per manager; none (logged) when it cannot be.
    engine::Task<std::shared_ptr<engine::Prefab>> GetEventItemTemplate();
    engine::Task<engine::Ref<EventItem>> GetOrCreateEventItem();
    // One attempt; `debug` skips the interval gate. True when a spawn was started.
    bool TrySpawnEventItems(bool debug);
    bool TryGetRandomValidTown(int& index);
    engine::Task<> SpawnEventItem(int townIndex);
    bool IsSpawning() const { return _spawning; }

    int CurrentCountInTown(int index) const;
    void IncrementTownItems(int index);
    void DecreaseTownItems(int index);
    std::vector<EventItem*> GetEventItems(const std::vector<int>& poolIndexes) const;

    void CollectEggData();
    void CollectEggVisual(EventItem& eventItem, int town);
    void ClearAllEggs();

    int EggsLeft(int currentProgress, int64_t eventStartTime) const;
    int GetMilestoneReached(int progress) const;
    static bool HaveUnclaimedRewards(const TownCollectEventProgressData& progressData);
    // The stored hunt has a reward to claim.
    static bool StoredHuntHasUnclaimedRewards();
    // (regular claimed, premium claimed) per step.
    std::vector<std::pair<bool, bool>> GetClaimedMap(const TownCollectEventProgressData& progressData, int mapLenght) const;
    void GetEasterEntries(const TownCollectEventProgressData& progressData, bool justGotPremium, std::vector<Easter24EventEntry::Data>& buffer) const;
    static Easter24RewardView::Data GetRewardView(int index, const SimpleGameItem& rewardItem, int goal, int currentProgress, bool claimed,
                                                  bool havePremium);

    // Pays a step reached and not yet claimed (premium ones only once bought); anything else is logged and
    // pays nothing. True when paid.
    bool OnClaimReward(EventRewardType type, int index);
    void OnEasterInfoActionClicked(Easter24InfoPopup::WindowState state);
    void OnEasterEventClicked();
    void InitiatePremiumPurchase(bool openWindow);
    void OnPremiumPurchase(bool withOpen);
    static std::string GetPremiumProductId() { return kPremiumProductId; }
    std::string GetPremiumPrice() const;

    void SetEasterEventPopup(bool open, bool justGotPremium);
    // The window's data from the stored hunt; false (logged) without one.
    bool GetEventWindowData(bool justGotPremium, Easter24EventWindow::Data& data) const;
    void OpenEasterInfoPopup(Easter24InfoPopup::WindowState state);
    // The popup's data for a state: the hunt's eggs, daily eggs, last goal, price and end (as a local epoch).
    Easter24InfoPopup::Data GetInfoPopupData(Easter24InfoPopup::WindowState state) const;
    bool TryPopEasterEvent() { return false; }
    void CheckBadgeNotification();
    // The hunt's buttons on the screens: their tap, badge and the fly-in of the eggs found since they showed.
    void SetEasterEventButton();
    void SetBadgeNotification(bool state);
    // Plays the eggs found since the button last showed; none at the first look.
    void ShowNewEggs();
    // The hunt's end as an epoch of the device clock, for the views' countdowns.
    int64_t LocalEndEpoch() const;

    void CheckIfEventFinished();
    // An ended occurrence is cleared, with its cached event, once nothing of it is on screen.
    void ClearEndedHunt();
    void CheckIfEventFailed(EventStateData& eventStateData);
    static void ClearEventData(PersonalDataManager& personalManager, EventPersonalData& eventPersonalData);

    // The stored hunt and its progress; false when either is missing.
    static bool TryGetHunt(EventStateData*& state, TownCollectEventProgressData*& progress);
    static void SaveHunt();
    // What the shop's grant of the Easter premium marks: the hunt stored at that moment, and its save.
    static ShopFlags::EventPremiumTarget PremiumTarget();

protected:
    void Start() override;

private:
    int64_t Now() const;
    int LevelNumber() const;
    engine::Random& Random();
    // The start of the running occurrence (epoch seconds, UTC); none when no hunt event runs.
    std::optional<int64_t> ActiveOccurrenceStart() const;
    const std::vector<Easter24RewardItem>* Track(EventRewardType type) const;

    engine::Random* _random = nullptr;
    std::shared_ptr<engine::Prefab> _template;
    bool _spawning = false;
    bool _endedShown = false;
    // The egg count the buttons showed last; none before their first look.
    std::optional<int> _eggsShown;
};

}  // namespace kinloom
