/*
 * Boots the main menu and links its tabs, header and popups to the game's managers. Start launches
 * StartUp, which waits some frames, initializes the tab managers, wires callbacks and opens the
 * default tab. From then on a tab change runs from OnNavButtonClicked through ActivateNavButton to
 * OnNavButtonActiveChanged, which tells the tab's manager and then the NavMenuStateChanged
 * listeners. Notification dots are recomputed from the managers, and the header views follow
 * currency and energy callbacks. Names tie a button to its manager, so a button's _navName must
 * equal one of the constants below.
 */
#include "menu/MainMenuManager.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "menu/MenuChallengeManager.h"
#include "menu/MenuDailyChallengeManager.h"
#include "features/stories_skins_shop/MenuShopManager.h"
#include "features/stories_skins_shop/MenuSkinManager.h"
#include "features/stories_skins_shop/MenuStoryManager.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "features/challenges/DailyChallengeOfferPopup.h"
#include "features/challenges/DailyRewardPopup.h"
#include "features/race/RaceCooldownPopup.h"
#include "features/race/RaceOfferPopup.h"
#include "features/race/RaceProgressPopup.h"
#include "features/race/RaceResultPopup.h"
#include "foundation/localisation/Localizer.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "game/energy/EnergyView.h"
#include "game/energy/GameEnergyManager.h"
#include "game/progress/GameProgressManager.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/NoAdsService.h"
#include "liveops/OfferPopupService.h"
#include "menu/HomeManager.h"
#include "menu/MainMenuBannerHandler.h"
#include "foundation/ui/MenuPopup.h"
#include "menu/MenuClaimRewardManager.h"
#include "menu/MenuNavButton.h"
#include "menu/SettingPopup.h"
#include "platform/NotifManager.h"

