/*
 * Ties small scene components to the remote shop and adds two rotation effects and the coin
 * counter and scroll of the older shop. The marker and the open button look the service up,
 * subscribe to its status event when enabled and disconnect when disabled, so each enabling starts
 * from a fresh read of the availability. The shop itself is fetched when a button is pressed, and
 * a press without one does nothing. The older shop's helper works apart from the service: it
 * listens to the game's currency events and scrolls only once its content is ready.
 */
#include "liveops/ShopButtons.h"

#include <cmath>

#include "app/RuntimeData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/render/Canvas.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "foundation/config/EventSchema.h"
#include "foundation/ui/ScrollerExtensions.h"
#include "foundation/ui/rewards/CoinHeaderView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "liveops/ShopWindow.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {

// The result may be null, so callers test it before use.
RemoteShopService* Service() { return LiveOpsSystem::FindIfInitialized<RemoteShopService>(); }

// fmod keeps the sign of its input, so a negative remainder is raised by a full turn: 390 gives
// 30, while -30 stays -30 and becomes 330.
float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.f);
    return wrapped < 0 ? wrapped + 360.f : wrapped;
}

}  // namespace

// --- notification marker ----------------------------------------------------------------------------------------

bool ShopNotificationIconStatus::HasNotificationShopSlot() {
    auto& config = sdk::liveops::ConfigService::Instance();
    // Without a configuration the answer is no marker, so the caller has to ask again later.
    if (!config.IsInitialized()) return false;
    for (const auto& page : config.GetDefaultStore().ActivePages)
        for (const auto& slot : page.ActiveSlots) {
            if (!slot.IsAvailable()) continue;
            // A slot of another type casts to null and cannot ask for the marker.
            auto mine = std::dynamic_pointer_cast<config::MyShopSlot>(slot.slot);
            if (mine && mine->ShowNotificationIcon) return true;
        }
    return false;
}

// Takes one of two paths: an available shop is watched for its closing, an unavailable one for its
// status. OnStatusChanged later moves the second path over to the first.
void ShopNotificationIcon::OnEnable() {
    _remoteShopService = Service();
    if (!_remoteShopService) return;
    _remoteShopService->SetShopNotificationIcon(this);
    _isShopAvailable = _remoteShopService->IsRemoteShopAvailable();
    if (_isShopAvailable) {
        WatchShopClosed();
    } else {
        _pendingShopSlotAvailability = true;
        _statusChanged = _remoteShopService->OnRemoteShopStatusChanged.Add(*this, [this] { OnStatusChanged(); });
    }
    // Runs on both paths, so the icon does not keep the state it had before it was disabled.
    RefreshIconState();
}

// Makes no connection while there is no shop object; the icon is then not refreshed on closing.
void ShopNotificationIcon::WatchShopClosed() {
    if (RemoteShop* shop = _remoteShopService ? _remoteShopService->GetRemoteShop() : nullptr)
        _shopClosed = shop->OnShopClosed.Add(*this, [this] { RefreshIconState(); });
}

void ShopNotificationIcon::OnStatusChanged() {
    if (!_pendingShopSlotAvailability || !_remoteShopService) return;
    _isShopAvailable = _remoteShopService->IsRemoteShopAvailable();
    // A status event can come with the shop still unavailable; the connection stays and the wait
    // goes on.
    if (!_isShopAvailable) return;
    // The wait ends at the first available status. From here only closings refresh the icon, until
    // the component is enabled again.
    _pendingShopSlotAvailability = false;
    _statusChanged.Disconnect();
    RefreshIconState();
    WatchShopClosed();
}

void ShopNotificationIcon::OnDisable() {
    // Another marker may have registered since; clearing without this test would remove that one
    // from the service.
    if (_remoteShopService && _remoteShopService->GetShopNotificationIcon() == this)
        _remoteShopService->SetShopNotificationIcon(nullptr);
    _shopClosed.Disconnect();
    _statusChanged.Disconnect();
    _pendingShopSlotAvailability = false;
}

void ShopNotificationIcon::RefreshIconState() {
    if (auto* icon = _icon.Get()) icon->SetActive(ShopNotificationIconStatus::HasNotificationShopSlot());
}

// --- open and close ---------------------------------------------------------------------------------------------

void OpenShopButton::Awake() { _remoteShopService = Service(); }

void OpenShopButton::OnEnable() {
    // Awake may have run before the service was initialized, so the lookup is tried again.
    if (!_remoteShopService) _remoteShopService = Service();
    if (!_remoteShopService) return;
    _statusChanged = _remoteShopService->OnRemoteShopStatusChanged.Add(*this, [this] { UpdateButtonStatus(); });
    // Sets the button at once; otherwise it would keep its old state until the next status event.
    UpdateButtonStatus();
}

void OpenShopButton::OnDisable() { _statusChanged.Disconnect(); }

void OpenShopButton::UpdateButtonStatus() {
    if (auto* button = _button.Get()) button->SetInteractable(_remoteShopService && _remoteShopService->IsRemoteShopAvailable());
}

