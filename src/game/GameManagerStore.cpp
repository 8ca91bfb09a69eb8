// The game manager's purchase and cloud-save flows. Every reply they wait for behind the loading view is
// bounded: one that does not come hides the view and counts as a failure.
#include "analytics/AnalyticManager.h"
#include "app/FullLoadingView.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/task/Awaitables.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "features/challenges/PendingDailyPass.h"
#include "features/events/GameCalendarManager.h"
#include "features/seasonal/Xmas23CalendarFlow.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "features/stories_skins_shop/PurchaseFailView.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItem.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "game/RootServices.h"
#include "game/progress/GameProgressManager.h"
#include "liveops/GameInventoryManager.h"
#include "liveops/GameRewardManager.h"
#include "liveops/InventoryService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/PurchaseService.h"
#include "liveops/RewardService.h"
#include "menu/PlatformLoginButton.h"
#include "menu/SettingPopup.h"
#include "platform/CloudSyncConflictPopup.h"
#include "platform/CloudSyncResultPopup.h"
#include "platform/GameCloudSaveManager.h"
#include "platform/IAPManager.h"
#include "platform/IdleAdService.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
constexpr const char* kTag = "GameManager";
// The key under which the idle ads are paused and resumed during cloud flows. Both calls have to
// use the same one.
constexpr const char* kPlatformLogin = "PlatformLogin";

// A direct purchase's failure comes twice, through its own callback and the store's failure event: one
// failure, one view. A view already up only takes the truer message.
void ShowPurchaseFail(GameManager& root) {
    PurchaseFailView* view = root.PurchaseFailView();
    if (!view) return;
    const kinloom::IAPManager* iap = root.IAPManager();
    // Without an IAP manager the failure counts as not charged.
    const bool kept = iap && iap->LastFailureKeptForDelivery();
    const PurchaseFailView::Outcome outcome = kept ? PurchaseFailView::Outcome::Kept : PurchaseFailView::Outcome::NotCharged;
    // If the first report says NotCharged and the second says Kept, the open view switches to
    // Kept. The other way round it stays on Kept, because a weaker report never overwrites it.
    if (!view->IsShown()) view->AnimateShow(outcome);
    else if (kept) view->SetOutcome(outcome);
}
}  // namespace

// --- seams ------------------------------------------------------------------------------------------------

void GameManager::WirePurchaseStore() {
    if (_iapManager) _iapManager->InitializedCallback.Add(*this, [this](kinloom::IAPManager& iap) { OnIAPInitialized(iap); });
}

void GameManager::WireLiveOpsAdapters() {
    // Without live ops nothing is wired and _rewardAdapter stays null, which OnIAPBuySuccess
    // checks before granting through it.
    LiveOpsSystem* system = LiveOpsSystem::IfInitialized();
    if (!system) return;
    if (_iapManager) system->Find<PurchaseService>().Initialize(*_iapManager);
    if (_inventoryManager) {
        // Prices are checked and charged through it, so the shop needs it as much as the reward adapter.
        system->Find<InventoryService>().Initialize(*_inventoryManager);
        // The game manager owns the adapter; the reward service gets a reference to it, and bought
        // items are granted through it too.
        _rewardAdapter = std::make_unique<GameRewardManager>(*_inventoryManager, *this);
        system->Find<RewardService>().Initialize(*_rewardAdapter);
    }
}

void GameManager::WireCloudLoginButton() {
    auto* popup = SettingPopup();
    auto* button = popup ? popup->PlatformLoginButton() : nullptr;
    if (!button || !_cloudSaveManager) return;
    // The button is looked up again at each change instead of being captured, so a popup that has
    // gone is skipped.
    _cloudSaveManager->IsLoggedInChangedCallback.Add(*this, [this](bool loggedIn) {
        if (auto* p = SettingPopup())
            if (auto* b = p->PlatformLoginButton()) b->SetLoggedInView(loggedIn);
    });
    // The callback reports only later changes, so the state at wiring time is set by hand.
    button->SetLoggedInView(_cloudSaveManager->IsLoggedIn());
}

// --- bounded replies ---------------------------------------------------------------------------------------

engine::Task<> GameManager::AfterUnscaled(double seconds, std::function<void()> then) {
    // Unscaled time keeps running when the game's time scale is 0, so a paused game cannot hold up
    // the follow-up step.
    co_await engine::Delay(seconds, engine::TimeKind::Unscaled);
    if (then) then();
}

// Starts a bounded wait. Each wait takes a new ticket, and its timer carries that number. Call it
// before sending the request: if the answer came first, this would mark a reply as pending that
// has already arrived, and the timer would later report a failure.
void GameManager::AwaitReply(Reply kind) {
    _pendingReply = kind;
    const int ticket = ++_replyTicket;
    BoundReply(ticket, _cloudReplyBound).Forget();
}

