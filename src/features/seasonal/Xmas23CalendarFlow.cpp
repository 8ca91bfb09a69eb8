/*
 * Carries one gift at a time from a tapped box or a purchase to the claim view, and from there to
 * the payout. ShowClaim stores the gift in _pending; DoCollect takes it out, settles it and
 * reports it. While _pending is set, day taps are ignored. A tapped day is marked and paid at its
 * collect, a purchase already at its success. The store and the advertisements answer later, so
 * their callbacks test that the component is still alive before they touch it.
 */
#include "features/seasonal/Xmas23CalendarFlow.h"

#include <algorithm>

#include "analytics/AnalyticFrontEnd.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "features/seasonal/Xmas23CalClaimView.h"
#include "features/seasonal/Xmas23Calendar.h"
#include "game/GameManager.h"
#include "game/RootServices.h"
#include "foundation/localisation/Localizer.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Xmas23";
GameManager* Root() { return GameManager::Current(); }
}  // namespace

Xmas23CalendarFlow::Xmas23CalendarFlow() {
    _services.isRewardedReady = &RootServices::IsRewardedReady;
    _services.showRewarded = &RootServices::ShowRewarded;
    _services.showInfoPopup = &RootServices::ShowInfoPopup;
    _services.buy = &RootServices::Buy;
    _services.pay = &RootServices::Pay;
    _services.analytics = &RootServices::Analytics;
}

// Looked up at each call rather than cached. A handed manager wins over the game's own, and the
// result is null when there is no current game, so test it before use.
GameXmas23Manager* Xmas23CalendarFlow::Xmas() const {
    if (_xmas) return _xmas;
    GameManager* gm = Root();
    return gm ? gm->Xmas23Manager() : nullptr;
}

void Xmas23CalendarFlow::Initialize() {
    // A second run would add the listeners again, and one tap would then run its handler twice.
    if (_isInitialized) return;
    _isInitialized = true;
    if (auto* button = _button.Get()) button->ClickedCallback.Add(*this, [this] { OpenWindow(); });
    if (auto* window = _window.Get()) {
        window->UseManagers(Xmas(), nullptr);
        window->Initialize();
        window->ItemClaimCallback.Add(*this, [this](Xmas23CalDayItem& item) { OnDayTapped(item); });
        window->PurchaseCallback.Add(*this, [this](const std::string& productId) { OnPurchase(productId); });
    }
    if (auto* view = _claimView.Get()) view->CollectCallback.Add(*this, [this](const GameItem&, int multiplier) { OnCollect(multiplier); });
    if (GameManager* gm = Root(); gm && gm->Localizer())
        gm->Localizer()->ActiveLanguageChangedCallback.Add(*this, [this](Language) { Localize(); });
    Localize();
}

void Xmas23CalendarFlow::Localize() {
    if (auto* window = _window.Get()) window->Localize();
    if (auto* view = _claimView.Get()) view->Localize();
    if (auto* button = _button.Get(); button && button->IsInitialized()) button->RefreshView();
}

void Xmas23CalendarFlow::OpenWindow() {
    Xmas23Calendar* window = _window.Get();
    if (!window || window->IsShow) return;
    // The claim view brings the window back itself when it hides, through the callback ShowClaim
    // gives it, so the window must not open over it.
    if (auto* view = _claimView.Get(); view && view->IsShow) return;
    window->GetSceneObject().SetActive(true);
    window->AnimateShow({});
}

void Xmas23CalendarFlow::OnDayTapped(Xmas23CalDayItem& item) {
    GameXmas23Manager* xmas = Xmas();
    if (!xmas || _pending) return;
    const int day = item.Day();
    // The advertisement's callback runs after this method has returned, so it keeps a Ref it can
    // test and a copy of the day, not the reference to the item.
    engine::Ref<Xmas23CalDayItem> box(&item);
    switch (xmas->GetCalendarDayState(day)) {
        case Xmas23CalDayState::ClaimableFree:
            ShowClaim({{day}, xmas->GetCalendarReward(day), PaymentType::None, false}, item.IconSprite());
            return;
        case Xmas23CalDayState::ClaimableAds: {
            if (!_services.isRewardedReady || !_services.isRewardedReady()) {
                if (_services.showInfoPopup) _services.showInfoPopup();
                return;
            }
            auto alive = GetLifetime().GetWeak();
            _services.showRewarded(OpenPrevPlacement, [this, alive, day, box] {
                // The checks made at the tap are repeated, because a gift may have become pending
                // or the day's state may have changed while the advertisement ran. An
                // advertisement closed early needs no handler here: nothing has been stored yet.
                if (!alive.Alive() || _pending) return;
                GameXmas23Manager* x = Xmas();
                // Opened meanwhile (a purchase, another device's save): nothing more to show.
                if (!x || x->GetCalendarDayState(day) != Xmas23CalDayState::ClaimableAds) return;
                ShowClaim({{day}, x->GetCalendarReward(day), PaymentType::Ads, false}, box ? box->IconSprite() : nullptr);
            }, {});
            return;
        }
        default: return;
    }
}

void Xmas23CalendarFlow::OnPurchase(const std::string& productId) {
    if (!_services.buy) return;
    auto alive = GetLifetime().GetWeak();
    _services.buy(productId, PurchaseLocation, [this, alive] {
        if (alive.Alive()) OnPurchased();
    });
}

