/*
 * Runs the game's root object: it finds or creates the single GameManager, then starts its
 * managers, popups and outside services in a fixed order. Initialize goes through four stages:
 * stored values, managers, views, tools. The later stages lean on the earlier ones, for the views
 * show the stored flags and the wallet's balance. Some work waits for answers from outside: the
 * wallet, inventory, race and calendar managers start only once the live-ops objects and the
 * player profile are both there, and the advertisement managers start after the mediation. Most
 * managers and popups are optional, so they are tested for null before use.
 */
#include "game/GameManager.h"

#include <nlohmann/json.hpp>

#include "analytics/AnalyticClients.h"
#include "analytics/AnalyticManager.h"
#include "analytics/AttributionManagerStarter.h"
#include "app/FullLoadingView.h"
#include "app/RuntimeData.h"
#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "features/challenges/GameChallengeManager.h"
#include "features/challenges/GameChallengeStarManager.h"
#include "features/challenges/DailyChallengeLevelList.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "features/events/EventDataService.h"
#include "features/events/EventWindowManager.h"
#include "features/events/GameCalendarManager.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "features/race/GameRaceManager.h"
#include "features/stories_skins_shop/BaseSkin.h"
#include "features/stories_skins_shop/MiniShopPopup.h"
#include "features/stories_skins_shop/PurchaseFailView.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "features/stories_skins_shop/SkinOfferPopup.h"
#include "features/stories_skins_shop/StoryOfferPopup.h"
#include "features/town/GameTownManager.h"
#include "foundation/config/DataEditor.h"
#include "foundation/localisation/LanguageHelper.h"
#include "foundation/localisation/LanguagePopup.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/ui/BaseHapticManager.h"
#include "foundation/ui/InfoPopup.h"
#include "foundation/ui/rewards/RewardAnimUtil.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "foundation/ui/transitions/ScreenTransition.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameDailyRewardManager.h"
#include "game/GameManagerSettings.h"
#include "game/GamePowerupManager.h"
#include "game/GameShopManager.h"
#include "game/GameSkinManager.h"
#include "game/GameStoryManager.h"
#include "game/energy/EnergyRefillPopup.h"
#include "game/energy/GameEnergyManager.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/LevelAssets.h"
#include "gameplay/UnlockPopup.h"
#include "liveops/GameInventoryManager.h"
#include "liveops/GameRewardManager.h"
#include "liveops/LiveOpsProfileInit.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "menu/NoInternetPopup.h"
#include "menu/SettingPopup.h"
#include "platform/AppOpenAdManager.h"
#include "platform/BannerAdManager.h"
#include "platform/BaseRemoteConfigManager.h"
#include "platform/BaseStoreReviewManager.h"
#include "platform/CloudSyncConflictPopup.h"
#include "platform/CloudSyncResultPopup.h"
#include "platform/GameCloudSaveManager.h"
#include "platform/IAPManager.h"
#include "platform/IdleAdService.h"
#include "platform/IntAdManager.h"
#include "platform/LiveOpsRemoteConfig.h"
#include "platform/NotifManager.h"
#include "platform/QuickBreakService.h"
#include "platform/QuickBreakWindow.h"
#include "platform/RVAdManager.h"
#include "platform/AdMediationManager.h"
#include "platform/AttributionManager.h"
#include "sdk/core/PlatformSettings.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/prebid/PreBid.h"
#include "sdk/publisher/PublisherCore.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "GameManager";

// The root of this run (the singleton).
struct GameManagerSlot {
    // A weak kind of hold: when the object is gone Get gives null, and FindOrCreate then looks for
    // or builds another root.
    engine::Ref<GameManager> instance;
};

// Looks in three places, cheapest first: the recorded instance, a GameManager already in the
// world, then the prefab. A root found in the world is recorded so that the search is not
// repeated. The result is null when there is no slot to write to or the prefab cannot be used.
GameManager* FindOrCreate() {
    auto* slot = engine::Engine::CurrentModuleToWrite<GameManagerSlot>(kTag, "the game manager");
    if (!slot) return nullptr;
    if (GameManager* gm = slot->instance.Get()) return gm;
    if (auto* found = engine::Engine::Current().GetWorld().FindFirstObjectOfType<GameManager>(true)) {
        slot->instance = engine::Ref<GameManager>(found);
        return found;
    }
    return GameManager::InstantiateFromResources();
}

// The root's managers as the profile step's sources, read when it runs: a manager made later counts then.
LiveOpsProfileInit::Sources ProfileSources(GameManager& gm) {
    // The sources capture gm by reference. Both callers store the result in that same object's
    // _liveOpsProfileInit, so keep them from being handed to something that outlives the root.
    LiveOpsProfileInit::Sources s;
    // An empty optional means the answer is not known because the manager is missing, which is
    // different from false.
    s.isAllSkinsUnlocked = [&gm]() -> std::optional<bool> {
        if (auto* skins = gm.SkinManager()) return skins->IsAllSkinOwned(true);
        return std::nullopt;
    };
    // The shop's flag is enough on its own: when it is set the story manager is not asked. When it
    // is not set, the story manager decides, and without one the answer stays unknown even if the
    // shop is there.
    s.isAllStoriesUnlocked = [&gm]() -> std::optional<bool> {
        if (auto* shop = gm.ShopManager(); shop && shop->IsUnlockStories()) return true;
        if (auto* stories = gm.StoryManager()) return stories->IsAllStoriesUnlocked();
        return std::nullopt;
    };
    s.isNoAdsPurchased = [&gm]() -> std::optional<bool> {
        if (auto* shop = gm.ShopManager()) return shop->IsNoAds();
        return std::nullopt;
    };
    s.levelNumber = [&gm]() -> std::optional<int> {
        if (auto* progress = gm.ProgressManager()) return progress->LevelNumber();
        return std::nullopt;
    };
    return s;
}

}  // namespace