// The timer is not stopped; it finds nothing pending when it ends and does nothing. The ticket
// need not change here.
void GameManager::ReplyArrived() { _pendingReply = Reply::None; }

engine::Task<> GameManager::BoundReply(int ticket, double seconds) {
    co_await engine::Delay(seconds, engine::TimeKind::Unscaled);
    // Two cases end quietly: the reply came, or a newer wait has begun. If wait 1 is answered and
    // wait 2 starts before timer 1 runs out, timer 1 sees a pending reply but its ticket 1 differs
    // from 2, so it leaves the newer wait alone.
    if (ticket != _replyTicket || _pendingReply == Reply::None) co_return;
    _pendingReply = Reply::None;
    engine::Log::Error(kTag, "The cloud save did not answer; it counts as failed");
    // From here on it goes like a failed sync: view hidden, ads resumed, result popup shown. The
    // request itself is not cancelled.
    HideLoading();
    ResumeIdleAd();
    if (auto* p = CloudSyncResultPopup()) p->AnimateShow(false);
}

void GameManager::PauseIdleAd() {
    if (_idleAdService) _idleAdService->SetPause(true, kPlatformLogin).Forget();
}

void GameManager::ResumeIdleAd() {
    if (_idleAdService) _idleAdService->SetPause(false, kPlatformLogin).Forget();
}

// --- real-money purchases ----------------------------------------------------------------------------------

void GameManager::InitiateIAPBuy(const std::string& itemId, const std::string& location, std::function<void()> onBuySuccessHide) {
    // Shown before anything else, because both outcomes, OnIAPBuySuccess and OnIAPBuyFail, hide it
    // again.
    ShowLoading();
    if (!_iapManager) {
        // No store is treated as an ordinary failure without a product, so the player still gets
        // the fail view and analytics the event.
        OnIAPBuyFail(nullptr, location);
        return;
    }
    // The callbacks outlive this call, so the location and the hide action are held by value. The
    // last one lets the IAP manager ask whether the catalogue knows a product.
    _iapManager->InitiatePurchase(
        itemId, location,
        [this, location, onHide = std::move(onBuySuccessHide)](const sdk::store::Product* product) { OnIAPBuySuccess(product, location, onHide); },
        [this, location](const sdk::store::Product* product) { OnIAPBuyFail(product, location); },
        [this](const sdk::store::Product& product) { return CanGrant(product); });
}

// True also means that the shop manager exists, and OnIAPBuySuccess depends on that.
bool GameManager::CanGrant(const sdk::store::Product& product) {
    if (_shopManager && _shopManager->GetShopItemById(product.definition.id)) return true;
    engine::Log::Error(kTag, "A purchase of " + product.definition.id + ", which the shop catalogue lacks, grants nothing");
    return false;
}

void GameManager::StartPurchase(const sdk::store::Product*) { ShowLoading(); }

// The store's own failure event. It sends no analytics, as OnIAPBuyFail does that, so a direct
// purchase that fails both ways is reported once.
void GameManager::PurchaseFail(sdk::store::PurchaseFailureReason) {
    HideLoading();
    ShowPurchaseFail(*this);
}

void GameManager::OnIAPBuySuccess(const sdk::store::Product* product, const std::string& location, std::function<void()> onHide) {
    // CanGrant comes first in the condition, so the shop manager is used only once it is known to
    // be there. A missing product or one not in the catalogue takes the failure path, even though
    // the store reported success.
    ShopItemData* item = product && CanGrant(*product) ? _shopManager->GetShopItemById(product->definition.id) : nullptr;
    if (!item) {
        OnIAPBuyFail(product, location);
        return;
    }
    HideLoading();
    GameItem reward = GameItem::CopyOf(item->FinalReward());
    // A copied bag drops the Easter premium, which only the catalogue item names.
    reward.SetEaster24Event(item->_reward.Easter24Event());
    // onHide is used by one branch only: moved into the adapter here, or called at once in the
    // other, where no success view would trigger it.
    if (!reward.IsEmpty() && _rewardAdapter) {
        _rewardAdapter->GrantReward(reward, std::move(onHide));
    } else {
        // The Easter premium alone shows no success view: the hunt's own window tells of it.
        if (reward.Easter24Event() > 0 && _shopManager) _shopManager->ProcessReward(reward, true);
        if (onHide) onHide();
    }
    const auto& p = *product;
    const float price = static_cast<float>(p.metadata.localizedPrice);
    if (_analyticManager)
        _analyticManager->Send([&](BaseAnalyticClient& c) {
            c.IAPPurchase(p.metadata.localizedTitle, location, p.definition.storeSpecificId, p.metadata.isoCurrencyCode, price,
                          p.transactionID, reward);
        });
    // Live ops is told the catalogue id, while analytics above gets the store-specific one.
    if (LiveOpsSystem* system = LiveOpsSystem::IfInitialized())
        system->Find<PurchaseService>().TrackExternalPurchase(p.definition.id, p.metadata.isoCurrencyCode, price);
}

