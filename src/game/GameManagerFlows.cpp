// The game manager's app-wide flows: the gameplay mode, the loading view, scene changes behind the curtain,
// coin buys, the shops, the settings popup and language, and its reactions to story, skin and wallet changes.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

#include "analytics/AnalyticManager.h"
#include "app/FullLoadingView.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "features/challenges/ChallengePersonalData.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "features/challenges/GameChallengeManager.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "features/stories_skins_shop/MiniShopPopup.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "features/stories_skins_shop/SkinOfferPopup.h"
#include "features/stories_skins_shop/StoryOfferPopup.h"
#include "foundation/localisation/LanguageHelper.h"
#include "foundation/localisation/LanguagePopup.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/BaseHapticManager.h"
#include "foundation/ui/InfoPopup.h"
#include "foundation/ui/transitions/ScreenTransition.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItem.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "game/GameSkinManager.h"
#include "game/GameStoryManager.h"
#include "game/energy/EnergyRefillPopup.h"
#include "game/energy/GameEnergyManager.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/UnlockPopup.h"
#include "liveops/LiveOpsProfileInit.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"
#include "liveops/RemoteShop.h"
#include "menu/NoInternetPopup.h"
#include "menu/SettingPopup.h"
#include "platform/BaseRemoteConfigManager.h"
#include "platform/CloudSyncConflictPopup.h"
#include "platform/CloudSyncResultPopup.h"
#include "platform/IdleAdService.h"
#include "sdk/reachability/Reachability.h"

