#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "features/seasonal/Xmas23Types.h"
#include "foundation/localisation/L10NData.h"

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

class GameXmas23Manager;
class IAPManager;
class Localizable;

// One box of the advent calendar. Every tap on it is reported; its owner decides what the day's state allows.
class Xmas23CalDayItem : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _contentCanvasGroup;
    engine::Ref<engine::ui::Image> _boxImage;
    engine::Sprite _boxDefSprite;
    engine::Sprite _boxClaimableFreeSprite;
    engine::Sprite _boxClaimableAdsSprite;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Button> _iconButton;
    engine::Ref<engine::SceneObject> _frozenImage;
    engine::Ref<engine::ui::Text> _dayText;
    engine::Ref<engine::ui::Button> _claimFreeButton;
    engine::Ref<engine::ui::Button> _claimAdsButton;
    engine::Ref<engine::SceneObject> _claimedSymbolImage;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<Xmas23CalDayItem&> ClaimCallback;

    static Xmas23CalDayItem& Build(engine::SceneObject& parent, int index);

    void SetDay(int day) { _day = day; }
    int Day() const { return _day; }
    void SetDayText(const std::string& text);
    void SetViewState(Xmas23CalDayState state);
    Xmas23CalDayState ViewState() const { return _state; }
    engine::ui::Image* IconSprite() const;
    void Localize();

    // The buttons' listeners, once the fields are set.
    void Wire();

private:
    int _day = 0;
    Xmas23CalDayState _state = Xmas23CalDayState::None;
};

// The advent calendar: 25 day boxes, the countdown to the next gift and the purchase that opens every day.
// It reports taps and leaves granting to its owner; the boxes take new states only when it is shown again.
class Xmas23Calendar : public engine::Component {
public:
    static constexpr int kDayCount = 25;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _popupRectTransform;
    engine::Ref<engine::SceneObject> _cooldownGO;
    engine::Ref<engine::ui::Text> _cooldownText;
    L10NData _cooldownFormatL10N{"christmas_event23.calendar.gift_timer", "Next gift: <color=#F8D300>{0}</color>", "UI"};
    std::vector<engine::Ref<Xmas23CalDayItem>> _items;
    L10NData _itemDayL10N{"general.day_number", "DAY {0}", "UI"};
    engine::Ref<engine::SceneObject> _allOpenedGO;
    engine::Ref<engine::SceneObject> _notAllOpenedGO;
    engine::Ref<engine::ui::Button> _unlockAllButton;
    engine::Ref<engine::ui::Text> _unlockAllPriceText;
    std::string _iapProductId = "com.kinloom.xmas23_calendar";
    engine::Ref<engine::ui::Button> _closeButton;
    float _parentCanvasShowDuration = 0.3f;
    engine::Vec2 _popupFromPos{0, -150};
    engine::Vec2 _popupToPos{0, 0};
    float _popupMoveDuration = 0.7f;
    float _popupMoveEaseMult = 2;
    float _popupScaleUpDuration = 0.6f;
    float _popupScaleEaseMult = 2;
    float _hideDuration = 0.45f;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<> CloseCallback;
    engine::Callback<Xmas23CalDayItem&> ItemClaimCallback;
    engine::Callback<const std::string&> PurchaseCallback;
    bool IsShow = false;

    static constexpr const char* Key = "Xmas23Calendar";
    // The window, hidden, laid out for a 720 x 1280 screen.
    static Xmas23Calendar& Build(engine::SceneObject& parent);
    static Xmas23Calendar& BuildInto(engine::SceneObject& root);
    static void Register(engine::Registry& registry);

    // The event and the store; the old root's when unset.
    void UseManagers(GameXmas23Manager* xmas, IAPManager* store) {
        _xmas = xmas;
        _store = store;
    }
    void Initialize();
    engine::tween::Sequence AnimateShow(std::function<void()> onHide);
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();
    void ClearHideCallback() { _hideCallback = {}; }
    void Localize();
    Xmas23CalDayItem* GetItemView(int day) const;
    // The countdown line now.
    void RefreshCooldown();
    // A build with other than 25 boxes is refused with a log.
    bool HasValidItems() const;

    // The buttons' listeners, once the fields are set.
    void Wire();

protected:
    void OnDestroy() override;

private:
    GameXmas23Manager* Xmas() const;
    IAPManager* Store() const;
    void SetPrice(IAPManager& store);
    void StopTicker();
    engine::Task<> RunTicker(engine::CancelToken token);
    void RaiseHide();

    GameXmas23Manager* _xmas = nullptr;
    IAPManager* _store = nullptr;
    bool _isInitialized = false;
    bool _isItemsInitiailzed = false;
    std::function<void()> _hideCallback;
    engine::Callback<IAPManager&>::Connection _priceHook;
    std::optional<engine::CancelSource> _ticker;
    engine::tween::Sequence _tween;
};

// The advent calendar's button on the old home screen: READY with a dot, the time to the next gift, or FINISHED.
class Xmas23CalButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::SceneObject> _descGO;
    engine::Ref<engine::SceneObject> _descTimeIcon;
    engine::Ref<engine::RectTransform> _descTextTransform;
    engine::Ref<engine::ui::Text> _descText;
    engine::Vec2 _textIconSizeDelta{-28, 28};
    engine::Vec2 _textIconAnchorPos{10, 0};
    engine::Vec2 _textOnlySizeDelta{-8, 28};
    engine::Vec2 _textOnlyAnchorPos{0, 0};
    L10NData _readyL10N{"general.ready_caps", "READY", "UI"};
    L10NData _finishedL10N{"general.finished_caps", "FINISHED", "UI"};
    engine::Ref<engine::SceneObject> _notifGO;

    engine::Callback<> ClickedCallback;

    // The button under `parent`, hidden.
    static Xmas23CalButton& Build(engine::SceneObject& parent);

    // The old root's manager and button feedback unless handed before.
    void SetManagers(GameXmas23Manager* xmas, std::function<void()> feedback);
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    void RefreshView();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopTicker();
    engine::Task<> RunTicker(engine::CancelToken token);
    void SetLayout(bool withIcon);

    GameXmas23Manager* _xmas = nullptr;
    std::function<void()> _feedback;
    bool _isInitialized = false;
    std::optional<engine::CancelSource> _ticker;
};

}  // namespace kinloom