GameManager::GameManager() = default;
// Defaulted in this source file, where the owned managers' headers are included, because deleting
// through a unique_ptr needs the complete type.
GameManager::~GameManager() = default;

void GameManager::Awake() {
    // The listener is tied to this object's lifetime, so the captured this is not called after the
    // object ends.
    GetEngine().GetApplication().AddFocusListener(GetLifetime(), [this](bool focus) { OnApplicationFocus(focus); });
}

// --- creation ------------------------------------------------------------------------------------------

GameManager* GameManager::Instance() {
    // In the redesign mode the call is logged as an error but still answered, so existing callers
    // go on working.
    if (RuntimeData::Redesign()) engine::Log::Error("Get Instance");
    return FindOrCreate();
}

// Only looks at the recorded instance and never searches or creates. Callers must expect null
// before the root exists and after it is gone.
GameManager* GameManager::Current() {
    auto* slot = engine::Engine::CurrentModule<GameManagerSlot>();
    return slot ? slot->instance.Get() : nullptr;
}

GameManager* GameManager::InstantiateFromResources() {
    auto& engine = engine::Engine::Current();
    std::shared_ptr<engine::Prefab> prefab = engine.GetAssets().Load<engine::Prefab>(kPrefabPath);
    // A prefab that is missing and one that loaded but is not valid end the same way, with an
    // error in the log and null for the caller.
    if (!prefab || !prefab->IsValid()) {
        engine::Log::Error("Failed to load prefab from Resources folder: SingletonClassPrefab");
        return nullptr;
    }
    engine::SceneObject* root = engine::Instantiate(*prefab, static_cast<engine::SceneObject*>(nullptr), "GameManager");
    GameManager* gm = root ? root->GetComponent<GameManager>() : nullptr;
    if (!gm) {
        engine::Log::Error("Failed to load prefab from Resources folder: SingletonClassPrefab");
        // The prefab was instantiated but has no GameManager on its root object, so the copy is
        // destroyed instead of being left in the scene.
        if (root) engine::Destroy(*root);
        return nullptr;
    }
    // The object is kept and recorded only after the component was found, so a failed attempt
    // leaves the slot as it was and a later call can try again.
    engine.GetScenes().Keep(*root);
    engine.Module<GameManagerSlot>().instance = engine::Ref<GameManager>(gm);
    return gm;
}

GameManager* GameManager::CreateInstance() {
    GameManager* gm = FindOrCreate();
    // The profile glue is made here ahead of Initialize. Its presence later tells
    // InitLiveOpsSystem to skip DataEditor::Init and the start of the live-ops service. A second
    // call keeps the glue that is already there.
    if (gm && !gm->_liveOpsProfileInit) gm->_liveOpsProfileInit = std::make_unique<LiveOpsProfileInit>(ProfileSources(*gm));
    return gm;
}

void GameManager::Initialize() {
    // A second call does nothing; without this test each callback below would be subscribed twice
    // and each button would answer twice.
    if (_isInitialized) return;
    InitializeValues();
    InitializeManagers();
    InitializeViews();
    InitializeTools();
    _isInitialized = true;
}

void GameManager::LoadSettings(const engine::Json& s) {
    using namespace engine::json;
    // Each key falls back to the field's present value, so partial settings change only what they
    // name. The preference keys have to be loaded before InitializeValues reads the stored flags
    // through them.
    _mainMenuDefNavName = GetString(s, "mainMenuDefNavName", _mainMenuDefNavName);
    _prefKeySoundFlag = GetString(s, "prefKeySoundFlag", _prefKeySoundFlag);
    _prefKeyVibrateFlag = GetString(s, "prefKeyVibrateFlag", _prefKeyVibrateFlag);
    _prefKeyBootCount = GetString(s, "prefKeyBootCount", _prefKeyBootCount);
    // The platform's id unless the settings name their own.
    _preBidAppId = GetString(s, "preBidAppId", sdk::PlatformSettings::Current().Get("prebid", "AppId"));
    _isResetIntAfterRV = GetBool(s, "isResetIntAfterRV", _isResetIntAfterRV);
    _storeReviewLevelNumber = GetInt(s, "storeReviewLevelNumber", _storeReviewLevelNumber);
    _intWaterfallMode = GetInt(s, "intWaterfallMode", _intWaterfallMode);
    _intAdStartLevelNumber = GetInt(s, "intAdStartLevelNumber", _intAdStartLevelNumber);
    _appOpenAdBootStartCount = GetInt(s, "appOpenAdBootStartCount", _appOpenAdBootStartCount);
    _appOpenAdBootStep = GetInt(s, "appOpenAdBootStep", _appOpenAdBootStep);
    _appOpenAdMinPauseDuration = GetFloat(s, "appOpenAdMinPauseDuration", _appOpenAdMinPauseDuration);
    _appOpenAdSplashWaitDelay = GetFloat(s, "appOpenAdSplashWaitDelay", _appOpenAdSplashWaitDelay);
    // This value lives in the notification manager, so it is read only if that manager already
    // exists. CountBoot compares the boot count with it.
    if (_notifManager) _notifManager->_bootStartCount = GetInt(s, "notifBootStartCount", _notifManager->_bootStartCount);
}

// --- stage 1 ----------------------------------------------------------------------------------------------

