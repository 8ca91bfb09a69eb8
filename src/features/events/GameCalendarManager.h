#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Lifetime.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "features/events/CalendarEventProgressData.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "game/PaymentType.h"

namespace kinloom {

struct EventStateData;
class AnalyticFrontEnd;
class CalEventClaimView;
class CalendarEventWindow;
class GameItem;
namespace config {
struct CalendarConfig;
struct CalendarRewards;
struct LiveGameEvent;
}  // namespace config

// The state of one calendar day.
enum class CalendarCalDayState { None = 0, Locked = 10, ClaimableFree = 20, ClaimableAds = 23, ClaimableLocked = 26, Claimed = 30 };
// The state of the whole calendar, for its lobby button.
enum class CalendarCalClaimState { None = 0, Preparing = 10, Ready = 20, Cooldown = 30, Finished = 40 };

// The old generation's calendar-event manager: the running occurrence, its saved progress (the event data of
// the calendar's state in the event record), its days and their gifts, the claims free, by advertisement or
// by the premium purchase, the doubling, the milestone gifts and the event slots of levels.
//
// Days are counted on one time base: the event's start and the game clock's now are compared as UTC dates, so
// the 25 days fill the event's window for every player and change at UTC midnight.
class GameCalendarManager {
public:
    // What the manager asks of the rest of the game; the game manager's by default, replaced by fixtures.
    struct Services {
        std::function<bool()> isRewardedReady;
        // `onReward` once earned; `onClosed` when the advertisement ends without its reward.
        std::function<void(const std::string& placement, std::function<void()> onReward, std::function<void()> onClosed)> showRewarded;
        std::function<void()> showInfoPopup;
        std::function<void(const std::string& productId, const std::string& location, std::function<void()> onSuccess)> buy;
        std::function<void(const GameItem& reward)> pay;
        std::function<void(int value)> setEventCurrency;
        std::function<void()> resetEventCurrencyAdd;
        std::function<void()> recordClaimTimestamp;
        std::function<void()> rescheduleNotifications;
        std::function<AnalyticFrontEnd*()> analytics;
        // The calendar window animated out with its hide callback cleared.
        std::function<void()> hideCalendarWindow;
        std::function<void(const std::vector<int>& days, const std::vector<SimpleGameItem>& rewards, bool special)> showClaimWindow;
        // The claim window's collect buttons on or off.
        std::function<void(bool interactable)> setClaimButtonsInteractable;
        // The claim window's claim animation for the multiplier, then its hide.
        std::function<void(int multiplier)> animateClaim;
    };

    static constexpr int CalendarLastDay = CalendarEventProgressData::kLastDay;
    static constexpr const char* PremiumLocation = "cny_calendar";
    static constexpr const char* PremiumProduct = "kinloom.cny_calendar";
    static constexpr const char* DoublePlacement = "double_cny_calendar";

    GameCalendarManager();
    engine::Lifetime& GetLifetime() { return _lifetime; }
    Services& GetServices() { return _services; }
    // Seed draws and slot intervals; the engine's generator unless set.
    void SetRandom(engine::Random* random) { _random = random; }

    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    bool IsEventOngoing() const { return IsEventOngoing(nullptr); }
    // With the running event's key (its images are named by it).
    bool IsEventOngoing(std::string* eventKey) const;

    // The saved progress of the running occurrence; none without one.
    CalendarEventProgressData* TryGetProgress();
    // Ends a finished occurrence, then keeps the running event and starts its saved state when it is new.
    void InitEvent();
    // While the event runs and its progress exists: a level was completed while it ran.
    void TrySetFirstLevelMedal();

