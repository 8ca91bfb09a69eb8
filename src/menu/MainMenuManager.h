#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"

namespace engine {
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace kinloom {

class CurrencyView;
class EnergyView;
class HomeManager;
class IMenuNavManager;
class MenuChallengeManager;
class MenuClaimRewardManager;
class MenuDailyChallengeManager;
class MenuNavButton;
class MenuShopManager;
class MenuSkinManager;
class MenuStoryManager;

// The old main menu: the tab bar and its tab managers, the header and the menu's popups. Its start-up runs
// over a few frames, opens the tab the last gameplay screen chose and sets the root's MenuReady last.
class MainMenuManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> _uiCameras;
    engine::Ref<HomeManager> _homeManager;
    engine::Ref<MenuChallengeManager> _challengeManager;
    engine::Ref<MenuStoryManager> _storyManager;
    engine::Ref<MenuShopManager> _menuShopManager;
    engine::Ref<MenuSkinManager> _menuSkinManager;
    engine::Ref<MenuDailyChallengeManager> _menuDailyChallengeManager;
    engine::Ref<MenuClaimRewardManager> _claimRewardManager;
    std::vector<engine::Ref<MenuNavButton>> _navButtons;
    engine::Ref<engine::ui::Button> _settingButton;
    engine::Ref<engine::ui::Button> _addHardCurrencyButton;
    engine::Ref<EnergyView> _energyView;
    engine::Ref<CurrencyView> _townCurrencyView;
    engine::Ref<CurrencyView> _hardCurrencyView;
    engine::Ref<engine::SceneObject> _noAdsPanel;
    engine::Ref<engine::ui::Button> _noAdsButton;

    std::string SafeGetDefNavName() const;
    MenuNavButton* GetNavButton(const std::string& navName) const;
    IMenuNavManager* GetMenuNavManager(const MenuNavButton& button) const;
    void ActivateNavButton(MenuNavButton* button);
    void OnNavButtonClicked(MenuNavButton& button);
    void OnNavButtonActiveChanged(MenuNavButton& button, bool active);
    void RefreshChallengeNavNotif();
    void RefreshStoryNavNotif();
    void RefreshDailyChallengeNavNotif();
    void OnSettingButtonClicked();
    void OnClickNoAds();
    void SetNoAdsPanel();
    void OnTownCurrencyChanged(int value);
    void OnHardCurrencyChanged(int value);
    void OnCurrEnergyChanged(int value);
    void OnGameManagerSoundFlagChanged(bool value);

    bool CanShowRaceOffer() const { return _canShowRaceOffer; }
    bool IsStartUpDone() const { return _isStartUpDone; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> StartUp();
    void InitializeManagers();
    void WireHeader();
    void OpenDefaultTab(const std::string& navName);
    void ShowOpeningTab(const std::string& navName);
    void RefreshNavNotif(const char* navName, bool hasNotif);
    engine::Task<> EnergyTick();

    bool _canShowRaceOffer = false;
    std::vector<int> _shownHomePopupIds;
    bool triggerCheck = false;
    std::unique_ptr<engine::CancelSource> popupFlowCts;
    bool _isStartUpDone = false;
};

}  // namespace kinloom
