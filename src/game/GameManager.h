#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "features/stories_skins_shop/SkinType.h"
#include "features/stories_skins_shop/StoryMode.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/localisation/Language.h"
#include "game/GameplayMode.h"
#include "platform/CloudSaveSnapshot.h"

namespace sdk::ads {
struct AdInfo;
}  // namespace sdk::ads

namespace sdk::store {
struct Product;
enum class PurchaseFailureReason;
}  // namespace sdk::store

namespace kinloom {

class AnalyticManager;
class AppOpenAdManager;
class AttributionManager;
class AttributionAnalyticClient;
class AttributionManagerStarter;
class AdMediationManager;
class BannerAdManager;
class BaseHapticManager;
class BaseRemoteConfigManager;
class BaseStoreReviewManager;
class CloudSyncConflictPopup;
class CloudSyncResultPopup;
class DailyChallengePassPopup;
class EnergyRefillPopup;
class EventDataService;
class EventWindowManager;
class FullLoadingView;
class GameAnalyticClient;
class GameCalendarManager;
class GameXmas23Manager;
class GameCloudSaveManager;
class GameRewardManager;
class GameChallengeManager;
class GameChallengeStarManager;
class GameCurrencyManager;
class GameDailyChallengeManager;
class GameDailyRewardManager;
class GameEnergyManager;
class GameInventoryManager;
class GamePowerupManager;
class GameProgressManager;
class GameRaceManager;
class GameShopManager;
class GameSkinManager;
class GameStoryManager;
class GameTownManager;
class IAPManager;
class IdleAdService;
class InfoPopup;
class IntAdManager;
class LanguagePopup;
class LiveOpsProfileInit;
class LiveOpsService;
class Localizer;
class MiniShopPopup;
class MobileAnalyticClient;
class NoInternetPopup;
class NotifManager;
class PublisherAnalyticClient;
class PurchaseFailView;
class PurchaseSuccessView;
class QuickBreakService;
class QuickBreakWindow;
class RVAdManager;
class RemoteShopService;
class ScreenTransition;
class SettingPopup;
class SkinOfferPopup;
class StoryOfferPopup;
class UnlockPopup;

// The old generation's application root: one object kept across scenes, reached through Instance(). It holds
// the meta managers, the advertisement managers, the SDK start-ups and the app-wide popups and views (all set
// on it by its prefab, "Prefabs/GameManager"), starts them in four stages, answers the SDKs' readiness, keeps
// the sound, vibration and boot-count settings, and runs the app-wide flows (settings, shops, coin buys, scene
// changes behind the curtain).
class GameManager : public engine::Component {
public:
    static constexpr const char* kPrefabPath = "Prefabs/GameManager";
    static constexpr const char* kSettingsMember = "gameManager";

    GameManager();
    ~GameManager() override;

    // --- creation -----------------------------------------------------------------------------------
    // The root: found among the loaded objects, else made from its prefab. With the newer generation running
    // "Get Instance" is logged as an error, and the root is still returned. Null only without a prefab.
    static GameManager* Instance();
    // The root if one exists, without creating or logging.
    static GameManager* Current();
    // Made from "Prefabs/GameManager" and kept across scenes; null (logged) without the prefab.
    static GameManager* InstantiateFromResources();
    // The newer generation's entry: finds or makes the root, then creates its live-ops profile glue.
    static GameManager* CreateInstance();