void GameManager::InitializeValues() {
    _mainMenuDefNavName = "nav_home";
    auto& prefs = engine::Prefs::Current();
    // Without a stored key the flag keeps the member's own default; with one, only the stored
    // value 1 means on.
    if (prefs.HasKey(_prefKeySoundFlag)) _soundFlag = prefs.GetInt(_prefKeySoundFlag, 1) == 1;
    if (prefs.HasKey(_prefKeyVibrateFlag)) _vibrateFlag = prefs.GetInt(_prefKeyVibrateFlag, 1) == 1;
    _bootCount = prefs.GetInt(_prefKeyBootCount, 0);
}

// --- stage 2 ----------------------------------------------------------------------------------------------

void GameManager::InitializeManagers() {
    // Every manager's settings first: a table set later would drop the waits on the old one's entries.
    const engine::Json settings = GameManagerSettings::Shipped();
    // Settings, links between managers, callbacks and Initialize calls follow each other in this
    // method. Keep that order, since an Initialize call may already use a linked manager or raise
    // a callback.
    if (_challengeManager) _challengeManager->LoadSettings(engine::json::GetObject(settings, "challenges"));
    if (_challengeStarManager) _challengeStarManager->LoadSettings(engine::json::GetObject(settings, "challengeStars"));
    if (_skinManager) _skinManager->LoadSettings(settings);
    if (_storyManager) _storyManager->LoadSettings(settings);
    if (_shopManager) _shopManager->LoadSettings(settings);
    if (_dailyRewardManager) _dailyRewardManager->LoadSettings(settings);
    if (_energyManager) _energyManager->LoadSettings(settings);
    if (_powerupManager) _powerupManager->LoadSettings(settings);
    if (_dailyChallengeManager) {
        // The shipped daily level list serves every language unless the settings name their own.
        const auto& levels = DailyChallengeLevelList::Shipped().Levels;
        _dailyChallengeManager->SetLevelLists(levels, levels);
        _dailyChallengeManager->LoadSettings(engine::json::GetObject(settings, "dailyChallenge"));
        _dailyChallengeManager->SetIAPManager(_iapManager.get());
        _dailyChallengeManager->SetLocalizer(Localizer());
    }
    if (_progressManager) {
        auto& config = sdk::liveops::ConfigService::Instance();
        // The progress settings come from the configuration, so its document is loaded first if
        // nobody has done so; a document that is already there is not read again.
        if (config.Models().Document().empty()) config.LoadDocument();
        _progressManager->LoadSettingsFromConfiguration();
        // The level keys are asked for after the settings are loaded, so the registered assets
        // match the configured levels.
        LevelAssets::Register(_progressManager->LevelKeys());
    }
    if (_currencyManager) {
        // The managers get plain pointers to one another while this object owns them. A missing
        // manager is passed on as null.
        _currencyManager->SetShopManager(_shopManager.get());
        _currencyManager->SetSkinManager(_skinManager.get());
        _currencyManager->SetDailyChallengeManager(_dailyChallengeManager.get());
        _currencyManager->SetInventoryManager(_inventoryManager.get());
    }
    // The wallet and the inventory point at each other, so neither can take the other as a
    // finished object; both links are set before either is initialized in OnLiveOpsReady.
    if (_inventoryManager) _inventoryManager->SetCurrencyManager(_currencyManager.get());
    if (_xmas23Manager) {
        _xmas23Manager->SetConfig(Xmas23Config::Load());
        _xmas23Manager->SetCurrencyManager(_currencyManager.get());
    }
    if (_shopManager) {
        _shopManager->SetCurrencyManager(_currencyManager.get());
        _shopManager->SetSkinManager(_skinManager.get());
        _shopManager->SetStoryManager(_storyManager.get());
        _shopManager->SetDailyChallengeManager(_dailyChallengeManager.get());
        _shopManager->SetIAPManager(_iapManager.get());
    }

    if (_currencyManager) {
        // The wallet itself is not initialized in this stage but in OnLiveOpsReady. Subscribing
        // now means the balance changes it reports then are already heard.
        _currencyManager->HardCurrencyChangedCallback.Add(*this, [this](int v) { OnHardCurrencyChanged(v); });
        _currencyManager->TownCurrencyChangedCallback.Add(*this, [this](int v) { OnTownCurrencyChanged(v); });
    }
    if (_challengeManager) {
        // The challenge manager needs its progress manager before Initialize, so this link is set
        // first.
        _challengeManager->SetProgressManager(_progressManager.get());
        _challengeManager->Initialize();
    }
    if (_storyManager)
        _storyManager->UnlockedCallback.Add(*this, [this](std::vector<std::string> ids) { OnStoryManagerStoryUnlocked(ids); });
    if (_challengeStarManager) _challengeStarManager->Initialize();
    if (_skinManager) {
        // Subscribed before Initialize, so skins granted during it are reported to the root as
        // well.
        _skinManager->OwnCallback.Add(*this, [this](std::vector<std::string> ids) { OnSkinManagerOwn(ids); });
        _skinManager->Initialize();
        // Reward lists show a skin by its shop picture.
        SimpleGameItemView::SetSkinIconSource([root = engine::Ref<GameManager>(this)](const std::string& id) -> std::optional<engine::Sprite> {
            // The source stays registered outside this object, so it holds a Ref and not this;
            // once the root is gone it answers with no icon. An unknown id and a skin without a
            // shop picture give the same answer.
            GameSkinManager* skins = root ? root->SkinManager() : nullptr;
            const BaseSkin* skin = skins ? skins->GetSkinRepo().GetBaseSkin(id) : nullptr;
            if (!skin || skin->ShopSprite().Empty()) return std::nullopt;
            return skin->ShopSprite();
        });
    }
    if (_progressManager) _progressManager->Initialize();
    if (_shopManager) {
        // The handler is in place before the shop initializes, so a change of the flag during that
        // call is not missed.
        _shopManager->IsUnlockStoriesChangedCallback.Add(*this, [this](bool v) { OnShopManagerIsUnlockStoriesChanged(v); });
        _shopManager->Initialize();
    }
    if (_dailyRewardManager) _dailyRewardManager->Initialize();
    // Passes on the vibration flag that InitializeValues has just read, so haptics follow the
    // player's choice from the start.
    if (auto* haptics = HapticManager()) haptics->SetHapticEnabled(_vibrateFlag);
    if (auto* localizer = Localizer()) {
        // Subscribed before Initialize so that the language chosen there reaches the handler.
        // OnLiveOpsReady calls the same handler once more by hand.
        localizer->ActiveLanguageChangedCallback.Add(*this, [this](Language l) { OnLocalizerActiveLanguageChanged(l); });
        localizer->Initialize();
        Localizer::SetGameCore(localizer);
    }
    SubscribeAdManagerCallbacks();
    // The store events come from static accessors on IAPManager and not from _iapManager, so they
    // are subscribed even when this root has no store manager.
    IAPManager::OnRestorePurchase().Add(*this, [this](const sdk::store::Product& p) { OnIAPManagerRestore(p); });
    IAPManager::OnPurchaseBought().Add(*this, [this](const sdk::store::Product& p) {
        if (_shopManager) _shopManager->RecordBought(p.definition.id, p.definition.type);
    });
    IAPManager::OnPurchaseStart().Add(*this, [this](const sdk::store::Product* p) { StartPurchase(p); });
    IAPManager::OnPurchaseFailure().Add(*this, [this](sdk::store::PurchaseFailureReason r) { PurchaseFail(r); });
    if (_energyManager) _energyManager->Initialize();
    if (_cloudSaveManager) {
        // The three managers whose values the cloud save handles are given to it before its
        // callbacks and Initialize, so a sync that starts at once already has its clients. An
        // entry is null when that manager is missing.
        _cloudSaveManager->SetValueClients({_progressManager.get(), _currencyManager.get(), _shopManager.get()});
        _cloudSaveManager->LoginCompletedCallback.Add(*this, [this](bool ok) { OnCloudSaveLoginCompleted(ok); });
        _cloudSaveManager->SyncConflictCallback.Add(
            *this, [this](const CloudSaveSnapshot& local, const CloudSaveSnapshot& cloud) { OnCloudSaveSyncConflict(local, cloud); });
        _cloudSaveManager->SyncCompletedCallback.Add(*this, [this](bool ok, const std::string& message, bool restart) {
            OnCloudSaveSyncCompleted(ok, message, restart);
        });
        _cloudSaveManager->Initialize();
    }
    if (_shopManager) {
        // The handler has to disconnect itself, but its connection exists only after Add returns.
        // The shared pointer is captured empty and filled by the assignment. Because this comes
        // after the shop's Initialize, a change reported during that call does not use up the
        // single run.
        auto once = std::make_shared<engine::Callback<bool>::Connection>();
        *once = _shopManager->IsNoAdsChangedCallback.Add(*this, [this, once](bool v) {
            once->Disconnect();
            OnNoAdsPurchased(v);
        });
    }
}