std::optional<Xmas23CalendarFlow::Opened> Xmas23CalendarFlow::OpenEveryDayLeft(GameXmas23Manager& xmas,
                                                                              const std::function<void(const GameItem&)>& pay) {
    std::vector<int> days = xmas.GetUnclaimedCalendarDays();
    if (days.empty()) {
        engine::Log::Warning(kTag, "the calendar purchase found no day left to open");
        return std::nullopt;
    }
    GameItem gift = xmas.GetCalendarReward(days);
    // Marked before paying, the same order DoCollect keeps for a single day.
    xmas.MarkCalendarDaysClaimed(days);
    if (pay) pay(gift);
    return Opened{std::move(days), std::move(gift)};
}

void Xmas23CalendarFlow::OnPurchased() {
    GameXmas23Manager* xmas = Xmas();
    if (!xmas) return;
    std::optional<Opened> opened = OpenEveryDayLeft(*xmas, _services.pay);
    if (!opened) return;
    // The box is looked up before the days are moved into the pending gift below. back() has an
    // element to return, since an empty list gives nullopt.
    Xmas23CalDayItem* last = _window ? _window->GetItemView(opened->days.back()) : nullptr;
    ShowClaim({std::move(opened->days), std::move(opened->gift), PaymentType::RealCurrency, true}, last ? last->IconSprite() : nullptr);
}

void Xmas23CalendarFlow::ShowClaim(Pending pending, engine::ui::Image* box) {
    _pending = std::move(pending);
    // Cleared for each new gift. A successful collect leaves it set, so without this the next
    // gift's collect would be ignored.
    _isCollecting = false;
    if (auto* window = _window.Get()) {
        // Drops the callback of the window's earlier show, so that hiding the window to make room
        // for the gift does not run it.
        window->ClearHideCallback();
        window->AnimateHide();
    }
    Xmas23CalClaimView* view = _claimView.Get();
    if (!view) return;
    view->GetSceneObject().SetActive(true);
    auto alive = GetLifetime().GetWeak();
    // The view gets the stored gift, so what it shows is what DoCollect will settle. When it
    // hides, the calendar window returns.
    view->AnimateShow(_pending->days, _pending->gift, box, [this, alive] {
        if (!alive.Alive()) return;
        if (auto* window = _window.Get()) window->AnimateShow({});
    });
}

void Xmas23CalendarFlow::SetCollectButtons(bool on) {
    if (auto* view = _claimView.Get()) view->SetCollectButtonsInteractable(on);
}

void Xmas23CalendarFlow::OnCollect(int multiplier) {
    // Off at the first press, so a second press cannot pay the gift again.
    if (!_pending || _isCollecting) return;
    _isCollecting = true;
    SetCollectButtons(false);
    if (multiplier <= 1) {
        DoCollect(1);
        return;
    }
    if (!_services.isRewardedReady || !_services.isRewardedReady()) {
        if (_services.showInfoPopup) _services.showInfoPopup();
        // Nothing was paid, so both the flag and the buttons go back and the player can still take
        // the plain gift or try again.
        _isCollecting = false;
        SetCollectButtons(true);
        return;
    }
    auto alive = GetLifetime().GetWeak();
    _services.showRewarded(
        DoublePlacement,
        [this, alive, multiplier] {
            if (alive.Alive()) DoCollect(multiplier);
        },
        [this, alive] {
            if (!alive.Alive()) return;
            // The advertisement ended without its reward. The gift is still pending, so collecting
            // is allowed again.
            _isCollecting = false;
            SetCollectButtons(true);
        });
}

void Xmas23CalendarFlow::DoCollect(int multiplier) {
    if (!_pending) return;
    // Moved out and cleared before anything is paid, so a repeated call stops at the check above
    // and the boxes accept taps again.
    Pending p = std::move(*_pending);
    _pending.reset();
    GameXmas23Manager* xmas = Xmas();
    // Multiply changes the item it is called on, so it works on a copy and p.gift stays the single
    // gift that the purchase branch needs.
    GameItem granted = GameItem::CopyOf(p.gift);
    granted.Multiply(multiplier);
    // With a multiplier of 2, a purchase pays one more share here on top of the one from
    // OpenEveryDayLeft, while a tapped day pays both shares at once. With 1, a purchase pays
    // nothing more.
    if (p.granted) {
        // The purchase paid the gift once already; only the doubled collect's extra is left.
        if (multiplier > 1 && _services.pay) _services.pay(GameItem::CopyOf(p.gift).Multiply(multiplier - 1));
    } else {
        // A day claimed meanwhile is not paid again.
        if (xmas) std::erase_if(p.days, [xmas](int day) { return xmas->GetCalendarDayState(day) == Xmas23CalDayState::Claimed; });
        // A gift not yet granted holds a single day, so the filter leaves either all of it or
        // nothing, and the amount never needs to be worked out again.
        if (p.days.empty()) {
            engine::Log::Warning(kTag, "a collect of days already claimed pays nothing");
            if (auto* view = _claimView.Get()) view->AnimateHide();
            return;
        }
        // Marked before the payout saves, so no save holds the payment without the claim.
        if (xmas) xmas->MarkCalendarDaysClaimed(p.days);
        if (_services.pay) _services.pay(granted);
    }
    // Reports the full multiplied gift, also for a purchase, where this collect paid only the
    // extra share.
    if (AnalyticFrontEnd* analytics = _services.analytics ? _services.analytics() : nullptr)
        analytics->CollectXmasCalendarGift(p.days, p.payment, granted, multiplier > 1);
    if (auto* view = _claimView.Get()) view->AnimateClaimAndHide(multiplier);
}

}  // namespace kinloom
