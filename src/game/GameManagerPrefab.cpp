/*
 * Assembles the game's root object in code. The registry holds a builder under the game manager's
 * prefab path; when it runs, Build puts a GameManager on the given root, fills it with managers,
 * and then adds the components, popups, loading view and curtain. The order matters: objects that
 * take a reference to another come after it, settings are handed out once the managers exist, and
 * popups on the shared canvas are built from back to front. The plain managers belong to the
 * GameManager, while components and views belong to the scene tree under the root and are only
 * pointed to.
 */
#include "game/GameManagerPrefab.h"

#include <nlohmann/json.hpp>

#include "analytics/AnalyticClients.h"
#include "analytics/AnalyticManager.h"
#include "analytics/AttributionManagerStarter.h"
#include "app/FullLoadingView.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "features/challenges/GameChallengeManager.h"
#include "features/challenges/GameChallengeStarManager.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "features/events/EventWindowManager.h"
#include "features/events/GameCalendarManager.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "features/race/GameRaceManager.h"
#include "features/stories_skins_shop/MiniShopPopup.h"
#include "features/stories_skins_shop/PurchaseFailView.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "features/stories_skins_shop/SkinOfferPopup.h"
#include "features/stories_skins_shop/StoryOfferPopup.h"
#include "features/town/GameTownManager.h"
#include "foundation/localisation/CJKFallbacker.h"
#include "foundation/localisation/LanguagePopup.h"
#include "foundation/localisation/LanguageRepo.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/ui/DeviceHapticManager.h"
#include "foundation/ui/InfoPopup.h"
#include "foundation/ui/transitions/BasicScreenTransition.h"
#include "foundation/ui/transitions/TransitionViews.h"
#include "game/GameCurrencyManager.h"
#include "game/GameDailyRewardManager.h"
#include "game/GameManager.h"
#include "game/GameManagerSettings.h"
#include "game/GamePowerupManager.h"
#include "game/GameShopManager.h"
#include "game/GameSkinManager.h"
#include "game/GameStoryManager.h"
#include "game/energy/EnergyConfigRepo.h"
#include "game/energy/EnergyRefillPopup.h"
#include "game/energy/GameEnergyManager.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/UnlockPopup.h"
#include "liveops/GameInventoryManager.h"
#include "menu/NoInternetPopup.h"
#include "menu/SettingPopup.h"
#include "platform/MediationAppOpenAdManager.h"
#include "platform/MediationBannerAdManager.h"
#include "platform/BaseRemoteConfigManager.h"
#include "platform/BaseStoreReviewManager.h"
#include "platform/CloudSyncConflictPopup.h"
#include "platform/CloudSyncResultPopup.h"
#include "platform/GameCloudSaveManager.h"
#include "platform/IAPManager.h"
#include "platform/IdleAdService.h"
#include "platform/MediationIntAdManager.h"
#include "platform/MediationIntWaterfallAdManager.h"
#include "platform/NotifManager.h"
#include "platform/QuickBreakService.h"
#include "platform/QuickBreakWindow.h"
#include "platform/MediationRVAdManager.h"
#include "platform/AdMediationManager.h"
#include "platform/AttributionManager.h"