// --- stage 3 ----------------------------------------------------------------------------------------------

template <class C, class F>
void GameManager::Wire(C& callback, F handler, bool feedbackFirst) {
    // Handlers are expected to run in the order they were added, so this decides whether the
    // button feedback comes before or after the action. The feedback handler takes no argument, so
    // Wire fits only callbacks without one.
    if (feedbackFirst) callback.Add(*this, [this] { TriggerButtonFeedback(); });
    callback.Add(*this, handler);
    if (!feedbackFirst) callback.Add(*this, [this] { TriggerButtonFeedback(); });
}

void GameManager::SetSettingsToggles() {
    if (auto* p = SettingPopup()) {
        p->SetSoundToggleActive(_soundFlag);
        p->SetVibrateToggleActive(_vibrateFlag);
    }
}

void GameManager::ShowLanguageView() {
    auto* p = SettingPopup();
    auto* localizer = Localizer();
    // Nothing is shown unless both the popup and the localizer are there; neither is created here.
    if (!p || !localizer) return;
    // A language without a flag leaves the view as it was.
    const engine::Sprite flag = localizer->GetLanguageFlag();
    if (!flag.Empty()) p->SetActiveLanguageView(flag, LanguageHelper::To2LetterISOCode(localizer->ActiveLanguage()));
}

