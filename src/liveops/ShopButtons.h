#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Math.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class CoinHeaderView;
class GameManager;
class RemoteShopService;

struct ShopNotificationIconStatus {
    // Some available slot of the default store, in page and slot order, asks for the marker.
    static bool HasNotificationShopSlot();
};

// The marker on the shop's open button: shown while some available slot asks for it, checked again after each
// close of the shop; while the shop is unavailable it waits for the status to change.
class ShopNotificationIcon : public engine::Component {
public:
    engine::Ref<engine::SceneObject> _icon;

    void RefreshIconState();
    bool IsPending() const { return _pendingShopSlotAvailability; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStatusChanged();
    void WatchShopClosed();

    RemoteShopService* _remoteShopService = nullptr;
    bool _isShopAvailable = false;
    bool _pendingShopSlotAvailability = false;
    engine::Callback<>::Connection _shopClosed;
    engine::Callback<>::Connection _statusChanged;
};

// Opens the shop at "menu"; takes input only while the shop is available.
class OpenShopButton : public engine::Component {
public:
    static constexpr const char* kShopName = "main_shop";
    static constexpr const char* kPlacement = "menu";

    engine::Ref<engine::ui::Button> _button;
    void UpdateButtonStatus();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    RemoteShopService* _remoteShopService = nullptr;
    engine::Callback<>::Connection _statusChanged;
    engine::Callback<>::Connection _pressed;
};

// Closes the registered shop.
class CloseShopButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _button;

protected:
    void Start() override;

private:
    engine::Callback<>::Connection _pressed;
};

// Spins its object: degrees per second about x, y, z.
class UIRotation : public engine::Component {
public:
    engine::Vec3 _euler{};

protected:
    void Update() override;
};

// Swings its object to its rotation plus _euler and back, without end.
class UIRotationPingPong : public engine::Component {
public:
    engine::Vec3 _euler{0, 0, -30};
    float _time = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::tween::Tween _tween;
};

// The old generation's shop: its coin counter, and the scroll to the coin packs once the shop is built.
class LiveOpsShopHelper : public engine::Component {
public:
    static constexpr float kCoinsPosition = 1000;
    static constexpr float kReadyTimeout = 1;

    engine::Ref<CoinHeaderView> coinHeaderView;
    engine::Ref<engine::ui::ScrollView> scroll;
    engine::Ref<engine::SceneObject> loadingObj;
    engine::Ref<engine::CanvasGroup> contentCanvas;
    int coinFocus = 0;
    float scrollTime = 0.5f;

    // The content has at least `count` children, one of them built, and shows: no indicator, alpha above 0.9.
    bool ShopReady(int count) const;
    void FocusScrollCoins();

protected:
    void Awake() override;

private:
    void UpdateCurrency(int value);
    engine::Task<> FocusDelayScroll();

    GameManager* _gameManager = nullptr;
};

}  // namespace kinloom
