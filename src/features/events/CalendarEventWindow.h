#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "features/events/GameCalendarManager.h"
#include "features/events/IEventWindow.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/ui/WindowAnimationComponent.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Registry;
class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class IAPManager;
class Localizable;

// One day of the calendar window: its number, its state and the buttons that claim it.
class CalendarCalDayItem : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _contentGroup;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Button> _iconButton;
    engine::Ref<engine::ui::Text> _dayText;
    engine::Ref<engine::ui::Button> _claimAdsButton, _claimFreeButton;
    engine::Ref<engine::SceneObject> _claimedMark, _claimableLockedGO;
    std::vector<engine::Ref<engine::ui::Image>> _eventArt;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<CalendarCalDayItem&> ClaimCallback;

    int Day() const { return _day; }
    void SetDay(int day) { _day = day; }
    void SetDayText(const std::string& text);
    void SetEventVisuals(const std::string& eventKey);
    // The states the calendar knows; any other leaves the item as it was.
    void SetViewState(CalendarCalDayState state);
    void Localize();

protected:
    void Start() override;

private:
    int _day = 0;
};

// The calendar window's show (a small card that fades and scales in, then grows tall) and hide (a fade).
class CalendarEventWindowAnimation : public WindowAnimationComponent {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _popupRect;
    float _scaleInDuration = 0.5f;
    float _startScale = 2.5f;
    float _startHeight = 215;
    float _endHeight = 1000;
    float _heightDelay = 0.07f;
    float _heightDuration = 0.6f;
    float _heightOvershoot = 1.2f;
    float _hideDuration = 0.45f;

    engine::tween::Tween AnimateShow(std::function<void()> onHide) override;
    engine::tween::Tween AnimateHide() override;

private:
    engine::tween::Tween _running;
    int _shows = 0;
};

// The calendar event's window: its 25 days in their states, the time to the next gift, the premium that
// opens every day, the tooltip into the tutorial, the event's title and art.
class CalendarEventWindow : public engine::Component, public IEventWindow {
public:
    static constexpr int kDayCount = GameCalendarManager::CalendarLastDay;

    engine::Ref<engine::SceneObject> _countdownGO;
    engine::Ref<engine::ui::Text> _countdownText;
    std::vector<engine::Ref<CalendarCalDayItem>> _dayItems;
    engine::Ref<engine::SceneObject> _allOpenedGO, _notAllOpenedGO;
    engine::Ref<engine::ui::Button> _unlockAllButton;
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<WindowAnimationComponent> _animation;
    std::vector<engine::Ref<engine::ui::Image>> _eventArt;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Button> _tooltipButton;
    std::vector<engine::Ref<Localizable>> _localizables;
    L10NData _countdownL10N{"christmas_event23.calendar.gift_timer", "Next gift: <color=#F8D300>{0}</color>", "UI"};
    L10NData _dayL10N{"general.day_number", "DAY {0}", "UI"};

    engine::Callback<> CloseCallback;
    engine::Callback<CalendarCalDayItem&> ItemClaimCallback;
    engine::Callback<const std::string&> PurchaseCallback;
    // Set by an opener whose hide callback must survive the next hide done for a claim.
    bool IgnoreHideClear = false;

    // The calendar it shows; the game manager's unless a test gives one. Subscribes it to the claims and the
    // purchase.
    void UseCalendar(GameCalendarManager* calendar);
    // The purchase manager whose price it shows; the game manager's unless a test gives one.
    void UseStore(IAPManager* store) { _store = store; }

    engine::Task<> SetWindow(std::shared_ptr<config::LiveGameEvent> gameEvent) override;
    void OpenWindow(std::function<void()> onHide) override;
    bool IsActive() const override;
    void SetActive(bool state);
    engine::tween::Tween AnimateHide();
    // Before a claim hides the window: the opener's callback stays only when it asked for that.
    void ClearHideCallback();
    void OnCloseButtonClicked();
    void OnUnlockAllButtonClicked();
    void OpenTutorialPopup();
    CalendarCalDayItem* GetItemView(int day) const;
    void Localize();
    void RefreshCooldownView();
    // Whether the countdown routine runs now.
    bool IsCountingDown() const { return _countdown.has_value(); }

    static void Register(engine::Registry& registry);
    static CalendarEventWindow& BuildInto(engine::SceneObject& root);
    // A window prefab must carry exactly one item per day; false (logged, naming it) otherwise.
    static bool CheckDayItems(const CalendarEventWindow& window, const std::string& assetKey);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    GameCalendarManager* Calendar();
    IAPManager* Store() const;
    std::string PremiumProductId() const;
    bool AllOpened();
    void SetupItems();
    void RefreshItems();
    void InstallPrice();
    void SetPrice(IAPManager& store);
    void StartCountdown();
    void StopCountdown();
    engine::Task<> RunCountdown(engine::CancelToken token);

    std::shared_ptr<config::LiveGameEvent> _event;
    GameCalendarManager* _calendar = nullptr;
    engine::Lifetime::Weak _calendarAlive;
    bool _calendarGiven = false;
    IAPManager* _store = nullptr;
    bool _isPremiumPurchased = false;
    bool _itemsSetUp = false;
    bool _priceHookInstalled = false;
    engine::Callback<IAPManager&>::Connection _priceHook;
    std::optional<engine::CancelSource> _countdown;
};

}  // namespace kinloom