void GameManager::InitializeViews() {
    // Passed to Wire for buttons whose action lies elsewhere; the root then adds only the
    // feedback.
    auto nothing = [] {};
    if (auto* p = InfoPopup()) p->ImmediateHide();
    if (auto* p = SettingPopup()) {
        // Shows the stored flags once by hand; after that the two callbacks below keep the toggles
        // in step, whichever code changes a flag.
        SetSettingsToggles();
        SoundFlagChangedCallback.Add(*this, [this](bool v) {
            // The popup is looked up again at each change, because the pointer p may no longer be
            // valid when the callback runs.
            if (auto* s = SettingPopup()) s->SetSoundToggleActive(v);
        });
        VibrateFlagChangedCallback.Add(*this, [this](bool v) {
            if (auto* s = SettingPopup()) s->SetVibrateToggleActive(v);
        });
        Wire(p->SoundToggledCallback, [this] { OnSettingSoundToggled(); });
        Wire(p->VibrateToggledCallback, [this] { OnSettingVibrateToggled(); });
        Wire(p->LanguageClickedCallback, [this] { OnSettingLanguageClicked(); });
        Wire(p->PlatformLoginClickedCallback, [this] { OnSettingPlatformLoginClicked(); });
        Wire(p->RestorePurchaseCallback, [this] { OnSettingRestorePurchase(); });
        // For these buttons the root contributes feedback alone, so the empty handler is wired to
        // each of them.
        for (engine::Callback<>* c : {&p->CloseCallback, &p->PrivacyClickedCallback, &p->TwitterClickedCallback, &p->FacebookClickedCallback,
                                      &p->InstagramClickedCallback, &p->YoutubeClickedCallback, &p->OrvoClickedCallback})
            Wire(*c, nothing);
        ShowLanguageView();
        WireCloudLoginButton();
        p->ImmediateHide();
    }
    if (auto* p = CloudSyncResultPopup()) {
        Wire(p->RestartCallback, [this] { GetEngine().GetApplication().Quit(); });
        Wire(p->ResyncCallback, [this] { OnCloudSyncResultResync(); });
        p->ImmediateHide();
    }
    if (auto* p = CloudSyncConflictPopup()) {
        // This callback carries the chosen snapshot, so it cannot go through Wire and triggers the
        // haptic itself, ahead of the choice being handled.
        p->ChooseCallback.Add(*this, [this](const std::optional<CloudSaveSnapshot>& s) {
            if (auto* h = HapticManager()) h->HapticLight();
            OnCloudSyncConflictChoose(s);
        });
        p->ImmediateHide();
    }
    if (auto* p = LanguagePopup()) {
        Wire(p->CloseCallback, [this] {
            if (auto* l = Localizer()) l->PurgeExcessLanguages();
        });
        // Added directly because the callback passes the language; Wire takes only callbacks
        // without arguments.
        p->LanguageSelectedCallback.Add(*this, [this](Language l) { OnLanguagePopupSelectLanguage(l); });
        p->ImmediateHide();
    }
    if (auto* p = UnlockPopup()) p->ImmediateHide();
    if (auto* p = SkinOfferPopup()) p->ImmediateHide();
    if (auto* p = StoryOfferPopup()) p->ImmediateHide();
    if (auto* p = NoInternetPopup()) {
        Wire(p->ActionCallback, nothing);
        Wire(p->CloseCallback, nothing);
        // The last argument puts the feedback after the action here, the reverse of the two
        // buttons above; the energy popup's refill button is wired the same way.
        Wire(p->NoAdsCallback, [this] { OnNoInternetPopupNoAds(); }, false);
        p->ImmediateHide();
    }
    if (auto* p = DailyChallengePassPopup()) {
        Wire(p->BuyCallback, [this] { OnDailyChallengePassBuyClicked(); });
        Wire(p->CloseCallback, nothing);
        p->ImmediateHide();
    }
    if (auto* p = EnergyRefillPopup()) {
        Wire(p->CloseCallback, nothing);
        Wire(p->RefillCallback, [this] { OnEnergyRefillPopupRefillClicked(); }, false);
        if (auto* coins = p->HardCurrencyView().Get(); coins && _currencyManager) {
            // Sets the balance that is known now, then follows each later change. The wallet
            // initializes only in OnLiveOpsReady, so the first value may still be replaced by that
            // start.
            coins->ImmediateValue(_currencyManager->HardCurrency());
            _currencyManager->HardCurrencyChangedCallback.Add(*this, [this](int v) {
                if (auto* popup = EnergyRefillPopup())
                    if (auto* view = popup->HardCurrencyView().Get()) view->ImmediateValue(v);
            });
        }
        p->ImmediateHide();
    }
    if (LiveOpsSystem* system = LiveOpsSystem::IfInitialized()) {
        // A failed lookup of the remote shop is logged and _remoteShopService keeps its value, so
        // the remaining popups are still set up.
        try {
            _remoteShopService = &LiveOpsSystem::Get<kinloom::RemoteShopService>();
        } catch (const std::exception& e) {
            engine::Log::Error(kTag, e.what());
        }
    }
    if (auto* p = MiniShopPopup()) {
        p->Initialize();
        p->ImmediateHide();
    }
    if (auto* v = LoadingView()) v->ImmediateHide();
    if (auto* v = PurchaseFailView()) {
        Wire(v->ButtonCallback, nothing);
        v->ImmediateHide();
    }
    if (auto* v = PurchaseSuccessView()) {
        Wire(v->ContinueCallback, nothing);
        v->ImmediateHide();
    }
    // Popups, loading view and curtains are hidden at once, without an animation, so none of them
    // is seen while the game starts.
    if (auto* t = DefaultScreenTransition()) t->ImmediateHide();
    if (auto* w = QuickBreakWindow()) w->ImmediateHide();
    // The views that fly reward icons count them by the wallet.
    for (RewardAnimUtil* util : GetSceneObject().GetComponentsInChildren<RewardAnimUtil>(true)) util->SetCurrencyManager(_currencyManager.get());
}

// --- stage 4 ----------------------------------------------------------------------------------------------