namespace kinloom {

namespace {

constexpr const char* kNavHome = "nav_home";
constexpr const char* kNavChallenge = "nav_challenge";
constexpr const char* kNavStory = "nav_story";
constexpr const char* kNavShop = "nav_shop";
constexpr const char* kNavDailyChallenge = "nav_daily_challenge";
constexpr const char* kNavSkin = "nav_skin";

GameManager* Root() { return GameManager::Current(); }

void Feedback() {
    if (GameManager* gm = Root()) gm->TriggerButtonFeedback();
}

}  // namespace

void MainMenuManager::Start() {
    popupFlowCts = std::make_unique<engine::CancelSource>();
    StartUp().Forget();
}

engine::Task<> MainMenuManager::StartUp() {
    co_await engine::EndOfFrame();
    co_await engine::NextFrameEnd();
    for (auto& camera : _uiCameras)
        if (camera) {
            // Only x and y are zeroed: a camera at (12, 5, -10) ends at (0, 0, -10).
            auto p = camera->GetTransform().GetPosition();
            camera->GetTransform().SetPosition({0, 0, p.z});
        }
    co_await engine::NextFrameEnd();

    GameManager* gm = Root();
    GameProgressManager* progress = gm ? gm->ProgressManager() : nullptr;
    const int n = progress ? progress->LevelNumber() : 1;
    // A new player reaching level 3 gets reminders before the second boot would start them.
    if (auto* notif = gm ? gm->NotifManager() : nullptr; notif && n == notif->CompleteLevelNumber() && !notif->IsInitialized())
        notif->Initialize();
    // Must be read before SetLastHomeNodeSeen(n) further down overwrites it. With 4 seen and n = 5
    // this is true; the next start still at level 5 compares 5 < 5 and gets false. The counter
    // goes up by one even if several levels were passed.
    _canShowRaceOffer = GameProgressManager::LastHomeNodeSeen() < n;
    if (_canShowRaceOffer && gm && gm->DailyChallengeManager()) gm->DailyChallengeManager()->AddOfferCompleteLevelCounter(1);

    InitializeManagers();

    const std::string defName = SafeGetDefNavName();
    // The buttons' callbacks are added only after this, so this first activation does not reach
    // the managers through OnNavButtonActiveChanged. ShowOpeningTab activates the tab again once
    // the handlers are in place.
    ActivateNavButton(GetNavButton(defName));
    for (auto& ref : _navButtons) {
        auto* button = ref.Get();
        if (!button) continue;
        button->ClickedCallback.Add(*this, [this](MenuNavButton& b) { OnNavButtonClicked(b); });
        button->ActiveChangedCallback.Add(*this, [this](MenuNavButton& b, bool active) { OnNavButtonActiveChanged(b, active); });
    }
    const ProgressionMode mode = progress ? progress->ProgressionMode() : ProgressionMode::Normal;
    // The challenge and skin tabs exclude each other: Normal and Time show the first, other modes
    // the second. A missing progress manager counts as Normal.
    const bool challengeShown = mode == ProgressionMode::Normal || mode == ProgressionMode::Time;
    if (auto* b = GetNavButton(kNavChallenge)) b->GetSceneObject().SetActive(challengeShown);
    if (auto* b = GetNavButton(kNavSkin)) b->GetSceneObject().SetActive(!challengeShown);

    WirePopups();
    WireHeader();
    RefreshChallengeNavNotif();
    RefreshStoryNavNotif();
    RefreshDailyChallengeNavNotif();

    // The transition goes up before the tab opens; ShowOpeningTab takes it down again, which can
    // be later if the tab's manager is still initializing.
    if (gm) gm->ImmediateShowScreenTransition();
    OpenDefaultTab(defName);
    if (auto* banner = _bannerHandler.Get()) banner->Initialize();

    if (gm) {
        if (auto* localizer = gm->Localizer())
            localizer->ActiveLanguageChangedCallback.Add(*this, [this](Language) {
                for (auto& b : _navButtons)
                    if (b) b->Localize();
                for (MenuPopup* popup : std::initializer_list<MenuPopup*>{_dailyRewardPopup.Get(), _raceOfferPopup.Get(), _raceProgressPopup.Get(),
                                                                         _raceResultPopup.Get(), _raceCooldownPopup.Get(), _dailyChallengeOfferPopup.Get()})
                    if (popup) popup->Localize();
            });
        gm->SoundFlagChangedCallback.Add(*this, [this](bool on) { OnGameManagerSoundFlagChanged(on); });
        OnGameManagerSoundFlagChanged(gm->SoundFlag());
    }
    GameProgressManager::SetLastHomeNodeSeen(n);
    EnergyTick().Forget();

    SetNoAdsPanel();
    if (auto* system = LiveOpsSystem::IfInitialized()) system->Find<NoAdsService>().OnNoAdsStatusChanged.Add(*this, [this](bool) { SetNoAdsPanel(); });
    if (gm && gm->ShopManager()) gm->ShopManager()->IsNoAdsChangedCallback.Add(*this, [this](bool) { SetNoAdsPanel(); });

    // Raised once the tabs, header and callbacks above are wired; the default tab itself may still
    // be waiting for its manager.
    if (gm) gm->MenuReady = true;
    _isStartUpDone = true;
}

// The callbacks here are added before the Initialize of the manager they belong to, so a
// notification or active change raised inside it is not missed.
void MainMenuManager::InitializeManagers() {
    WireHomeRace();
    if (auto* home = _homeManager.Get()) home->Initialize();
    if (auto* claim = _claimRewardManager.Get()) claim->Initialize();
    if (auto* m = _challengeManager.Get()) {
        m->HasNotifChangedCallback.Add(*this, [this] { RefreshChallengeNavNotif(); });
        m->MenuActiveChangedCallback.Add(*this, [this](bool) { RefreshChallengeNavNotif(); });
        m->Initialize();
    }
    if (auto* m = _storyManager.Get()) {
        m->HasNotifChangedCallback.Add(*this, [this] { RefreshStoryNavNotif(); });
        m->MenuActiveChangedCallback.Add(*this, [this](bool) { RefreshStoryNavNotif(); });
        m->MenuActiveChangedCallback.Add(*this, [this](bool active) { OnStoryActiveStatusChanged(active); });
        m->Initialize();
    }
    if (auto* m = _menuShopManager.Get()) m->Initialize();
    if (auto* m = _menuSkinManager.Get()) m->Initialize();
    if (auto* m = _menuDailyChallengeManager.Get()) {
        m->HasNotifChangedCallback.Add(*this, [this] { RefreshDailyChallengeNavNotif(); });
        m->MenuActiveChangedCallback.Add(*this, [this](bool) { RefreshDailyChallengeNavNotif(); });
        m->MenuActiveChangedCallback.Add(*this, [this](bool active) { OnDailyChallengeActiveStatusChanged(active); });
        m->Initialize();
    }
}

void MainMenuManager::WireHeader() {
    if (auto* b = _settingButton.Get()) b->onClick.Add(*this, [this] { OnSettingButtonClicked(); });
    if (auto* b = _addHardCurrencyButton.Get()) b->onClick.Add(*this, [] {
        Feedback();
        if (GameManager* gm = Root()) gm->ShowShopPopup(false, "add_coins");
    });
    if (auto* b = _noAdsButton.Get()) b->onClick.Add(*this, [this] { OnClickNoAds(); });

    GameManager* gm = Root();
    if (!gm) return;
    if (auto* currency = gm->CurrencyManager()) {
        // The start values are set at once; later changes come through the callbacks below and are
        // animated.
        if (auto* v = _townCurrencyView.Get()) v->ImmediateValue(currency->TownCurrency());
        if (auto* v = _hardCurrencyView.Get()) v->ImmediateValue(currency->HardCurrency());
        currency->TownCurrencyChangedCallback.Add(*this, [this](int v) { OnTownCurrencyChanged(v); });
        currency->HardCurrencyChangedCallback.Add(*this, [this](int v) { OnHardCurrencyChanged(v); });
    }
    if (auto* energy = gm->EnergyManager()) {
        // Refreshed before CurrEnergy is read, so the view starts from the refreshed value. The
        // energy callback is added only afterwards and plays no part in this first fill.
        energy->RefreshValues(true);
        if (auto* view = _energyView.Get()) {
            view->GetSceneObject().SetActive(energy->IsUseEnergySystem());
            view->SetEnergy(energy->CurrEnergy(), energy->EnergyConfigRepo().MaxEnergy());
            view->PlusButtonClickedCallback.Add(*this, [](EnergyView*) {
                Feedback();
                if (GameManager* root = Root()) root->ShowEnergyRefillPopup(false);
            });
        }
        energy->CurrEnergyChangedCallback.Add(*this, [this](int32_t v) { OnCurrEnergyChanged(v); });
    }
}

// The initialised callback comes only once, so a manager that is already done must be handled
// directly; waiting for it would leave the transition up. A tab without a manager opens at once as
// well. The name is captured by value because the lambda outlives this call.
void MainMenuManager::OpenDefaultTab(const std::string& navName) {
    MenuNavButton* button = GetNavButton(navName);
    IMenuNavManager* manager = button ? GetMenuNavManager(*button) : nullptr;
    if (!manager || manager->IsMenuNavManagerInitialized()) {
        ShowOpeningTab(navName);
        return;
    }
    manager->MenuNavManagerInitializedCallback.Add(*this, [this, navName] { ShowOpeningTab(navName); });
}

// Runs after the button handlers are wired, so this activation reaches the tab's manager. The
// cloud save check waits until the transitions are hidden.
void MainMenuManager::ShowOpeningTab(const std::string& navName) {
    ActivateNavButton(GetNavButton(navName));
    GameManager* gm = Root();
    if (!gm) return;
    gm->AnimateHideAllScreenTransitions().OnComplete(*this, [] {
        if (GameManager* root = Root()) root->CheckToSaveCloudProgress();
    });
}

// Falls back to home when the configured name has no button. Home itself isn't checked, but
// ActivateNavButton accepts the null that would follow.
std::string MainMenuManager::SafeGetDefNavName() const {
    GameManager* gm = Root();
    if (gm && GetNavButton(gm->MainMenuDefNavName())) return gm->MainMenuDefNavName();
    return kNavHome;
}

MenuNavButton* MainMenuManager::GetNavButton(const std::string& navName) const {
    for (auto& b : _navButtons)
        if (b && b->_navName == navName) return b.Get();
    return nullptr;
}

// Null for an unknown name as well as for a manager that isn't set, so callers must check.
IMenuNavManager* MainMenuManager::GetMenuNavManager(const MenuNavButton& button) const {
    const std::string& name = button._navName;
    if (name == kNavHome) return _homeManager.Get();
    if (name == kNavChallenge) return _challengeManager.Get();
    if (name == kNavStory) return _storyManager.Get();
    if (name == kNavShop) return _menuShopManager.Get();
    if (name == kNavDailyChallenge) return _menuDailyChallengeManager.Get();
    if (name == kNavSkin) return _menuSkinManager.Get();
    return nullptr;
}

void MainMenuManager::ActivateNavButton(MenuNavButton* button) {
    if (!button) return;
    // A button that is not a section only reports true: no other tab is switched off, and the open
    // one stays open.
    if (!button->IsSection()) {
        button->FireActiveChanged(true);
        return;
    }
    // Every other tab hears false, also one that was inactive already; then this one hears true.
    for (auto& other : _navButtons)
        if (other && other.Get() != button) other->SetNavActive(false);
    button->SetNavActive(true);
}

void MainMenuManager::OnNavButtonClicked(MenuNavButton& button) {
    IMenuNavManager* manager = GetMenuNavManager(button);
    // A tab without a manager, or whose manager isn't initialised yet, cannot be opened by a
    // click; the feedback plays all the same.
    if (manager && manager->IsMenuNavManagerInitialized()) ActivateNavButton(&button);
    Feedback();
}

void MainMenuManager::OnNavButtonActiveChanged(MenuNavButton& button, bool active) {
    // The manager hears first, then the listeners, the banner handler among them. Going from home
    // to story sends false for the other tabs, home included, and ("nav_story", true) last.
    if (IMenuNavManager* manager = GetMenuNavManager(button)) manager->HandleMenuActiveChanged(active);
    if (GameManager* gm = Root(); gm && !gm->NavMenuStateChanged.Empty()) gm->NavMenuStateChanged.Invoke(button._navName, active);
}

void MainMenuManager::RefreshNavNotif(const char* navName, bool hasNotif) {
    // An open tab shows no dot even if its manager reports one, which is why the dots are
    // refreshed on active changes too, not just on HasNotif changes.
    if (auto* button = GetNavButton(navName)) button->SetNotifActive(hasNotif && !button->IsActive);
}

void MainMenuManager::RefreshChallengeNavNotif() {
    auto* m = _challengeManager.Get();
    RefreshNavNotif(kNavChallenge, m && m->HasNotif());
}

void MainMenuManager::RefreshStoryNavNotif() {
    auto* m = _storyManager.Get();
    RefreshNavNotif(kNavStory, m && m->HasNotif());
}

void MainMenuManager::RefreshDailyChallengeNavNotif() {
    auto* m = _menuDailyChallengeManager.Get();
    RefreshNavNotif(kNavDailyChallenge, m && m->HasNotif());
}

void MainMenuManager::OnSettingButtonClicked() {
    GameManager* gm = Root();
    if (!gm) return;
    if (auto* popup = gm->SettingPopup()) popup->AnimateShow();
    gm->TriggerButtonFeedback();
}

void MainMenuManager::OnClickNoAds() {
    // The shop is the fallback: it opens without the live-ops system, or when ShowOffers returns
    // false.
    auto* system = LiveOpsSystem::IfInitialized();
    const bool shown = system && system->Find<OfferPopupService>().ShowOffers("NoAdsPack", nullptr);
    if (shown) return;
    if (GameManager* gm = Root()) gm->ShowShopPopup(false, "header-noads");
}

void MainMenuManager::SetNoAdsPanel() {
    GameManager* gm = Root();
    // Read from the shop manager on each call, so both no-ads callbacks can ignore their argument.
    // Without a game or shop manager nothing counts as owned and the panel shows.
    const bool owned = gm && gm->ShopManager() && gm->ShopManager()->IsNoAds();
    if (auto* panel = _noAdsPanel.Get()) panel->SetActive(!owned);
}

void MainMenuManager::OnTownCurrencyChanged(int value) {
    if (auto* v = _townCurrencyView.Get()) v->AnimateValue(value);
}

void MainMenuManager::OnHardCurrencyChanged(int value) {
    if (auto* v = _hardCurrencyView.Get()) v->AnimateValue(value);
}

void MainMenuManager::OnCurrEnergyChanged(int value) {
    if (auto* v = _energyView.Get()) v->SetCurrEnergy(value);
}

void MainMenuManager::OnGameManagerSoundFlagChanged(bool value) { engine::Audio::Current().SetMasterVolume(value ? 1.f : 0.f); }

engine::Task<> MainMenuManager::EnergyTick() {
    while (true) {
        co_await engine::Delay(1);
        // Looked up again after each wait, since the current manager can change while the task is
        // suspended. A change in energy reaches the view through the callback added in WireHeader.
        GameManager* gm = Root();
        if (gm && gm->EnergyManager()) gm->EnergyManager()->RefreshValues(true);
    }
}

void MainMenuManager::OnDestroy() {
    if (popupFlowCts) {
        // Cancel must come before reset, so that work holding a token from this source is told to
        // stop. The source is null when Start never ran.
        popupFlowCts->Cancel();
        popupFlowCts.reset();
    }
}

}  // namespace kinloom