// The product may be null, as when there is no store; title and store id are then sent empty.
void GameManager::OnIAPBuyFail(const sdk::store::Product* product, const std::string& location) {
    HideLoading();
    ShowPurchaseFail(*this);
    const std::string title = product ? product->metadata.localizedTitle : std::string();
    const std::string storeId = product ? product->definition.storeSpecificId : std::string();
    if (_analyticManager) _analyticManager->Send([&](BaseAnalyticClient& c) { c.IAPFail(title, location, storeId); });
}

void GameManager::OnIAPInitialized(kinloom::IAPManager& iap) {
    // The price is known only once the store is initialised, so the popup's price text is filled
    // in here.
    if (auto* p = DailyChallengePassPopup()) p->SetPriceText(iap.GetProductPrice(p->_iapPassId));
    // Before the store delivers what it holds: a pass bought before a restart keeps its month.
    if (_shopManager) PendingDailyPass::BindTo(*_shopManager);
    SetLiveOpsProfileFacts();
}

// Three answers: no value means the product belongs to neither calendar and is left to the shop;
// true means its days were opened; false means it is a calendar's product but there was nothing to
// open.
std::optional<bool> GameManager::PayRestoredByItsFeature(const std::string& productId) {
    if (_calendarEventManager && _calendarEventManager->IsPremiumProduct(productId)) return _calendarEventManager->GrantPremium();
    if (_xmas23Manager && productId == Xmas23CalendarFlow::ProductId)
        return Xmas23CalendarFlow::OpenEveryDayLeft(*_xmas23Manager, &RootServices::Pay).has_value();
    return std::nullopt;
}

void GameManager::OnIAPManagerRestore(const sdk::store::Product& product) {
    if (!_shopManager || !_iapManager) return;
    // A calendar's purchase opens its days, which its shop entry cannot hold; one that found nothing to open
    // stays unconfirmed rather than take the payment for nothing.
    if (const std::optional<bool> paid = PayRestoredByItsFeature(product.definition.id)) {
        if (!*paid) engine::Log::Error(kTag, "The restored " + product.definition.id + " found no calendar to open");
        // Reported for both results, and the method returns either way, so a calendar product
        // never reaches the shop's restore below.
        IAPManager::ReportRestoreKnown(*paid);
        return;
    }
    const auto type = _iapManager->GetProductType(product.definition.id);
    // A product whose type the IAP manager cannot tell is handled as a consumable.
    _shopManager->ProcessRestorePurchasePurchase(product.definition.id, type.value_or(ProductType::Consumable));
}

void GameManager::OnSettingRestorePurchase() {
    if (auto* p = SettingPopup()) p->SetRestoreButtonRestoring();
    if (!_iapManager) {
        // Answered at once, or the button would stay in its restoring state.
        HandleIAPRestore(false, "Not initialized yet");
        return;
    }
    _iapManager->RestorePurchase([this](bool isSuccess, const std::string& message) { HandleIAPRestore(isSuccess, message); });
}

// The message is not shown; the button only tells success from failure. A popup that is gone by
// then is skipped.
void GameManager::HandleIAPRestore(bool isSuccess, const std::string&) {
    auto* p = SettingPopup();
    if (!p) return;
    if (isSuccess) p->SetRestoreButtonRestoreSuccess();
    else p->SetRestoreButtonRestoreFail();
}

void GameManager::OnDailyChallengePassBuyClicked() {
    auto* popup = DailyChallengePassPopup();
    if (!popup) return;
    const std::string itemId = popup->_iapPassId;
    if (_shopManager) {
        if (ShopItemData* item = _shopManager->GetShopItemById(itemId)) {
            // The shop entry does not know which month the player picked, so it is written into
            // the item's final reward before the purchase starts. OnIAPBuySuccess reads that
            // reward when the payment comes through.
            GameItem reward = GameItem::CopyOf(item->FinalReward());
            reward.SetDailyChallengePass(DateTimeExtension::ToMonthYear(popup->DateTime));
            _shopManager->OverrideItemFinalReward(itemId, reward);
        }
    }
    // Notes the month apart from the in-memory reward, for a purchase delivered only after a
    // restart. It must come before the buy; OnIAPInitialized binds the note to the shop.
    PendingDailyPass::Begin(itemId, popup->DateTime);
    // The purchase can end long after this click, so the popup is held by a Ref that is checked
    // before hiding, not by a raw pointer.
    engine::Ref<kinloom::DailyChallengePassPopup> held(popup);
    InitiateIAPBuy(itemId, "daily_challenge_pass_offer", [held] {
        if (auto* p = held.Get()) p->AnimateHide();
    });
}