void GameManager::InitializeTools() {
    // A client is initialized before it is added to the analytics manager, so the manager does not
    // get one that is not ready. The other two clients follow the same order in
    // OnPublisherCoreInitialized.
    if (_gameAnalyticClient) _gameAnalyticClient->Initialize();
    if (_analyticManager) {
        _analyticManager->Initialize();
        _analyticManager->AddClient(_gameAnalyticClient.get());
    }
    auto& publisher = sdk::PublisherCore::Current();
    // When the publisher core is already running, its event has passed, so the handler is called
    // directly. Otherwise the subscription comes before Initialize, which catches an answer given
    // during that call.
    if (publisher.IsInitialized()) {
        OnPublisherCoreInitialized();
    } else {
        publisher.OnInitialized.Add(*this, [this] { OnPublisherCoreInitialized(); });
        // Started once per run, by whichever generation comes first.
        publisher.Initialize();
    }
    WirePurchaseStore();
    // The pre-bidding SDK only with an application id, told that the mediation is its network.
    if (!_preBidAppId.empty()) {
        auto& preBid = sdk::prebid::PreBid::Current();
        preBid.SetMediationNetwork("mediation");
        preBid.Initialize(_preBidAppId);
    }
    if (_storeReviewManager) _storeReviewManager->Start();
    // The live-ops start comes before the mediation's, but their answers may arrive in either
    // order, so the handlers of one must not count on the other having run.
    InitLiveOpsSystem();
    if (_adMediationManager) {
        // Subscribed before Initialize so that an immediate answer still starts the advertisement
        // managers.
        _adMediationManager->InitializedCallback.Add(*this, [this] { OnMediationInitialized(); });
        _adMediationManager->Initialize();
    }
    SubscribeAppOpenPausedSignals();
}

void GameManager::OnPublisherCoreInitialized() {
    // Each part is optional and tested alone: a missing client does not keep the remote
    // configuration or the other client from starting.
    if (_publisherAnalyticClient) {
        _publisherAnalyticClient->Initialize();
        if (_analyticManager) _analyticManager->AddClient(_publisherAnalyticClient.get());
    }
    // Its configs-updated answer belongs to the advertisement gates, which subscribe to it themselves.
    if (_remoteConfigManager) _remoteConfigManager->Initialize();
    if (_mobileAnalyticClient) {
        _mobileAnalyticClient->Initialize();
        if (_analyticManager) _analyticManager->AddClient(_mobileAnalyticClient.get());
    }
}

LiveOpsService* GameManager::LiveOps() { return LiveOpsSystem::FindIfInitialized<LiveOpsService>(); }

void GameManager::InitLiveOpsSystem() {
    LiveOpsService* liveOps = LiveOps();
    // Without the live-ops system the method ends here: no profile glue is made, no event is
    // subscribed, and OnLiveOpsReady does not run from this call, so the wallet stays
    // uninitialized.
    if (!liveOps) {
        engine::Log::Error(kTag, "The live-ops system is not there; the configuration waits");
        return;
    }
    // The newer generation's start-up has made the profile glue and started the service already.
    if (!_liveOpsProfileInit) {
        // The glue exists before the service starts, and DataEditor::Init runs before
        // liveOps->Initialize so that its configuration hooks are there when loading begins.
        _liveOpsProfileInit = std::make_unique<LiveOpsProfileInit>(ProfileSources(*this));
        // The models and save records are prepared by the configuration's own hooks.
        DataEditor::Init();
        liveOps->Initialize();
    }
    if (_progressManager)
        _progressManager->ProgressionModeChangedCallback.Add(*_liveOpsProfileInit,
                                                             [this](kinloom::ProgressionMode m) { _liveOpsProfileInit->SetProgressionMode(m); });
    // Started after the progression callback is connected, so a mode change that follows reaches
    // the profile glue.
    _liveOpsProfileInit->Start();
    // The service may have been started earlier; then its event has passed and the handler is
    // called directly.
    if (liveOps->IsInitialized) OnLiveOpsInitialized();
    else liveOps->OnLiveOpsInitialized.Add(*this, [this] { OnLiveOpsInitialized(); });
    // Ready once both the configuration objects and the player profile are there, whichever comes last.
    auto tryReady = [this] {
        LiveOpsService* service = LiveOps();
        if (service && service->IsSmartObjectsReady && service->IsProfileReady()) OnLiveOpsReady();
    };
    // Tried at once for the case that both parts are ready, then again at each of the two events.
    // If the objects come first, that attempt fails on the profile and the profile's event
    // completes it. Repeated success is harmless because OnLiveOpsReady runs its body once.
    tryReady();
    liveOps->OnSmartObjectsInitialized.Add(*this, tryReady);
    liveOps->OnProfileLoaded.Add(*this, tryReady);
    WireLiveOpsAdapters();
    if (auto* events = eventService()) events->OnEventsUpdated.Add(*this, [this] { UpdateEvents(); });
}

void GameManager::OnLiveOpsInitialized() {
    if (auto* localizer = Localizer()) localizer->InitRemoteLanguage();
}

void GameManager::OnLiveOpsReady() {
    // Once per run: the ready answer can come both at the start and by its event.
    if (_liveOpsReadyRuns > 0) return;
    // Counted before the work starts, so a ready event raised by one of the calls below returns at
    // the test above instead of starting the managers a second time.
    ++_liveOpsReadyRuns;
    engine::Log::Info("[LiveOps] OnLiveOpsProfileLoaded");
    // The remote values go first, so the progression mode, the energy switch and the daily
    // challenge settings are in place before the managers below initialize.
    OnRemoteConfigLoaded();
    if (_currencyManager) _currencyManager->Initialize();
    // The language handler runs again with the language already active, since its first run may
    // have come before the live-ops data was there.
    if (auto* localizer = Localizer()) OnLocalizerActiveLanguageChanged(localizer->ActiveLanguage());
    if (_inventoryManager) _inventoryManager->Initialize();
    if (_raceManager) _raceManager->Initialize();
    if (_calendarEventManager) _calendarEventManager->Initialize();
    // An event turned on or off changes the calendar reminders; subscribed after the calendar manager, so its
    // state is already the new one when they are rescheduled.
    if (auto* events = eventService())
        events->OnEventsUpdated.Add(*this, [this] {
            if (_notifManager) _notifManager->CheckToCancelAndRescheduleLocalNotif();
        });
    if (_xmas23Manager) {
        // The overlap check that follows needs a calendar event with a start; without a calendar
        // manager or a start it is skipped.
        _xmas23Manager->Initialize();
        // Both events spend the one event-currency balance, which a new calendar occurrence resets.
        if (auto start = _calendarEventManager ? _calendarEventManager->EventStart() : std::nullopt)
            _xmas23Manager->WarnIfOverlapsCalendarEvent(*start, _calendarEventManager->CalendarMaxDateTime());
    }
}