    // The four stages, once: values, managers, views, tools.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    // --- accessors ------------------------------------------------------------------------------------
    const std::string& MainMenuDefNavName() const { return _mainMenuDefNavName; }
    kinloom::GameplayMode GameplayMode() const { return _gameplayMode; }
    kinloom::AnalyticManager* AnalyticManager() const { return _analyticManager.get(); }
    AdMediationManager* MediationManager() const { return _adMediationManager.get(); }
    kinloom::AttributionManager* AttributionManager() const { return _attributionManager.get(); }
    BaseHapticManager* HapticManager() const;
    GameCurrencyManager* CurrencyManager() const { return _currencyManager.get(); }
    GameProgressManager* ProgressManager() const { return _progressManager.get(); }
    GameInventoryManager* InventoryManager() const { return _inventoryManager.get(); }
    GameTownManager* TownManager() const { return _townManager.get(); }
    GameChallengeStarManager* ChallengeStarManager() const { return _challengeStarManager.get(); }
    GameChallengeManager* ChallengeManager() const { return _challengeManager.get(); }
    GameStoryManager* StoryManager() const { return _storyManager.get(); }
    GameDailyChallengeManager* DailyChallengeManager() const { return _dailyChallengeManager.get(); }
    GameSkinManager* SkinManager() const { return _skinManager.get(); }
    kinloom::IAPManager* IAPManager() const { return _iapManager.get(); }
    BaseRemoteConfigManager* RemoteConfigManager() const { return _remoteConfigManager.get(); }
    GameShopManager* ShopManager() const { return _shopManager.get(); }
    GameDailyRewardManager* DailyRewardManager() const { return _dailyRewardManager.get(); }
    GameRaceManager* RaceManager() const { return _raceManager.get(); }
    GameEnergyManager* EnergyManager() const { return _energyManager.get(); }
    GamePowerupManager* PowerupManager() const { return _powerupManager.get(); }
    GameCalendarManager* CalendarManager() const { return _calendarEventManager.get(); }
    kinloom::EventWindowManager* EventWindowManager() const;
    // The old generation's localiser (couple clues of the old format read it too).
    kinloom::Localizer* Localizer() const;
    kinloom::NotifManager* NotifManager() const { return _notifManager.get(); }
    GameCloudSaveManager* CloudSaveManager() const { return _cloudSaveManager.get(); }
    GameRewardManager* RewardAdapter() const { return _rewardAdapter.get(); }
    BaseStoreReviewManager* StoreReviewManager() const { return _storeReviewManager.get(); }
    kinloom::QuickBreakService* QuickBreakService() const { return _quickBreakService.get(); }
    kinloom::IdleAdService* IdleAdService() const { return _idleAdService.get(); }
    LiveOpsProfileInit* ProfileInit() const { return _liveOpsProfileInit.get(); }
    bool SoundFlag() const { return _soundFlag; }
    bool VibrateFlag() const { return _vibrateFlag; }
    int BootCount() const { return _bootCount; }
    int StoreReviewLevelNumber() const { return _storeReviewLevelNumber; }
    int IntWaterfallMode() const { return _intWaterfallMode; }
    int IntAdStartLevelNumber() const { return _intAdStartLevelNumber; }
    // The active interstitial manager: waterfall (mode 2), control (1), else plain.
    kinloom::IntAdManager* IntAdManager() const;
    kinloom::IntAdManager* IntAdManagerOfMode(int mode) const;
    kinloom::RVAdManager* RVAdManager() const { return _rvAdManager.get(); }
    kinloom::BannerAdManager* BannerAdManager() const { return _bannerAdManager.get(); }
    kinloom::AppOpenAdManager* AppOpenAdManager() const { return _appOpenAdManager.get(); }
    float AppOpenAdSplashWaitDelay() const { return _appOpenAdSplashWaitDelay; }
    kinloom::InfoPopup* InfoPopup() const;
    kinloom::SettingPopup* SettingPopup() const;
    kinloom::LanguagePopup* LanguagePopup() const;
    kinloom::UnlockPopup* UnlockPopup() const;
    kinloom::SkinOfferPopup* SkinOfferPopup() const;
    kinloom::StoryOfferPopup* StoryOfferPopup() const;
    kinloom::NoInternetPopup* NoInternetPopup() const;
    kinloom::DailyChallengePassPopup* DailyChallengePassPopup() const;
    kinloom::EnergyRefillPopup* EnergyRefillPopup() const;
    kinloom::MiniShopPopup* MiniShopPopup() const;
    kinloom::CloudSyncResultPopup* CloudSyncResultPopup() const;
    kinloom::CloudSyncConflictPopup* CloudSyncConflictPopup() const;
    FullLoadingView* LoadingView() const;
    kinloom::PurchaseFailView* PurchaseFailView() const;
    kinloom::PurchaseSuccessView* PurchaseSuccessView() const;
    kinloom::QuickBreakWindow* QuickBreakWindow() const;
    // The calendar event's curtain while that event runs, else the default one.
    kinloom::ScreenTransition* ScreenTransition() const;
    kinloom::ScreenTransition* DefaultScreenTransition() const;
    kinloom::ScreenTransition* EventScreenTransition() const;
    GameXmas23Manager* Xmas23Manager() const { return _xmas23Manager.get(); }
    // The in-house event data service, fetched on first use and cached.
    EventDataService* eventService();
    // The mediation SDK and the publisher's core SDK are both up.
    bool Is3rdPatyInitialized() const;
    // The remote game configuration has been applied.
    bool LiveOpsInitialized() const { return _liveOpsInitialized; }
    // Runs of the ready handler in this run (it runs once).
    int LiveOpsReadyRuns() const { return _liveOpsReadyRuns; }