    // The game clock's now.
    static engine::DateTime EventNow();
    // The running occurrence's start (UTC), or none without a running event.
    std::optional<engine::DateTime> EventStart() const;
    // The start of day `day` (UTC).
    engine::DateTime GetDateTimeFromEventDay(const engine::DateTime& start, int day) const { return start.AddDays(day - 1); }
    // The day 1..25 whose UTC date is the moment's; -1 when none or no event runs.
    int GetEventDayFromDateTime(const engine::DateTime& moment) const;
    int GetEventToday() const { return GetEventDayFromDateTime(EventNow()); }
    // The end of the UTC date 25 days after the start; the smallest date without a running event.
    engine::DateTime CalendarMaxDateTime() const;
    CalendarCalDayState GetCalendarDayState(int day);
    CalendarCalClaimState GetCalendarClaimState();
    // The next UTC midnight whose day is still open, within days 1..25.
    std::optional<engine::DateTime> GetNextCalendarClaimDateTime();
    // Whole seconds to the next claim time; -1 without one.
    int GetNextCalendarClaimCooldown();
    bool IsAllCalendarDayClaimed();
    bool CanClaimCalendar(int day);
    bool IsPremiumPurchased();
    bool IsTutorialPopupShown();
    void SetIsTutorialPopupShown(bool value);
    std::vector<int> GetUnclaimedCalendarDays();

    // Start epoch plus the saved seed, wrapping; -1 without progress or event.
    int EventRngSeed() const { return _eventRngSeed; }
    std::vector<SimpleGameItem> GetCalendarReward(int day);
    std::vector<SimpleGameItem> GetCalendarReward(const std::vector<int>& days);
    // The first milestone reached whose gift is not claimed, in milestone order; (-1, none) when none.
    std::pair<int, std::optional<std::vector<SimpleGameItem>>> GetClaimableGift();
    void MarkGiftAsClaimed(int index);

    // The running occurrence's saved state; none without an event.
    EventStateData* TryGetEventState();
    // Marks the saved state started (once per occurrence), reports it and saves the event record.
    void TryStartEvent();

    // How many of a level's puttable slots become event slots.
    int GetLevelEventSlotCount(int levelSlotCount);

    // A tap on a day of the calendar window.
    void OnEventCalendarItemClaim(int day);
    // The premium purchase of every open day.
    void OnEventCalendarPurchase(const std::string& productId);
    // The running calendar's premium product, or the shipped one before the event is read.
    bool IsPremiumProduct(const std::string& productId) const;
    // Every day opened for free from now on, saved; false when no calendar is running to take it.
    bool GrantPremium();
    // Collect (multiplier 1) or collect double (2) in the claim window.
    void OnEventCalClaimCollect(const std::vector<SimpleGameItem>& rewards, const std::vector<int>& days, int multiplier);

    // The claim window's collect buttons call the collect above.
    void SubscribeRewardWindow(CalEventClaimView& view);
    // The calendar window's day taps and premium purchase come here.
    void SubscribeEventWindow(CalendarEventWindow& window);

    bool IsCalendarOffered() const { return isCalendarOffered; }
    void SetIsCalendarOffered(bool value) { isCalendarOffered = value; }

    // The cached configuration of the last running event (kept after it ends).
    const config::CalendarConfig* Config() const { return _config.get(); }
    const config::CalendarRewards* Rewards() const { return _rewards.get(); }

private:
    void TryCreateEventState();
    void TryFinishEvent();
    void SetRngSeed();
    void DoClaimEventCalDay(const std::vector<SimpleGameItem>& rewards, const std::vector<int>& days, bool special);
    void DoCollectEventReward(std::vector<SimpleGameItem> rewards, std::vector<int> days, int multiplier);
    // A first single-day collect without event currency gets some; whether it changed the list.
    bool TryHardcodedFirstReward(std::vector<SimpleGameItem>& rewards);
    bool MarkCalendarDaysClaimed(const std::vector<int>& days);
    void OnCalendarEventPurchase();
    void ValidateConfig() const;
    std::string EventKeyOr(const char* fallback) const;
    engine::Random& Random();
    static void SaveEventRecord();
    engine::Task<> HideCalendarWindow();
    engine::Task<engine::Ref<CalEventClaimView>> GetClaimView();
    engine::Task<> ShowClaimWindow(std::vector<int> days, std::vector<SimpleGameItem> rewards, bool special);
    engine::Task<> AnimateClaim(int multiplier);

    Services _services;
    engine::Random* _random = nullptr;
    bool _isInitialized = false;
    std::shared_ptr<config::LiveGameEvent> _event;
    std::shared_ptr<const config::CalendarConfig> _config;
    std::shared_ptr<const config::CalendarRewards> _rewards;
    int _eventRngSeed = -1;
    int _remainingSlotCount = 0;
    bool isCalendarOffered = false;
    engine::Ref<CalEventClaimView> _claimView;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