void OpenShopButton::Start() {
    auto* button = _button.Get();
    if (!button) return;
    // Connected once in Start and not dropped in OnDisable, unlike the status connection. The shop
    // is fetched at each press, so one created after Start is found.
    _pressed = button->onClick.Add(*this, [this] {
        if (RemoteShop* shop = _remoteShopService ? _remoteShopService->GetRemoteShop() : nullptr) shop->OpenShop(kShopName, kPlacement);
    });
}

void CloseShopButton::Start() {
    auto* button = _button.Get();
    if (!button) return;
    // Nothing is captured: service and shop are both looked up at the press.
    _pressed = button->onClick.Add(*this, [] {
        RemoteShopService* service = Service();
        if (RemoteShop* shop = service ? service->GetRemoteShop() : nullptr) shop->CloseShop();
    });
}

// --- rotation effects -------------------------------------------------------------------------------------------

void UIRotation::Update() {
    // Scaling by the frame time makes the speed independent of the frame rate: 90 degrees per
    // second over a 0.02 second frame turns 1.8 degrees.
    const float dt = static_cast<float>(GetEngine().GetTime().DeltaTime());
    engine::Transform& t = GetTransform();
    const engine::Vec3 e = t.GetLocalEulerAngles();
    t.SetLocalEulerAngles({e.x + _euler.x * dt, e.y + _euler.y * dt, e.z + _euler.z * dt});
}

void UIRotationPingPong::OnEnable() {
    engine::Transform& t = GetTransform();
    const engine::Vec3 e = t.GetLocalEulerAngles();
    const engine::Vec3 from{Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
    // Only the start is wrapped. The end may leave the 0 to 360 range, which keeps the direction
    // and length of the swing: 350 plus 30 runs up to 380 instead of back to 20.
    const engine::Vec3 to{from.x + _euler.x, from.y + _euler.y, from.z + _euler.z};
    // The tween's callback holds a Ref and tests it on every step, since the transform may be gone
    // by then.
    engine::Ref<engine::Transform> target(&t);
    _tween = engine::tween::Value<engine::Vec3>(*this, from, to, _time, [target](engine::Vec3 v) {
                 if (auto* tr = target.Get()) tr->SetLocalEulerAngles(v);
             })
                 .SetEase(engine::tween::Ease::InOutSine)
                 .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

// The loop count of -1 has no end of its own, so the swing has to be stopped here.
void UIRotationPingPong::OnDisable() { _tween.Kill(); }

// --- the old generation's shop ----------------------------------------------------------------------------------

void LiveOpsShopHelper::Awake() {
    // With the redesign nothing is connected and _gameManager stays null.
    if (RuntimeData::Redesign()) return;
    _gameManager = GameManager::Instance();
    GameCurrencyManager* currency = _gameManager ? _gameManager->CurrencyManager() : nullptr;
    if (!currency) return;
    // The first amount is set without animation; later ones go through UpdateCurrency and count up
    // or down.
    if (auto* header = coinHeaderView.Get()) header->ImmediateValue(currency->HardCurrency());
    currency->HardCurrencyChangedCallback.Add(*this, [this](int value) { UpdateCurrency(value); });
    currency->UpdateCurrencyCallback.Add(*this, [this](GameItemType type, int amount) {
        // This event reports other item types too, and their amounts must not reach the coin
        // counter.
        if (type == GameItemType::Coin) UpdateCurrency(amount);
    });
    _gameManager->FocusCoins.Add(*this, [this] { FocusScrollCoins(); });
}

void LiveOpsShopHelper::UpdateCurrency(int value) {
    GameCurrencyManager* currency = _gameManager ? _gameManager->CurrencyManager() : nullptr;
    // While the currency manager holds coin updates back, the value is dropped here, not stored
    // for later.
    if (currency && currency->DontUpdateCurrency(GameItemType::Coin)) return;
    if (auto* header = coinHeaderView.Get()) header->AnimateValue(value);
}

bool LiveOpsShopHelper::ShopReady(int count) const {
    return ShopWindow::IsContentReady(scroll.Get(), loadingObj.Get(), contentCanvas.Get(), count);
}

void LiveOpsShopHelper::FocusScrollCoins() { FocusDelayScroll().Forget(); }

engine::Task<> LiveOpsShopHelper::FocusDelayScroll() {
    co_await engine::NextFrame();
    // coinFocus is an index, so the content needs one child more than its value: index 3 needs 4
    // children. On a timeout the scroll is given up.
    const bool ready = co_await engine::WaitUntil([this] { return ShopReady(coinFocus + 1); }, kReadyTimeout);
    if (!ready) co_return;
    // Resolved only after the waits, as the view may have gone in the meantime.
    engine::ui::ScrollView* view = scroll.Get();
    if (!view) co_return;
    ScrollerExtensions::ScrollTo(*view, kCoinsPosition, scrollTime).Forget();
}

}  // namespace kinloom