    // --- settings ---------------------------------------------------------------------------------------
    void SetSoundFlag(bool value);
    void SetVibrateFlag(bool value);
    int AddBootCount(int value);
    int SetBootCount(int value);
    // Counts this boot and starts the notifications from their first boot on; the new count.
    int CountBoot();
    void Save();
    void SetIntWaterfallMode(int mode) { _intWaterfallMode = mode; }
    void SetMainMenuDefNavName(std::string name) { _mainMenuDefNavName = std::move(name); }

    // --- gameplay mode ------------------------------------------------------------------------------------
    void SetGameplayModeDefault();
    void SetGameplayModeChallenge(int levelNumber);
    void SetGameplayModeStory(const std::string& storyId);
    void SetGameplayModeDailyChallenge(const engine::DateTime& playDateTime);

    // --- loading view -------------------------------------------------------------------------------------
    void ShowLoading();
    void HideLoading();
    void ShowLoadingAppOpen();

    // --- scenes and curtains --------------------------------------------------------------------------------
    // The curtain comes in; once it is in the scene replaces the current ones and the idle advertisement learns
    // whether a level is entered.
    engine::tween::Sequence AnimateGoToScene(const std::string& sceneName, bool gameplay);
    void GoToScene(const std::string& sceneName);
    engine::tween::Tween AnimateShowScreenTransition();
    void ImmediateShowScreenTransition();
    bool IsScreenTransitionActive() const;
    engine::tween::Sequence AnimateHideAllScreenTransitions();
    void ImmediateHideAllScreenTransitions();

    // --- coin purchases ------------------------------------------------------------------------------------
    bool CanBuySkin(SkinType skinType, const std::string& id) const;
    void BuySkin(SkinType skinType, const std::string& id, bool isOffer);
    bool CanUnlockChallengeLevel(int levelNumber) const;
    // Marks it unlocked and spends its cost; false (logged, nothing spent) when the coins do not cover it.
    bool UnlockChallengeLevel(int levelNumber);
    void ShowEnergyRefillPopup(bool withNoEnergyEffect);
    void OnEnergyRefillPopupRefillClicked();

    // --- shops ----------------------------------------------------------------------------------------------
    void ShowShopPopup(bool withNoCoinEffect, const std::string& placement);
    void ShowMiniShopPopup();
    void SendShopEnterAnalytic(const std::string& overrideLocation);
    bool IsNeedShowNoInternetPopup() const;
    void OnNoInternetPopupNoAds();

    // --- settings popup and language --------------------------------------------------------------------------
    void OnSettingSoundToggled();
    void OnSettingVibrateToggled();
    void OnSettingLanguageClicked();
    void OnLanguagePopupSelectLanguage(Language language);
    void OnLocalizerActiveLanguageChanged(Language language);
    void TriggerButtonFeedback();
    void FetchRemoteConfigs();