namespace kinloom {

namespace {
// App-wide popups sit above the scenes' own canvases and below the loading view and the curtain.
constexpr int kPopupSortingOrder = 800;
}  // namespace

// The returned reference is to a component of root, so it lasts only as long as root does.
GameManager& GameManagerPrefab::Build(engine::SceneObject& root) {
    // A scoped object that lives until Build returns, so it spans every component and view made
    // below. Keep it first.
    engine::BuildHold hold;
    auto& gm = root.AddComponent<GameManager>();
    // Read once and shared: the town manager, GameManager::LoadSettings and the energy popup each
    // take their own section. If the file cannot be read this is an empty object and the build
    // still goes on.
    const engine::Json settings = GameManagerSettings::Shipped();

    gm._progressManager = std::make_unique<GameProgressManager>();
    gm._currencyManager = std::make_unique<GameCurrencyManager>();
    gm._inventoryManager = std::make_unique<GameInventoryManager>();
    gm._analyticManager = std::make_unique<AnalyticManager>();
    gm._gameAnalyticClient = std::make_unique<GameAnalyticClient>();
    gm._publisherAnalyticClient = std::make_unique<PublisherAnalyticClient>();
    gm._mobileAnalyticClient = std::make_unique<MobileAnalyticClient>();
    gm._adMediationManager = std::make_unique<AdMediationManager>();
    gm._attributionManager = std::make_unique<AttributionManager>();
    // The starter takes the attribution manager by reference and is itself passed to the analytic
    // client two lines down, so these are created in this order: manager, starter, client.
    gm._attributionStarter = std::make_unique<AttributionManagerStarter>(*gm._attributionManager);
    gm._attributionAnalyticClient = std::make_unique<AttributionAnalyticClient>();
    gm._attributionAnalyticClient->SetAttributionManager(*gm._attributionStarter);
    // Scene data: the attribution client heads the list; the tools stage starts it, once.
    gm._analyticManager->SetSceneClients({gm._attributionAnalyticClient.get()});
    gm._analyticManager->_isAutoInitializeOnStart = false;
    gm._iapManager = std::make_unique<IAPManager>();
    gm._remoteConfigManager = std::make_unique<BaseRemoteConfigManager>();
    gm._shopManager = std::make_unique<GameShopManager>();
    gm._townManager = std::make_unique<GameTownManager>();
    // The town manager is given its section directly, apart from the section
    // GameManager::LoadSettings takes below.
    gm._townManager->LoadSettings(engine::json::GetObject(settings, "town"));
    gm._challengeStarManager = std::make_unique<GameChallengeStarManager>();
    gm._challengeManager = std::make_unique<GameChallengeManager>();
    gm._storyManager = std::make_unique<GameStoryManager>();
    gm._dailyChallengeManager = std::make_unique<GameDailyChallengeManager>();
    gm._skinManager = std::make_unique<GameSkinManager>();
    gm._dailyRewardManager = std::make_unique<GameDailyRewardManager>();
    gm._raceManager = std::make_unique<GameRaceManager>();
    gm._energyManager = std::make_unique<GameEnergyManager>();
    gm._powerupManager = std::make_unique<GamePowerupManager>();
    gm._notifManager = std::make_unique<NotifManager>();
    gm._cloudSaveManager = std::make_unique<GameCloudSaveManager>();
    gm._calendarEventManager = std::make_unique<GameCalendarManager>();
    gm._xmas23Manager = std::make_unique<GameXmas23Manager>();
    gm._storeReviewManager = std::make_unique<DefStoreReviewManager>();
    // The waterfall test's control group shows the plain units, as the plain manager does.
    using Hears = MediationIntAdManager::Hears;
    // Two of the three interstitial managers are the same class, told apart by their name and by
    // what they listen to: the plain one hears its own shows, the control one its own shows but no
    // loads. The third has a class of its own for the waterfall.
    gm._intAdManager = std::make_unique<MediationIntAdManager>("IntAdManager", Hears::OwnShows);
    gm._intWaterfallControlAdManager = std::make_unique<MediationIntAdManager>("IntWaterfallControlAdManager", Hears::OwnShowsNoLoads);
    gm._intWaterfallEnabledAdManager = std::make_unique<MediationIntWaterfallAdManager>("IntWaterfallEnabledAdManager");
    gm._rvAdManager = std::make_unique<MediationRVAdManager>();
    gm._bannerAdManager = std::make_unique<MediationBannerAdManager>();
    gm._appOpenAdManager = std::make_unique<MediationAppOpenAdManager>();
    gm._quickBreakService = std::make_unique<QuickBreakService>();
    gm._idleAdService = std::make_unique<IdleAdService>();
    // Stays below the last make_unique, so that whichever managers it passes settings to already
    // exist.
    gm.LoadSettings(engine::json::GetObject(settings, GameManager::kSettingsMember));

    auto& localizer = root.AddComponent<Localizer>();
    // Must be set before the language popup is built, because that popup is given this same repo
    // by dereferencing the pointer.
    localizer._languageRepo = std::make_shared<LanguageRepo>(LanguageRepo::FromConfig());
    // Chinese, Japanese and Korean texts need their face in the fonts' fallbacks while that language is active.
    localizer._fallbackers.emplace_back(&root.AddComponent<CJKFallbacker>());
    // The localizer, like the haptics and event windows below, is a component owned by the root;
    // the game manager keeps a Ref to it, not ownership.
    gm._localizer = engine::Ref<Localizer>(&localizer);
    gm._hapticManager = engine::Ref<BaseHapticManager>(&root.AddComponent<DeviceHapticManager>());
    gm._eventWindowManger = engine::Ref<EventWindowManager>(&root.AddComponent<EventWindowManager>());

    // One child object with one canvas carries all the popups, so a single sorting order places
    // them as a group against the scenes.
    auto& popups = engine::SceneObject::CreateUI("AppPopups", &root);
    popups.AddComponent<engine::Canvas>().SetSortingOrder(kPopupSortingOrder);
    // First, so the notices it raises, such as the no-video one, draw over it.
    gm._miniShopPopup = &MiniShopPopup::Build(popups);
    // Popups on this canvas draw in the order they are built, later ones on top. Moving a Build
    // call therefore changes which popup covers which. The two strings are text keys for the
    // message and the button.
    gm._infoPopup = &InfoPopup::Build(popups, "ad_info.no_video", "general.ok_caps");
    gm._settingPopup = &SettingPopup::Build(popups);
    gm._cloudSyncResultPopup = &CloudSyncResultPopup::Build(popups);
    gm._cloudSyncConflictPopup = &CloudSyncConflictPopup::Build(popups);
    gm._languagePopup = &LanguagePopup::Build(popups, *localizer._languageRepo);
    gm._unlockPopup = &UnlockPopup::Build(popups);
    gm._skinOfferPopup = &SkinOfferPopup::Build(popups);
    gm._storyOfferPopup = &StoryOfferPopup::Build(popups);
    gm._noInternetPopup = &NoInternetPopup::Build(popups);
    gm._dailyChallengePassPopup = &DailyChallengePassPopup::Build(popups);
    // The energy rules come from the same settings object as the rest, turned into a repo for the
    // popup.
    gm._energyRefillPopup = &EnergyRefillPopup::Build(popups, EnergyConfigRepo::FromJson(engine::json::GetObject(settings, "energy")));
    gm._purchaseFailView = &PurchaseFailView::Build(popups);
    gm._purchaseSuccessView = &PurchaseSuccessView::Build(popups);
    gm._quickBreakWindow = &QuickBreakWindow::Build(popups);
    // Built on the root and not on the popup canvas, so it is not bound to the popups' sorting
    // order and can cover them.
    gm._loadingView = &FullLoadingView::Build(root);

    // The curtain gets its own UI object under the root, apart from the popups, as it has to cover
    // them during a scene change.
    auto& curtain = engine::SceneObject::CreateUI("ScreenTransition", &root);
    gm._screenTransition = &TransitionViews::BuildBasicScreenTransition(curtain);
    return gm;
}

void GameManagerPrefab::Register(engine::Registry& registry) {
    // Registering builds nothing; the lambda runs when the registry is asked for this prefab. It
    // drops the reference Build returns, since the caller already holds the root.
    registry.AddPrefab({.key = GameManager::kPrefabPath, .build = [](engine::SceneObject& root) { Build(root); }});
}

}  // namespace kinloom