tw::Sequence GameManager::AnimateShowDailyChallengePass(const engine::DateTime& dateTime, std::function<void()> onHide) {
    auto* p = DailyChallengePassPopup();
    // Without the popup the sequence is empty and onHide is not called.
    if (!p) return tw::MakeSequence(*this);
    const bool hasLevelIntAd = _dailyChallengeManager && _dailyChallengeManager->HasLevelIntAd();
    return p->AnimateShow(dateTime, hasLevelIntAd, std::move(onHide));
}

// --- cloud save -------------------------------------------------------------------------------------------

void GameManager::OnSettingPlatformLoginClicked() {
    if (!_cloudSaveManager) return;
    ShowLoading();
    PauseIdleAd();
    if (_cloudSaveManager->IsLoggedIn()) {
        _cloudSaveManager->Logout();
        // Logging out waits for no reply, so no bounded wait is started; the loading view simply
        // stays for half a second.
        AfterUnscaled(0.5, [this] {
            HideLoading();
            ResumeIdleAd();
        }).Forget();
        return;
    }
    AwaitReply(Reply::Cloud);
    _cloudSaveManager->Login();
}

void GameManager::OnCloudSaveLoginCompleted(bool isSuccess) {
    if (!_cloudSaveManager) return;
    // Only a success while the manager does not yet count as logged in goes on to sync.
    if (isSuccess && _cloudSaveManager->IsLoggedIn()) return;  // the silent sign-in at start
    if (!isSuccess) {
        ReplyArrived();
        HideLoading();
        ResumeIdleAd();
        return;
    }
    // The login has answered, so its wait ends before the pause. Otherwise its timer could run out
    // during these 4 seconds and report a failure. The loading view stays up, and the sync gets a
    // wait of its own.
    ReplyArrived();
    AfterUnscaled(4, [this] {
        AwaitReply(Reply::Cloud);
        if (_cloudSaveManager) _cloudSaveManager->Sync();
    }).Forget();
}

void GameManager::OnCloudSaveSyncConflict(const CloudSaveSnapshot& current, const CloudSaveSnapshot& remote) {
    // A conflict is an answer too. The loading view has to go, since the player must now choose.
    ReplyArrived();
    HideLoading();
    ResumeIdleAd();
    if (auto* p = CloudSyncConflictPopup()) p->AnimateShow(current, remote);
}

void GameManager::OnCloudSyncConflictChoose(const std::optional<CloudSaveSnapshot>& snapshot) {
    auto* popup = CloudSyncConflictPopup();
    // No snapshot means the popup was closed without a choice, so nothing is synced.
    if (!snapshot) {
        if (popup) popup->AnimateHide();
        return;
    }
    tw::Sequence s = tw::MakeSequence(*this);
    if (auto* v = LoadingView()) s.Append(v->AnimateShow());
    if (popup) s.Join(popup->AnimateHide());
    s.AppendInterval(0.3f);
    // The choice is copied, as the parameter's reference may be gone when the callback runs. The
    // wait starts here, so the animations do not use up its time.
    s.AppendCallback(*this, [this, choice = *snapshot] {
        AwaitReply(Reply::Cloud);
        if (_cloudSaveManager) _cloudSaveManager->SyncSnapshot(choice);
    });
}

void GameManager::OnCloudSaveSyncCompleted(bool isSuccess, const std::string& errorMessage, bool isNeedRestart) {
    ReplyArrived();
    HideLoading();
    ResumeIdleAd();
    if (!errorMessage.empty()) engine::Log::Error(errorMessage);
    if (isSuccess && _cloudSaveManager) _cloudSaveManager->SetIsCloudSaveLoggedIn(true);
    // A success that needs no restart stays silent. The result popup appears for a failure, or for
    // a success that needs a restart.
    if (isSuccess && !isNeedRestart) return;
    if (auto* p = CloudSyncResultPopup()) p->AnimateShow(isSuccess);
}

void GameManager::OnCloudSyncResultResync() {
    tw::Sequence s = tw::MakeSequence(*this);
    if (auto* v = LoadingView()) s.Append(v->AnimateShow());
    if (auto* p = CloudSyncResultPopup()) s.Join(p->AnimateHide());
    s.AppendInterval(0.3f);
    s.AppendCallback(*this, [this] {
        // As with a conflict choice, the bounded wait begins only after the animations and just
        // before the request.
        AwaitReply(Reply::Cloud);
        if (_cloudSaveManager) _cloudSaveManager->Login();
    });
}

// Does nothing for a player who is not logged in, so callers need not check first.
void GameManager::CheckToSaveCloudProgress() {
    if (_cloudSaveManager && _cloudSaveManager->IsLoggedIn()) _cloudSaveManager->SaveUnlessCloudAhead();
}

}  // namespace kinloom