    // --- purchases and cloud save ------------------------------------------------------------------------------
    void InitiateIAPBuy(const std::string& itemId, const std::string& location, std::function<void()> onBuySuccessHide);
    void StartPurchase(const sdk::store::Product* product);
    void PurchaseFail(sdk::store::PurchaseFailureReason reason);
    // A product the shop catalogue lacks is logged and ends as a failure: nothing granted, no hide callback.
    void OnIAPBuySuccess(const sdk::store::Product* product, const std::string& location, std::function<void()> onHide);
    bool CanGrant(const sdk::store::Product& product);
    void OnIAPBuyFail(const sdk::store::Product* product, const std::string& location);
    void OnIAPInitialized(kinloom::IAPManager& iap);
    void OnIAPManagerRestore(const sdk::store::Product& product);
    // A restored purchase that its own feature pays: whether it paid; none for one the shop's entry pays.
    std::optional<bool> PayRestoredByItsFeature(const std::string& productId);
    void OnSettingRestorePurchase();
    void HandleIAPRestore(bool isSuccess, const std::string& message);
    void OnDailyChallengePassBuyClicked();
    engine::tween::Sequence AnimateShowDailyChallengePass(const engine::DateTime& dateTime, std::function<void()> onHide);
    void OnSettingPlatformLoginClicked();
    void OnCloudSaveLoginCompleted(bool isSuccess);
    void OnCloudSaveSyncConflict(const CloudSaveSnapshot& current, const CloudSaveSnapshot& remote);
    void OnCloudSyncConflictChoose(const std::optional<CloudSaveSnapshot>& snapshot);
    void OnCloudSaveSyncCompleted(bool isSuccess, const std::string& errorMessage, bool isNeedRestart);
    void OnCloudSyncResultResync();
    void CheckToSaveCloudProgress();
    // A cloud-save reply that has not come after these seconds (unscaled) hides the loading view and counts as
    // a failure (a purchase is bounded by the store manager itself).
    double _cloudReplyBound = 30;

    // --- change reactions --------------------------------------------------------------------------------------
    void OnStoryManagerStoryUnlocked(const std::vector<std::string>& storyIds);
    void OnShopManagerIsUnlockStoriesChanged(bool value);
    void OnSkinManagerOwn(const std::vector<std::string>& skinIds);
    void OnHardCurrencyChanged(int value);
    void OnTownCurrencyChanged(int value);

    // --- SDK readiness (normally raised by the SDKs) ----------------------------------------------------------
    void OnPublisherCoreInitialized();
    void OnMediationInitialized();
    void OnAttributionInitialized();
    void OnLiveOpsInitialized();
    void OnLiveOpsReady();
    void OnNoAdsPurchased(bool value);
    void UpdateEvents();
    // The focus handler.
    void OnApplicationFocus(bool focus);
    const std::optional<engine::DateTime>& LastPauseTime() const { return _lastPauseTime; }

    // --- advertisement gates ---------------------------------------------------------------------------------
    // May an interstitial follow the completed level: never under no-ads or temporary no-ads; a mode other than
    // Default passes at once with the economy's IntCDDefaultsOnly, else it tests the current main level; then
    // the active manager is out of its cooldown and start cooldown, ready, and the level is at least the
    // interstitial start level.
    bool IsIntAdShowable(kinloom::GameplayMode gameplayMode, int completeLevelNumber) const;
    // Out of the start cooldown and the current main level at least the interstitial start level.
    bool IsIntAdsUnlocked() const;
    // The "BeforeInterstitial" offers, the interstitial at `placement` when no-ads allows and the manager is
    // ready, then the "AfterInterstitial" offers (1st, 4th, 7th ... try of the run). `onFinished` comes exactly
    // once on every outcome. Callers start it without waiting and go on in `onFinished`.
    engine::Task<> TryShowInterstitial(std::string placement, std::function<void()> onFinished);
    engine::Task<> TryShowBeforeInterstitial();
    void TryShowAfterInterstitial(std::function<void()> onFinished);
    // A rewarded video at `placement` when one is ready (its reward runs `onReward`), else the info popup that
    // says none is available; whether a video was asked for.
    bool ShowRewardedOrInfo(const std::string& placement, std::function<void()> onReward);
    // Temporary no-ads is not tested by the banner gates.
    bool IsBannerAdMenuShowable(std::optional<int> overrideLevelNumber = std::nullopt) const;
    bool IsBannerAdGameShowable(kinloom::GameplayMode gameplayMode, int levelNumber) const;
    // Boots from the start count on, every step-th one (4, 6, 8 ... by default); a step of 0 or less allows the
    // start boot only.
    bool IsAppOpenBootShowable(int bootCount) const;
    bool IsStoreReviewShowable(int completeLevelNumber) const;
    void PauseOpenAds() { appOpenPaused = true; }
    void ResumeOpenAds() { appOpenPaused = false; }