void GameManager::OnRemoteConfigLoaded() {
    engine::Log::Info("[LiveOps] RemoteConfigLoaded");
    // Each value stays as it is while the profile is not loaded.
    if (_progressManager)
        _progressManager->SetProgressionMode(LiveOpsRemoteConfig::GetProgressionMode(_progressManager->ProgressionMode()));
    if (_energyManager)
        _energyManager->SetIsUseEnergySystem(LiveOpsRemoteConfig::GetIsEnergySystemActive(_energyManager->IsUseEnergySystem()));
    if (_dailyChallengeManager)
        _dailyChallengeManager->SetHasLevelIntAd(LiveOpsRemoteConfig::GetIsDailyChallengeHasLevelIntAd(_dailyChallengeManager->HasLevelIntAd()));
    if (_dailyChallengeManager) _dailyChallengeManager->OverrideDailyChallengeMilestones();
    // The present mode is passed as the fallback. The result decides which interstitial manager
    // IntAdManager() returns from now on.
    _intWaterfallMode = LiveOpsRemoteConfig::GetIntWaterfallMode(_intWaterfallMode);
    if (_quickBreakService) _quickBreakService->Initialize();
    if (_idleAdService) _idleAdService->Initialize();
    // Set last, after the values are applied and the two break services are started, so code that
    // sees the flag can rely on both.
    _liveOpsInitialized = true;
}

void GameManager::OnMediationInitialized() {
    // The three interstitial managers are all started, not just the one of the current mode,
    // because OnRemoteConfigLoaded may change the mode after this point.
    for (kinloom::IntAdManager* m : {_intAdManager.get(), _intWaterfallControlAdManager.get(), _intWaterfallEnabledAdManager.get()})
        if (m) m->Initialize();
    if (_rvAdManager) _rvAdManager->Initialize();
    if (_bannerAdManager) _bannerAdManager->Initialize();
    if (_appOpenAdManager) _appOpenAdManager->Initialize();
    if (_attributionManager) {
        // Attribution starts after the advertisement managers, and its callback is connected
        // before Initialize so that an immediate answer is not lost.
        _attributionManager->InitializedCallback.Add(*this, [this] { OnAttributionInitialized(); });
        _attributionManager->Initialize();
    }
}

void GameManager::OnAttributionInitialized() {
    // Applies the shop's unlock-stories flag to the story manager again, which needs both
    // managers; with the flag off nothing is changed.
    if (_shopManager && _storyManager && _shopManager->IsUnlockStories()) _storyManager->UnlockAllStories();
}

void GameManager::OnNoAdsPurchased(bool value) {
    if (_liveOpsProfileInit) _liveOpsProfileInit->UpdateIsNoAdsPurchased(value);
}

// --- events and curtains -------------------------------------------------------------------------------------

EventDataService* GameManager::eventService() {
    // The service is remembered once found. While the lookup gives null it is tried again at each
    // call, so callers have to test the result.
    if (!m_eventService) m_eventService = EventDataService::Get();
    return m_eventService;
}

void GameManager::UpdateEvents() {
    // The event curtain is dropped first, so ScreenTransition() gives the default one until the
    // new lookup has finished, and keeps doing so if no event is running.
    _eventScreenTransition = {};
    if (calendarTransitionCts) {
        // Two updates in quick succession would leave two lookups racing. Cancelling the earlier
        // one makes it stop at its token test, so only the latest lookup can set the curtain.
        calendarTransitionCts->Cancel();
        calendarTransitionCts->Dispose();
    }
    calendarTransitionCts = std::make_unique<engine::CancelSource>();
    // Not awaited: the update returns at once and the curtain is filled in when the window has
    // been loaded.
    TryInitializeScreenTransition(calendarTransitionCts->Token()).Forget();
}

engine::Task<> GameManager::TryInitializeScreenTransition(engine::CancelToken token) {
    if (!_calendarEventManager || !_calendarEventManager->IsEventOngoing()) co_return;
    // A local Ref, so the window manager is tested here and the call does not read the member
    // again.
    engine::Ref<kinloom::EventWindowManager> windows = _eventWindowManger;
    if (!windows) co_return;
    engine::Ref<kinloom::ScreenTransition> curtain = co_await windows->GetOrCreateWindow<kinloom::ScreenTransition>(
        config::EventType::CalendarEvent, EventWindowManager::CalendarTransitionKey, token);
    // The wait may have outlasted a newer UpdateEvents. Without this test an old lookup could put
    // back the curtain of an event that has since changed or ended.
    if (token.IsCancellationRequested()) co_return;
    _eventScreenTransition = curtain;
}

// --- accessors ------------------------------------------------------------------------------------------------

