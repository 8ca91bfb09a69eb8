#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "game/GameplayMode.h"

namespace engine {
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace kinloom {

class CurrencyView;
class DailyChallengeOfferPopup;
class DailyRewardPopup;
class GameItem;
class MainMenuBannerHandler;
class RaceCooldownPopup;
class RaceOfferPopup;
class RaceProgressPopup;
class RaceResultPopup;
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
class ShopTLOPopup;
struct EventStateData;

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
    engine::Ref<MainMenuBannerHandler> _bannerHandler;
    engine::Ref<DailyRewardPopup> _dailyRewardPopup;
    engine::Ref<RaceOfferPopup> _raceOfferPopup;
    engine::Ref<RaceProgressPopup> _raceProgressPopup;
    engine::Ref<RaceResultPopup> _raceResultPopup;
    engine::Ref<RaceCooldownPopup> _raceCooldownPopup;
    engine::Ref<DailyChallengeOfferPopup> _dailyChallengeOfferPopup;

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

    // The home popup queue: at most one popup per pass; the one started brings the queue back when it closes.
    void OnHomeActiveStatusChanged(bool active);
    void CheckToShowHomePopups();
    void TriggerCheckHomePopups();
    bool IsAnyHomePopupsShown() const;
    bool CheckToShowSessionStart();
    bool CheckToShowSessionStartNoAds();
    bool CheckReturnFromLevelHome();
    bool ShowCalendarEventPopup();
    bool CheckToShowDailyReward();
    bool CheckToShowRaceOffer();
    bool CheckToShowRaceResult();
    bool CheckToShowDailyChallengeOffer();
    bool CheckToShowEventCurrencyAddAnimation();
    static std::string GetFromGamePlayPlacement(GameplayMode mode);
    bool TryShowComingFromLevel(GameplayMode mode, std::function<void()> callback);
    // Records a due no-ads reminder (saved) and says whether one was due.
    bool WillRemindNoAds();
    const std::vector<int>& ShownHomePopupIds() const { return _shownHomePopupIds; }

    // The flows behind the menu's popups.
    void OnDailyRewardPopupCollect(int dayIndex, const GameItem& reward, int multiplier);
    void CollectDailyReward(int dayIndex, const GameItem& reward, int multiplier);
    void OnRaceButtonClicked();
    void OnHomeTimerRaceFinished();
    void OnRaceOfferShow();
    void OnRaceOfferJoinClicked();
    void OnRaceCooldownSkipClicked();
    void JoinRace();
    void ShowRaceResult(std::function<void()> onHide);
    void SkipRaceCooldown();
    void OnDailyChallengeOfferPopupPlayClicked();
    void OnStoryActiveStatusChanged(bool active);
    void OnDailyChallengeActiveStatusChanged(bool active);
    // The time-limited offer popup's buy and close; no control of it is bound to them here.
    void OnShopTLOPopupBuy(ShopTLOPopup& popup);
    void OnShopTLOPopupClose();

    // The calendar event's flows and the event currency's fly-in, started without waiting.
    engine::Task<> OpenCalendarFlow(EventStateData eventState);
    engine::Task<> CalendarWelcomeFlow();
    engine::Task<> EventCurrencyAddSequence();
    bool IsEventCurrencyFlyInRunning() const { return _eventCurrencyFlyInRunning; }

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
    void WireHomeRace();
    void WirePopups();
    // Shows the offers of a placement; false (and onClosed already called) when none shows.
    bool ShowOffers(const std::string& placement, std::function<void()> onClosed);

    bool _canShowRaceOffer = false;
    std::vector<int> _shownHomePopupIds;
    bool triggerCheck = false;
    std::unique_ptr<engine::CancelSource> popupFlowCts;
    bool _isStartUpDone = false;
    engine::Callback<>::Connection _raceFinishedConnection;
    bool _eventCurrencyFlyInRunning = false;
};

}  // namespace kinloom