    // --- remote advertisement tuning ------------------------------------------------------------------------
    // The live-ops experiment value when the profile is loaded and it is 1 or more, else the remote
    // "interstitial_cooldown" with `defaultVal`.
    float GetIntCooldown(float defaultVal) const;
    // The live-ops value when above 0, else the remote "int_start_level_android".
    int GetIntUnlock(int defaultVal) const;
    // The live-ops value when not 0 (a negative one switches resume advertisements off), else the remote
    // "appopen_min_pause_duration".
    float GetAppResumeMinPause(float defaultVal) const;
    // After every fetch of the second remote configuration.
    void OnABRemoteConfigUpdated();
    // The pause flag follows the interstitial (of the manager active now), rewarded, purchase and app-open
    // flows. Once, as the last step of the start-up.
    void SubscribeAppOpenPausedSignals();
    // The resume app-open advertisement: a short wait, the loading view, the splash wait, then the ad.
    engine::Task<> ShowLoadingAndTryShowAppOpenAd();
    float AppOpenAdMinPauseDuration() const { return _appOpenAdMinPauseDuration; }
    int AppOpenAdBootStartCount() const { return _appOpenAdBootStartCount; }
    int AppOpenAdBootStep() const { return _appOpenAdBootStep; }
    bool IsResetIntAfterRV() const { return _isResetIntAfterRV; }

    // --- advertisement manager callbacks ----------------------------------------------------------------------
    void OnBannerManagerLoad(kinloom::BannerAdManager* manager, const sdk::ads::AdInfo& info);
    void OnBannerManagerLoadFail(kinloom::BannerAdManager* manager);
    void OnBannerManagerShow(kinloom::BannerAdManager* manager);
    void OnIntManagerLoad(kinloom::IntAdManager* manager, const sdk::ads::AdInfo& info);
    void OnIntManagerLoadFail(kinloom::IntAdManager* manager);
    void OnIntManagerShow(kinloom::IntAdManager* manager, const sdk::ads::AdInfo& info);
    void OnIntManagerShowFail(kinloom::IntAdManager* manager, const sdk::ads::AdInfo& info);
    void OnIntManagerEnd(kinloom::IntAdManager* manager, const sdk::ads::AdInfo& info);
    void OnIntManagerClick(kinloom::IntAdManager* manager, const sdk::ads::AdInfo& info);
    void OnAppOpenManagerLoad(kinloom::AppOpenAdManager* manager, const sdk::ads::AdInfo& info);
    void OnAppOpenManagerLoadFail(kinloom::AppOpenAdManager* manager);
    void OnAppOpenManagerShow(kinloom::AppOpenAdManager* manager, const sdk::ads::AdInfo& info);
    void OnAppOpenManagerShowFail(kinloom::AppOpenAdManager* manager, const sdk::ads::AdInfo& info);
    void OnAppOpenManagerEnd(kinloom::AppOpenAdManager* manager, const sdk::ads::AdInfo& info);
    void OnAppOpenManagerClick(kinloom::AppOpenAdManager* manager, const sdk::ads::AdInfo& info);
    void OnRVManagerLoad(kinloom::RVAdManager* manager, const sdk::ads::AdInfo& info);
    void OnRVManagerLoadFail(kinloom::RVAdManager* manager);
    void OnRVManagerShow(kinloom::RVAdManager* manager, const sdk::ads::AdInfo& info);
    void OnRVManagerShowFail(kinloom::RVAdManager* manager, const sdk::ads::AdInfo& info);
    void OnRVManagerEnd(kinloom::RVAdManager* manager, const sdk::ads::AdInfo& info);
    void OnRVManagerClick(kinloom::RVAdManager* manager, const sdk::ads::AdInfo& info);

