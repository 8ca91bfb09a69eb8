#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/GameItem.h"
#include "game/PaymentType.h"

namespace engine::ui {
class Image;
}

namespace kinloom {

class AnalyticFrontEnd;
class GameXmas23Manager;
class Xmas23CalButton;
class Xmas23CalClaimView;
class Xmas23CalDayItem;
class Xmas23Calendar;

// The advent calendar's owner: the button opens the window, a box opens by its day's state (free, after an
// advertisement, or every open day by one purchase), and the claim view's collect grants, marks and reports.
class Xmas23CalendarFlow : public engine::Component {
public:
    static constexpr const char* OpenPrevPlacement = "open_prev_xmas_calendar";
    static constexpr const char* DoublePlacement = "double_xmas_calendar";
    static constexpr const char* PurchaseLocation = "xmas_calendar";
    static constexpr const char* ProductId = "com.kinloom.xmas23_calendar";

    struct Services {
        std::function<bool()> isRewardedReady;
        // `onReward` once earned; `onClosed` when the advertisement ends without its reward.
        std::function<void(const std::string& placement, std::function<void()> onReward, std::function<void()> onClosed)> showRewarded;
        std::function<void()> showInfoPopup;
        // `onSuccess` only when the store reports the purchase.
        std::function<void(const std::string& productId, const std::string& location, std::function<void()> onSuccess)> buy;
        std::function<void(const GameItem& reward)> pay;
        std::function<AnalyticFrontEnd*()> analytics;
    };

    engine::Ref<Xmas23CalButton> _button;
    engine::Ref<Xmas23Calendar> _window;
    engine::Ref<Xmas23CalClaimView> _claimView;

    Xmas23CalendarFlow();
    Services& GetServices() { return _services; }
    // The old root's event manager unless handed.
    void UseManager(GameXmas23Manager* xmas) { _xmas = xmas; }
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    // The window, the gift view and the button in the running language.
    void Localize();
    void OpenWindow();
    void OnDayTapped(Xmas23CalDayItem& item);
    void OnPurchase(const std::string& productId);
    void OnCollect(int multiplier);

    // The gift the claim view shows and is yet to be collected.
    struct Pending {
        std::vector<int> days;
        GameItem gift;
        PaymentType payment = PaymentType::None;
        // A purchase is granted at its success; its collect pays only the doubled extra.
        bool granted = false;
    };
    const std::optional<Pending>& PendingGift() const { return _pending; }

    // What the calendar purchase buys: every day left marked and their gift paid at once, so the purchase is
    // kept even when the app ends before the collect. None when no day is left.
    struct Opened {
        std::vector<int> days;
        GameItem gift;
    };
    static std::optional<Opened> OpenEveryDayLeft(GameXmas23Manager& xmas, const std::function<void(const GameItem&)>& pay);

private:
    GameXmas23Manager* Xmas() const;
    void ShowClaim(Pending pending, engine::ui::Image* box);
    void OnPurchased();
    void DoCollect(int multiplier);
    void SetCollectButtons(bool on);

    Services _services;
    GameXmas23Manager* _xmas = nullptr;
    std::optional<Pending> _pending;
    bool _isCollecting = false;
    bool _isInitialized = false;
};

}  // namespace kinloom