namespace kinloom {

namespace tw = engine::tween;

// --- gameplay mode -----------------------------------------------------------------------------------------

void GameManager::SetGameplayModeDefault() { _gameplayMode = kinloom::GameplayMode::Default; }

// The mode changes even without a challenge manager; only the level number has nowhere to go then.
void GameManager::SetGameplayModeChallenge(int levelNumber) {
    _gameplayMode = kinloom::GameplayMode::Challenge;
    if (_challengeManager) _challengeManager->SetPlayLevelNumber(levelNumber);
}

// Only a level that is found and marked Classic gives StoryClassic. An id the story manager does
// not know, or no story manager, falls through to StoryGraph, so that mode does not prove the
// story exists.
void GameManager::SetGameplayModeStory(const std::string& storyId) {
    const StoryLevel* level = _storyManager ? _storyManager->GetLevel(storyId) : nullptr;
    _gameplayMode = level && level->_storyMode == StoryMode::Classic ? kinloom::GameplayMode::StoryClassic
                                                                      : kinloom::GameplayMode::StoryGraph;
    if (_storyManager) _storyManager->SetPlayStoryId(storyId);
}

void GameManager::SetGameplayModeDailyChallenge(const engine::DateTime& playDateTime) {
    _gameplayMode = kinloom::GameplayMode::DailyChallenge;
    if (_dailyChallengeManager) _dailyChallengeManager->SetPlayDate(playDateTime);
}

// --- loading view ------------------------------------------------------------------------------------------------

void GameManager::ShowLoading() {
    if (auto* v = LoadingView()) v->AnimateShow();
}

void GameManager::HideLoading() {
    if (auto* v = LoadingView()) v->AnimateHide();
}

// Shows the loading view with its own app-open text. Before a localizer is there, the text's
// default value is shown instead of a translation.
void GameManager::ShowLoadingAppOpen() {
    auto* v = LoadingView();
    if (!v) return;
    LocalizerBase* localizer = Localizer();
    v->AnimateShow(localizer ? _appOpenLoadingL10N.GetTranslateValue(*localizer) : _appOpenLoadingL10N.DefValue());
}

// --- scenes and curtains -------------------------------------------------------------------------------------------

tw::Sequence GameManager::AnimateGoToScene(const std::string& sceneName, bool gameplay) {
    // Builds a sequence that first closes the curtain and then, in a callback, asks for the scene.
    // Without a curtain the sequence holds the callback alone. Nothing here lifts the curtain
    // again: that is left to AnimateHideAllScreenTransitions or its immediate twin.
    tw::Sequence s = tw::MakeSequence(*this);
    if (auto* curtain = ScreenTransition()) s.Append(curtain->AnimateShow());
    // The callback runs after this method has returned, so the scene name and the flag are
    // captured by value; a reference to sceneName could dangle by then.
    s.AppendCallback(*this, [this, sceneName, gameplay] {
        GetEngine().GetScenes().LoadSceneAsync(sceneName);
        // Set in the same callback as the load, so the idle ads keep the old scene's state for as
        // long as the curtain is still closing.
        IdleAdService::SetInLevel(gameplay);
    });
    return s;
}

// The direct way: no curtain, and the idle ads' in-level flag stays as it was, unlike
// AnimateGoToScene.
void GameManager::GoToScene(const std::string& sceneName) { GetEngine().GetScenes().LoadScene(sceneName); }

tw::Tween GameManager::AnimateShowScreenTransition() {
    if (auto* curtain = ScreenTransition()) return curtain->AnimateShow();
    // An empty sequence rather than a null tween, so callers can chain onto the result whether or
    // not there is a curtain.
    return tw::MakeSequence(*this);
}

void GameManager::ImmediateShowScreenTransition() {
    if (auto* curtain = ScreenTransition()) curtain->ImmediateShow();
}

bool GameManager::IsScreenTransitionActive() const {
    auto* curtain = ScreenTransition();
    return curtain && curtain->IsShow();
}

// Lifts whichever of the two curtains are up, both at the same time. The result is empty when
// neither is showing.
tw::Sequence GameManager::AnimateHideAllScreenTransitions() {
    tw::Sequence s = tw::MakeSequence(*this);
    bool hidingDefault = false;
    if (auto* curtain = DefaultScreenTransition(); curtain && curtain->IsShow()) {
        s.Append(curtain->AnimateHide());
        hidingDefault = true;
    }
    if (auto* curtain = EventScreenTransition(); curtain && curtain->IsShow()) {
        // Join starts a tween together with the one appended last, so it is used only if the
        // default curtain was appended. With both up and, say, 0.5 s for each, the sequence lasts
        // 0.5 s; with Append it would last 1 s.
        if (hidingDefault) s.Join(curtain->AnimateHide());
        else s.Append(curtain->AnimateHide());
    }
    return s;
}

// Unlike the animated version this does not ask IsShow first: both curtains are told to hide
// whatever state they are in.
void GameManager::ImmediateHideAllScreenTransitions() {
    if (auto* curtain = DefaultScreenTransition()) curtain->ImmediateHide();
    if (auto* curtain = EventScreenTransition()) curtain->ImmediateHide();
}

// --- coin purchases ---------------------------------------------------------------------------------------------

bool GameManager::CanBuySkin(SkinType skinType, const std::string& id) const {
    // Without a currency manager the balance counts as 0.
    return _skinManager && _skinManager->CanBuySkin(skinType, id, _currencyManager ? _currencyManager->HardCurrency() : 0);
}

// The skin manager decides the price and whether the skin can be had; an owned or unaffordable skin costs nothing.
void GameManager::BuySkin(SkinType skinType, const std::string& id, bool isOffer) {
    if (!_skinManager) return;
    // Tells a purchase from a free claim. It stays empty when the skin manager hands over the skin
    // without calling the payment callback, and then a claim is reported. A price of 0 that does
    // pass through the callback still fills it and counts as a purchase.
    std::optional<int> paid;
    // The callback checks the balance and charges in one step, and its result tells the skin
    // manager whether the price was paid. With 100 coins and a price of 150 it returns false and
    // takes nothing; with exactly 150 it pays, leaving 0.
    const bool bought = _skinManager->BuySkin(skinType, id, [&](int price) {
        if (!_currencyManager || _currencyManager->HardCurrency() < price) return false;
        _currencyManager->AddHardCurrency(-price, true);
        paid = price;
        return true;
    });
    // A refused buy ends here, so no analytics go out for it.
    if (!bought) return;
    if (paid) {
        GameItem cost;
        cost.SetHardCurrency(*paid);
        if (_analyticManager) _analyticManager->Send([&](BaseAnalyticClient& c) { c.BuySkin(id, cost); });
    } else {
        const int level = _progressManager ? _progressManager->LevelNumber() : 0;
        if (_analyticManager) _analyticManager->Send([&](BaseAnalyticClient& c) { c.ClaimSkin(id, isOffer, level); });
    }
    // Read only after the buy has succeeded, so the progress sent describes the collection as it
    // now stands.
    const int owned = _skinManager->GetOwnedBoughtSkinCount();
    if (_analyticManager) _analyticManager->Send([&](BaseAnalyticClient& c) { c.ProgressSkin(owned); });
}

// A balance equal to the cost is enough. If either manager is absent the answer is false, which
// UnlockChallengeLevel relies on to refuse.
bool GameManager::CanUnlockChallengeLevel(int levelNumber) const {
    return _challengeManager && _currencyManager &&
           _currencyManager->HardCurrency() >= _challengeManager->GetUnlockCost(levelNumber);
}

bool GameManager::UnlockChallengeLevel(int levelNumber) {
    if (!_challengeManager) return false;
    // The balance is checked here, not by the callers: a short balance spends nothing and unlocks nothing.
    if (!CanUnlockChallengeLevel(levelNumber)) {
        engine::Log::Warning("Challenge", engine::Format("Cannot unlock challenge {0}: {1} coins needed", levelNumber,
                                                         _challengeManager->GetUnlockCost(levelNumber)));
        return false;
    }
    auto& records = PersonalDataManager::Instance();
    // A level without a record gets one here. The flag is changed on the record first, and
    // SavePersonalData below is the step that stores it, so it must stay after the change.
    records.GetPersonalData<ChallengePersonalData>().GetOrCreateData(GameChallengeManager::GetChallengeId(levelNumber)).SetIsUnlocked(true);
    if (_currencyManager) _currencyManager->AddHardCurrency(-_challengeManager->GetUnlockCost(levelNumber), true);
    records.SavePersonalData<ChallengePersonalData>();
    return true;
}

void GameManager::ShowEnergyRefillPopup(bool withNoEnergyEffect) {
    if (!_energyManager) return;
    // Refreshed before the popup reads the energy and the seconds left, so it does not open on
    // stale figures.
    _energyManager->RefreshValues(true);
    auto* popup = EnergyRefillPopup();
    if (!popup) return;
    popup->AnimateShow(_energyManager->CurrEnergy(), _energyManager->GetRefillSecondsRemaining(), {});
    if (withNoEnergyEffect) popup->AnimateNoEnergyFloating();
}

// Refills the energy for coins. A short balance changes nothing and leads to the shop instead,
// leaving the refill popup as it is.
void GameManager::OnEnergyRefillPopupRefillClicked() {
    if (!_energyManager || !_currencyManager) return;
    // Time may have passed while the popup was open, so the values are brought up to date before
    // the cost and the starting energy are read.
    _energyManager->RefreshValues(true);
    const int cost = _energyManager->GetEnergyRefillCost();
    if (_currencyManager->HardCurrency() < cost) {
        ShowShopPopup(true, "energy_refill");
        return;
    }
    // Must be read before SetCurrEnergyToMax, since analytics wants the energy the player had when
    // buying; afterwards it would report the maximum.
    const int startingEnergy = _energyManager->CurrEnergy();
    if (auto* popup = EnergyRefillPopup()) popup->AnimateRefill();
    _energyManager->SetCurrEnergyToMax();
    _energyManager->SaveCurrentValues();
    _currencyManager->AddHardCurrency(-cost, true);
    GameItem paid;
    paid.SetHardCurrency(cost);
    if (_analyticManager) _analyticManager->Send([&](BaseAnalyticClient& c) { c.RefillEnergy(startingEnergy, paid); });
}

// --- shops --------------------------------------------------------------------------------------------------------

void GameManager::ShowShopPopup(bool withNoCoinEffect, const std::string& placement) {
    if (_remoteShopService) _remoteShopService->remoteShop.OpenShop("main_shop", placement);
    else engine::Log::Warning("GameManager", "No configuration-driven shop to open at " + placement);
    // Asked for by callers whose player is short of coins, such as the energy refill. It goes out
    // after the shop has been told to open.
    if (withNoCoinEffect) FocusCoins.InvokeCatching();
}

void GameManager::ShowMiniShopPopup() {
    if (auto* p = MiniShopPopup()) p->AnimateShow();
    SendShopEnterAnalytic("mini_shop");
}

void GameManager::SendShopEnterAnalytic(const std::string& overrideLocation) {
    // An empty location stands for the menu's shop; other entrances name themselves, as
    // ShowMiniShopPopup does.
    const std::string location = overrideLocation.empty() ? std::string("menu_shop") : overrideLocation;
    if (_analyticManager) _analyticManager->Send([&](BaseAnalyticClient& c) { c.EnterShop(location); });
}

// Owning no-ads switches this popup off whatever the connection. Without a shop manager the player
// counts as not owning it, so being offline is then enough. The connection is looked up on each
// call, not remembered.
bool GameManager::IsNeedShowNoInternetPopup() const {
    const bool noAds = _shopManager && _shopManager->IsNoAds();
    return !noAds && sdk::Reachability::Current().DeviceStatus() == sdk::Reachability::Status::NotReachable;
}

void GameManager::OnNoInternetPopupNoAds() {
    tw::Sequence s = tw::MakeSequence(*this);
    if (auto* p = NoInternetPopup()) s.Append(p->AnimateHide());
    // The offer waits for the popup's hide animation, so the two do not overlap. The offer service
    // is looked up when the callback runs, and nothing opens if live ops is not initialised.
    s.AppendCallback(*this, [] {
        if (auto* popups = LiveOpsSystem::FindIfInitialized<OfferPopupService>()) popups->ShowOffers("NoAdsPack", {});
    });
}

// --- settings popup and language -------------------------------------------------------------------------------

void GameManager::OnSettingSoundToggled() { SetSoundFlag(!_soundFlag); }
void GameManager::OnSettingVibrateToggled() { SetVibrateFlag(!_vibrateFlag); }

void GameManager::OnSettingLanguageClicked() {
    auto* p = LanguagePopup();
    auto* localizer = Localizer();
    if (p && localizer) p->AnimateShow(localizer->ActiveLanguage());
}

void GameManager::OnLanguagePopupSelectLanguage(Language language) {
    auto* localizer = Localizer();
    if (!localizer) return;
    // Both settings are changed: the player's choice and the language in use. Texts already built
    // are redone in OnLocalizerActiveLanguageChanged, not here.
    localizer->SetSelectedLanguage(language);
    localizer->SetActiveLanguage(language);
}

// Built popups keep their old texts until told otherwise, so each app-wide view with translated
// texts needs an entry here; one left out stays in the previous language. Views that are not there
// are skipped.
void GameManager::OnLocalizerActiveLanguageChanged(Language) {
    if (auto* p = UnlockPopup()) p->Localize();
    if (auto* p = StoryOfferPopup()) p->Localize();
    if (auto* p = SkinOfferPopup()) p->Localize();
    if (auto* p = SettingPopup()) {
        // The settings popup needs more than new texts: its language view and its toggles are set
        // again too.
        ShowLanguageView();
        p->Localize();
        SetSettingsToggles();
    }
    if (auto* p = CloudSyncResultPopup()) p->Localize();
    if (auto* p = CloudSyncConflictPopup()) p->Localize();
    if (auto* p = LanguagePopup()) p->Localize();
    if (auto* p = EnergyRefillPopup()) p->Localize();
    if (auto* v = LoadingView()) v->Localize();
    if (auto* v = PurchaseSuccessView()) v->Localize();
    if (auto* p = InfoPopup()) p->Localize();
    if (auto* p = NoInternetPopup()) p->Localize();
    if (auto* p = DailyChallengePassPopup()) p->Localize();
}

void GameManager::TriggerButtonFeedback() {
    if (auto* h = HapticManager()) h->HapticLight();
}

void GameManager::FetchRemoteConfigs() {
    if (_remoteConfigManager) _remoteConfigManager->FetchConfigs();
}

// --- change reactions -------------------------------------------------------------------------------------------

void GameManager::SetLiveOpsProfileFacts() {
    if (!_liveOpsProfileInit) return;
    // Recomputed from the root's managers: the stories fact counts the unlock-all-stories purchase too.
    _liveOpsProfileInit->UpdateIsAllStoriesUnlocked();
    _liveOpsProfileInit->UpdateIsNoAdsPurchased();
    _liveOpsProfileInit->UpdateIsAllSkinsUnlocked();
}

void GameManager::OnStoryManagerStoryUnlocked(const std::vector<std::string>& storyIds) {
    if (!_storyManager) return;
    if (_liveOpsProfileInit) _liveOpsProfileInit->UpdateIsAllStoriesUnlocked();
    // The first entry is the total over all modes, filed under StoryMode::None; after it comes one
    // entry for each mode touched by this unlock. Three new stories, two Classic and one of
    // another mode, give three entries: the total, Classic and the other.
    std::vector<std::pair<StoryMode, int>> progress{{StoryMode::None, _storyManager->GetUnlockedStoryCount()}};
    for (const auto& id : storyIds) {
        const StoryLevel* level = _storyManager->GetLevel(id);
        if (!level) continue;
        const StoryMode mode = level->_storyMode;
        // The search starts at the second entry to skip the total. Otherwise a level whose own
        // mode is None would match the total and be left out. The vector holds the total from the
        // start, so begin() + 1 is valid.
        if (std::none_of(progress.begin() + 1, progress.end(), [mode](const auto& p) { return p.first == mode; }))
            progress.emplace_back(mode, _storyManager->GetUnlockedStoryCount(mode));
    }
    if (_analyticManager) _analyticManager->Send([&](BaseAnalyticClient& c) { c.StoryUnlockProgress(progress); });
}

// The stories are unlocked before the profile fact is recomputed, so the fact sees the result. A
// change to false locks nothing again; it only refreshes the fact.
void GameManager::OnShopManagerIsUnlockStoriesChanged(bool value) {
    if (value && _storyManager) _storyManager->UnlockAllStories();
    if (_liveOpsProfileInit) _liveOpsProfileInit->UpdateIsAllStoriesUnlocked();
}

// The ids are not needed, as the fact is about the whole collection and is worked out anew.
void GameManager::OnSkinManagerOwn(const std::vector<std::string>&) {
    if (_liveOpsProfileInit) _liveOpsProfileInit->UpdateIsAllSkinsUnlocked();
}

void GameManager::OnHardCurrencyChanged(int value) {
    if (_analyticManager) _analyticManager->Send([&](BaseAnalyticClient& c) { c.SetHardCurrency(value); });
}

// Town coins are what the analytics clients know as the soft currency.
void GameManager::OnTownCurrencyChanged(int value) {
    if (_analyticManager) _analyticManager->Send([&](BaseAnalyticClient& c) { c.SetSoftCurrency(value); });
}

}  // namespace kinloom