    // --- fields (set by the prefab) -------------------------------------------------------------------------
    std::string _mainMenuDefNavName = "nav_home";
    kinloom::GameplayMode _gameplayMode = kinloom::GameplayMode::Default;
    std::unique_ptr<GameProgressManager> _progressManager;
    std::unique_ptr<GameCurrencyManager> _currencyManager;
    std::unique_ptr<GameInventoryManager> _inventoryManager;
    std::unique_ptr<kinloom::AnalyticManager> _analyticManager;
    std::unique_ptr<GameAnalyticClient> _gameAnalyticClient;
    std::unique_ptr<PublisherAnalyticClient> _publisherAnalyticClient;
    std::unique_ptr<MobileAnalyticClient> _mobileAnalyticClient;
    // Application id of the pre-bidding advertisement SDK; empty: not started.
    std::string _preBidAppId;
    std::unique_ptr<AdMediationManager> _adMediationManager;
    std::unique_ptr<kinloom::AttributionManager> _attributionManager;
    // The scene data's analytics client, first in the front end's list, started by the attribution manager.
    std::unique_ptr<kinloom::AttributionManagerStarter> _attributionStarter;
    std::unique_ptr<kinloom::AttributionAnalyticClient> _attributionAnalyticClient;
    std::unique_ptr<kinloom::IAPManager> _iapManager;
    std::unique_ptr<BaseRemoteConfigManager> _remoteConfigManager;
    std::unique_ptr<GameShopManager> _shopManager;
    engine::Ref<BaseHapticManager> _hapticManager;
    std::unique_ptr<GameTownManager> _townManager;
    std::unique_ptr<GameChallengeStarManager> _challengeStarManager;
    std::unique_ptr<GameChallengeManager> _challengeManager;
    std::unique_ptr<GameStoryManager> _storyManager;
    std::unique_ptr<GameDailyChallengeManager> _dailyChallengeManager;
    std::unique_ptr<GameSkinManager> _skinManager;
    std::unique_ptr<GameDailyRewardManager> _dailyRewardManager;
    std::unique_ptr<GameRaceManager> _raceManager;
    std::unique_ptr<GameEnergyManager> _energyManager;
    std::unique_ptr<GamePowerupManager> _powerupManager;
    engine::Ref<kinloom::Localizer> _localizer;
    std::unique_ptr<kinloom::NotifManager> _notifManager;
    std::unique_ptr<GameCloudSaveManager> _cloudSaveManager;
    std::unique_ptr<GameCalendarManager> _calendarEventManager;
    std::unique_ptr<GameXmas23Manager> _xmas23Manager;
    engine::Ref<kinloom::EventWindowManager> _eventWindowManger;
    std::string _prefKeySoundFlag = "PrefKey_SoundFlag";
    bool _soundFlag = true;
    std::string _prefKeyVibrateFlag = "PrefKey_VibrateFlag";
    bool _vibrateFlag = true;
    bool _isResetIntAfterRV = false;
    std::string _prefKeyBootCount = "PrefKey_BootCount";
    int _bootCount = 0;
    std::unique_ptr<BaseStoreReviewManager> _storeReviewManager;
    int _storeReviewLevelNumber = 5;
    std::unique_ptr<kinloom::IntAdManager> _intAdManager;
    std::unique_ptr<kinloom::IntAdManager> _intWaterfallControlAdManager;
    std::unique_ptr<kinloom::IntAdManager> _intWaterfallEnabledAdManager;
    int _intWaterfallMode = 0;
    int _intAdStartLevelNumber = 6;
    std::unique_ptr<kinloom::RVAdManager> _rvAdManager;
    std::unique_ptr<kinloom::BannerAdManager> _bannerAdManager;
    std::unique_ptr<kinloom::AppOpenAdManager> _appOpenAdManager;
    L10NData _appOpenLoadingL10N{"app_open.loading.title", "Ad may show while we load", "UI"};
    int _appOpenAdBootStartCount = 4;
    int _appOpenAdBootStep = 2;
    float _appOpenAdMinPauseDuration = 90;
    float _appOpenAdSplashWaitDelay = 2;
    engine::Ref<kinloom::InfoPopup> _infoPopup;
    engine::Ref<kinloom::SettingPopup> _settingPopup;
    engine::Ref<kinloom::CloudSyncResultPopup> _cloudSyncResultPopup;
    engine::Ref<kinloom::CloudSyncConflictPopup> _cloudSyncConflictPopup;
    engine::Ref<kinloom::LanguagePopup> _languagePopup;
    engine::Ref<kinloom::UnlockPopup> _unlockPopup;
    engine::Ref<kinloom::SkinOfferPopup> _skinOfferPopup;
    engine::Ref<kinloom::StoryOfferPopup> _storyOfferPopup;
    engine::Ref<kinloom::NoInternetPopup> _noInternetPopup;
    engine::Ref<kinloom::DailyChallengePassPopup> _dailyChallengePassPopup;
    engine::Ref<kinloom::EnergyRefillPopup> _energyRefillPopup;
    engine::Ref<kinloom::MiniShopPopup> _miniShopPopup;
    engine::Ref<FullLoadingView> _loadingView;
    engine::Ref<kinloom::PurchaseFailView> _purchaseFailView;
    engine::Ref<kinloom::PurchaseSuccessView> _purchaseSuccessView;
    engine::Ref<kinloom::ScreenTransition> _screenTransition;
    engine::Ref<kinloom::QuickBreakWindow> _quickBreakWindow;
    std::unique_ptr<kinloom::QuickBreakService> _quickBreakService;
    std::unique_ptr<kinloom::IdleAdService> _idleAdService;
    // The configuration-driven shop, fetched from the live-ops registry in stage 3.
    kinloom::RemoteShopService* _remoteShopService = nullptr;

