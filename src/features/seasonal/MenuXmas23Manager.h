#pragma once
#include <functional>
#include <string>

#include "engine/Assets.h"
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "features/seasonal/Xmas23Popup.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

class CurrencyView;
class MainMenuBannerHandler;
class GameManager;
class GameCurrencyManager;
class GameXmas23Manager;

// Loads the snowman builder's asset for the old main menu, makes the popup on first use and plays its
// entrance whenever the Christmas tab becomes active.
class MenuXmas23Manager : public engine::Component {
public:
    std::string _xmas23PopupRef = Xmas23Popup::kAssetKey;
    engine::Ref<engine::SceneObject> _popupParentTransform;
    engine::Ref<MainMenuBannerHandler> _bannerHandler;

    engine::Callback<> CloseCallback;
    engine::Callback<> RequestPlayCallback;
    // Runs on a new popup before its Initialize (the services a test or the menu hands it).
    std::function<void(Xmas23Popup&)> preparePopup;

    // Starts the load; IsInitialized once it has succeeded. A failed load is logged and keeps it false.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    void HandleMenuActiveChanged(bool activeStatus);
    // Null before the asset has loaded.
    Xmas23Popup* GetOrCreateXmas23Popup();
    Xmas23Popup* Popup() const { return _xmas23Popup.Get(); }

protected:
    void OnDestroy() override;

private:
    void OnLoaded();

    engine::AssetHandle<engine::Prefab> _xmas23PopupOpHandle;
    engine::Ref<Xmas23Popup> _xmas23Popup;
    bool _isInitialized = false;
};

// The snowman builder's button on the old home screen: the candy-cane balance and a dot while a part can be
// bought.
class Xmas23Button : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<CurrencyView> _currencyView;
    engine::Ref<engine::SceneObject> _notifGO;

    engine::Callback<> ClickedCallback;

    // The button under `parent`, hidden.
    static Xmas23Button& Build(engine::SceneObject& parent);

    // The old root's managers unless handed before.
    void SetManagers(GameXmas23Manager* xmas, GameCurrencyManager* currency, std::function<void()> feedback);
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    void RefreshNotif();
    bool IsNotifShown() const;

private:
    GameXmas23Manager* _xmas = nullptr;
    GameCurrencyManager* _currency = nullptr;
    std::function<void()> _feedback;
    bool _isInitialized = false;
};

}  // namespace kinloom