BaseHapticManager* GameManager::HapticManager() const { return _hapticManager.Get(); }
EventWindowManager* GameManager::EventWindowManager() const { return _eventWindowManger.Get(); }
Localizer* GameManager::Localizer() const { return _localizer.Get(); }
InfoPopup* GameManager::InfoPopup() const { return _infoPopup.Get(); }
SettingPopup* GameManager::SettingPopup() const { return _settingPopup.Get(); }
LanguagePopup* GameManager::LanguagePopup() const { return _languagePopup.Get(); }
UnlockPopup* GameManager::UnlockPopup() const { return _unlockPopup.Get(); }
SkinOfferPopup* GameManager::SkinOfferPopup() const { return _skinOfferPopup.Get(); }
StoryOfferPopup* GameManager::StoryOfferPopup() const { return _storyOfferPopup.Get(); }
NoInternetPopup* GameManager::NoInternetPopup() const { return _noInternetPopup.Get(); }
DailyChallengePassPopup* GameManager::DailyChallengePassPopup() const { return _dailyChallengePassPopup.Get(); }
EnergyRefillPopup* GameManager::EnergyRefillPopup() const { return _energyRefillPopup.Get(); }
MiniShopPopup* GameManager::MiniShopPopup() const { return _miniShopPopup.Get(); }
CloudSyncResultPopup* GameManager::CloudSyncResultPopup() const { return _cloudSyncResultPopup.Get(); }
CloudSyncConflictPopup* GameManager::CloudSyncConflictPopup() const { return _cloudSyncConflictPopup.Get(); }
FullLoadingView* GameManager::LoadingView() const { return _loadingView.Get(); }
PurchaseFailView* GameManager::PurchaseFailView() const { return _purchaseFailView.Get(); }
PurchaseSuccessView* GameManager::PurchaseSuccessView() const { return _purchaseSuccessView.Get(); }
QuickBreakWindow* GameManager::QuickBreakWindow() const { return _quickBreakWindow.Get(); }
ScreenTransition* GameManager::DefaultScreenTransition() const { return _screenTransition.Get(); }
ScreenTransition* GameManager::EventScreenTransition() const { return _eventScreenTransition.Get(); }

ScreenTransition* GameManager::ScreenTransition() const {
    // The event's curtain wins while it exists; once it is cleared or its object is gone, the
    // default is used without further steps.
    if (auto* t = _eventScreenTransition.Get()) return t;
    return _screenTransition.Get();
}

IntAdManager* GameManager::IntAdManagerOfMode(int mode) const {
    // Mode 2 picks the waterfall-enabled manager, mode 1 the control one, and each other number,
    // such as 0 or 5, the plain manager. The result is null when that manager was not made; there
    // is no fallback to another.
    if (mode == 2) return _intWaterfallEnabledAdManager.get();
    if (mode == 1) return _intWaterfallControlAdManager.get();
    return _intAdManager.get();
}

IntAdManager* GameManager::IntAdManager() const { return IntAdManagerOfMode(_intWaterfallMode); }

bool GameManager::Is3rdPatyInitialized() const {
    // Both the mediation and the publisher core must have finished; without a mediation manager
    // the answer stays false.
    return _adMediationManager && _adMediationManager->IsInitialized() && sdk::PublisherCore::Current().IsInitialized();
}

// --- settings -----------------------------------------------------------------------------------------------

void GameManager::SetSoundFlag(bool value) {
    _soundFlag = value;
    auto& prefs = engine::Prefs::Current();
    // Stored as 1 or 0, the form InitializeValues reads back. The value is saved before the
    // callback, so listeners find the field and the preferences already agreeing.
    prefs.SetInt(_prefKeySoundFlag, value ? 1 : 0);
    prefs.Save();
    SoundFlagChangedCallback.Invoke(value);
}

void GameManager::SetVibrateFlag(bool value) {
    _vibrateFlag = value;
    auto& prefs = engine::Prefs::Current();
    prefs.SetInt(_prefKeyVibrateFlag, value ? 1 : 0);
    prefs.Save();
    // The haptic manager gets the new value before the listeners do, so feedback they trigger
    // already follows it.
    if (auto* h = HapticManager()) h->SetHapticEnabled(value);
    VibrateFlagChangedCallback.Invoke(value);
}

int GameManager::AddBootCount(int value) { return SetBootCount(_bootCount + value); }

int GameManager::SetBootCount(int value) {
    _bootCount = value;
    // Written to the preferences without a Save call here, unlike the two flags; Save() below is
    // the explicit one.
    engine::Prefs::Current().SetInt(_prefKeyBootCount, _bootCount);
    return _bootCount;
}

int GameManager::CountBoot() {
    // With a start count of 3, boots 1 and 2 leave the notifications alone and the third
    // initializes them. On later boots the count is still high enough, so they start each time.
    // The IsInitialized test keeps a repeated call within one run from starting them twice.
    const int bootCount = AddBootCount(1);
    if (auto* notif = NotifManager(); notif && bootCount >= notif->_bootStartCount && !notif->IsInitialized())
        notif->Initialize();
    return bootCount;
}

void GameManager::Save() { engine::Prefs::Current().Save(); }

// --- focus ------------------------------------------------------------------------------------------------------

void GameManager::OnApplicationFocus(bool focus) {
    if (!focus) {
        engine::Log::Info("<color=green>[AppFocus] FocusLost</color>");
        // The moment is kept so that the length of the pause can be worked out after the return;
        // losing focus again replaces it.
        _lastPauseTime = engine::DateTime::Now();
    }
    // The app-open advertisement is tried before AppFocus is raised, so listeners hear of the
    // return only after that attempt. They get both the loss and the return of focus.
    if (focus) TryResumeAppOpenAd();
    AppFocus.Invoke(focus);
}

}  // namespace kinloom