    bool MenuReady = false;
    bool GameReady = false;
    engine::Callback<bool> SoundFlagChangedCallback;
    engine::Callback<bool> VibrateFlagChangedCallback;
    engine::Callback<bool> AppFocus;
    engine::Callback<> FocusCoins;
    engine::Callback<const std::string&, bool> NavMenuStateChanged;
    bool appOpenPaused = false;
    // Which interstitial manager the app-open pause signals listen to (set when they subscribe).
    kinloom::IntAdManager* AppOpenPauseSource() const { return _appOpenPauseSource; }

    // The "gameManager" member of the game manager settings: the defaults above, by field name.
    void LoadSettings(const engine::Json& settings);

protected:
    void Awake() override;

private:
    void InitializeValues();
    void InitializeManagers();
    void InitializeViews();
    void InitializeTools();
    void InitLiveOpsSystem();
    void OnRemoteConfigLoaded();
    engine::Task<> TryInitializeScreenTransition(engine::CancelToken token);
    // Every popup's button feedback before (or after) its handler.
    template <class C, class F>
    void Wire(C& callback, F handler, bool feedbackFirst = true);
    void SetLiveOpsProfileFacts();
    // The seams to the purchase store, the live-ops adapters and the cloud save.
    void WirePurchaseStore();
    void WireLiveOpsAdapters();
    void WireCloudLoginButton();
    void SetSettingsToggles();
    void ShowLanguageView();
    LiveOpsService* LiveOps();

    engine::Task<> AfterUnscaled(double seconds, std::function<void()> then);
    // Each awaited reply gets a ticket; a bound that ends while its ticket is still the pending one fails it.
    enum class Reply { None, Cloud };
    void AwaitReply(Reply kind);
    void ReplyArrived();
    engine::Task<> BoundReply(int ticket, double seconds);
    void ResumeIdleAd();
    void PauseIdleAd();

    std::unique_ptr<LiveOpsProfileInit> _liveOpsProfileInit;
    std::unique_ptr<GameRewardManager> _rewardAdapter;
    Reply _pendingReply = Reply::None;
    int _replyTicket = 0;
    engine::Ref<kinloom::ScreenTransition> _eventScreenTransition;
    bool _isInitialized = false;
    std::optional<engine::DateTime> _lastPauseTime;
    bool _isABTestInitialized = false;
    bool _liveOpsInitialized = false;
    int _liveOpsReadyRuns = 0;
    bool _liveOpsReadyQueued = false;
    std::unique_ptr<engine::CancelSource> calendarTransitionCts;
    EventDataService* m_eventService = nullptr;
    kinloom::IntAdManager* _appOpenPauseSource = nullptr;
    bool _isAppOpenPausedSubscribed = false;
    // Ad callbacks are wired once, when the managers are started.
    void SubscribeAdManagerCallbacks();
    // On focus gain: starts the resume app-open routine when every condition holds.
    void TryResumeAppOpenAd();
};

}  // namespace kinloom
