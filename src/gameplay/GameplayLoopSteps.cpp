/*
 * Holds steps that play loops share at the end of a level, on the way out of it and between two of
 * its stages. The functions keep no state: each looks up the game manager when it runs and mostly
 * does nothing, or returns null or false, when there is none. Work that must wait is put into a
 * tween sequence or behind the curtain, and those callbacks hold copies and checked references,
 * because the caller's arguments may be gone by then. The stage transition is the largest step: it
 * builds one sequence from the hooks and timings it is given and returns it to the caller.
 */
#include "gameplay/GameplayLoopSteps.h"

#include "analytics/AnalyticManager.h"
#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Lifetime.h"
#include "engine/Random.h"
#include "engine/audio/Audio.h"
#include "engine/tween/Tween.h"
#include "foundation/ui/BaseHapticManager.h"
#include "foundation/ui/InfoPopup.h"
#include "game/EconomyDataService.h"
#include "game/GameConstants.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItemExtension.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/ProgressLevelData.h"
#include "features/stories_skins_shop/StoryLevel.h"
#include "game/energy/GameEnergyManager.h"
#include "gameplay/FailResultView.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/QuitLevelPopup.h"
#include "gameplay/WinResultView.h"
#include "level/board/Person.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "platform/GameplayAdGates.h"
#include "platform/IdleAdService.h"
#include "platform/IntAdManager.h"
#include "platform/RVAdManager.h"

namespace kinloom::GameplayLoopSteps {

namespace {
constexpr const char* kPlacementReturn = "game_return";
constexpr const char* kNavHome = "nav_home";
}  // namespace

// Null without a game manager, so callers test the result before use; the next two lookups work
// the same way.
BaseHapticManager* Haptics() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->HapticManager() : nullptr;
}

AnalyticManager* Analytics() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->AnalyticManager() : nullptr;
}

GameProgressManager* Progress() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->ProgressManager() : nullptr;
}

void Feedback() {
    if (GameManager* gm = GameManager::Current()) gm->TriggerButtonFeedback();
}

// Only one of the two waits applies: with an interstitial the delay is not used, and the buttons
// are handed over as the attempt's callback.
void ShowButtonsAfterInterstitial(engine::Component& owner, bool interstitial, const std::string& placement, float delay,
                                  std::function<void()> showButtons) {
    auto sequence = engine::tween::MakeSequence(owner);
    if (interstitial) {
        // Captured by value, since the sequence runs this after the call has returned and the
        // caller's `placement` may no longer exist.
        sequence.AppendCallback(owner, [showButtons, placement] {
            if (GameManager* root = GameManager::Current()) root->TryShowInterstitial(placement, showButtons).Forget();
        });
        return;
    }
    sequence.AppendInterval(delay);
    sequence.AppendCallback(owner, std::move(showButtons));
}

// Whether an interstitial may show is decided here, at the call, while the fail view is looked up
// only when its buttons are due and is skipped if it has gone.
void ShowFailButtons(engine::Component& owner, engine::Ref<FailResultView> fail, int levelNumber, float delay, GameplayMode mode,
                     const std::string& placement) {
    GameManager* gm = GameManager::Current();
    ShowButtonsAfterInterstitial(owner, gm && gm->IsIntAdShowable(mode, levelNumber), placement, delay, [fail] {
        if (auto* f = fail.Get()) f->AnimateShowButton();
    });
}

// The haptic answers the tap, so it does not wait for the video or depend on the reward.
void ShowDoubleRewardVideo(std::function<void()> onReward, const std::string& placement) {
    if (GameManager* gm = GameManager::Current()) gm->ShowRewardedOrInfo(placement, std::move(onReward));
    if (auto* h = Haptics()) h->HapticLight();
}

// Without a currency manager nothing happens at all: no grant, no report and no change in the win
// view.
void GrantDoubleReward(int levelNumber, const std::vector<SimpleGameItem>& rewards, engine::Ref<WinResultView> win,
                       const std::function<void(GameItem& bag)>& addEventCurrency, const std::function<void(const GameItem& bag)>& report) {
    GameManager* gm = GameManager::Current();
    GameCurrencyManager* currency = gm ? gm->CurrencyManager() : nullptr;
    if (!currency) return;
    // Read once, so that the grant, the reported bag and the win view agree on whether coins were
    // doubled.
    const bool doubleCoins = EconomyDataService::CanDoubleLevelCoins();
    for (const auto& item : rewards)
        if (doubleCoins || item.Type != GameItemType::Coin) currency->AddCurrency(item);
    // The bag is built from all the rewards and corrected afterwards: if coins may not be doubled,
    // a reward of 20 coins is skipped by the loop above, and the bag's 20 is set back to 0 here.
    GameItem itemReward = GameItemExtension::ToGameItem(rewards);
    if (!doubleCoins) itemReward.SetHardCurrency(0);
    else if (addEventCurrency) addEventCurrency(itemReward);
    // Comes after `addEventCurrency`, which may still write its amount into the bag.
    if (report) report(itemReward);
    else if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.UseDoubleLevelReward(levelNumber, itemReward); });
    if (auto* w = win.Get()) w->DoubleReward(doubleCoins);
}

// The abandon report goes out whether or not an interstitial was allowed. The gate is asked for
// the default mode, whatever `levelType` says.
void ReportQuit(int levelNumber, const std::string& levelType) {
    GameManager* gm = GameManager::Current();
    if (gm && gm->IsIntAdShowable(GameplayMode::Default, levelNumber))
        if (auto* ads = gm->IntAdManager()) ads->Show(kPlacementReturn);
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.LevelAbandoned(levelNumber, levelType); });
}

// The level type and the tab name are stored before the scene change is requested, so they are in
// place whenever the menu comes up.
void GoToMainMenuHome() {
    RuntimeData::HomePopupData().ComingFromLevelType = GameplayMode::Default;
    if (GameManager* gm = GameManager::Current()) {
        gm->SetMainMenuDefNavName(kNavHome);
        gm->AnimateGoToScene(std::string(GameConstants::SceneNameMenu), false);
    }
}

// `then` may run inside this call, when there is no active curtain to wait for. Callers must
// therefore finish setting their own state before they call.
void AfterCurtain(engine::Component& owner, std::function<void()> then) {
    GameManager* gm = GameManager::Current();
    auto curtain = gm ? gm->AnimateShowScreenTransition() : engine::tween::Tween{};
    if (!curtain.IsActive()) return then();
    curtain.OnComplete(owner, std::move(then));
}

// The progression entry is looked up once the curtain is in, not at the tap. The owner is held by
// reference and checked, as it may be gone by then.
void GoToLevelScene(engine::Component& owner, int levelNumber) {
    engine::Ref<engine::Component> self(&owner);
    AfterCurtain(owner, [self, levelNumber] {
        GameProgressManager* progress = Progress();
        ProgressLevelData* entry = progress ? progress->GetProgressLevelData(levelNumber) : nullptr;
        if (!entry || !self) return;
        progress->WaitProgressLevelDataReady(
            *self, *entry,
            [](ProgressLevelData& ready) {
                auto asset = ready.LevelAsset();
                if (GameManager* root = GameManager::Current(); root && asset) root->GoToScene(asset->sceneName);
                IdleAdService::SetInLevel(true);
            },
            [](ProgressLevelData&) {});
    });
}

// False lets the retry go on, which is also the answer without an energy manager or with the
// system off. With it on, 0 energy opens the popup and returns true, while 1 is enough to play.
bool RetryNeedsEnergy() {
    GameManager* gm = GameManager::Current();
    GameEnergyManager* energy = gm ? gm->EnergyManager() : nullptr;
    if (!energy) return false;
    // Brings the values up to date before they are read; otherwise the check below could refuse a
    // retry on an old count.
    energy->RefreshValues(true);
    if (!energy->IsUseEnergySystem() || energy->CurrEnergy() >= 1) return false;
    gm->ShowEnergyRefillPopup(true);
    return true;
}

// On false the caller should leave without waiting: `onHide` has not been passed on and will not
// run.
bool AskBeforeQuit(GameplayUtil* util, std::function<void()> onHide) {
    GameManager* gm = GameManager::Current();
    GameEnergyManager* energy = gm ? gm->EnergyManager() : nullptr;
    if (!energy || !energy->IsUseEnergySystem()) return false;
    if (QuitLevelPopup* quit = util ? util->GetQuitLevelPopup() : nullptr) quit->AnimateShow(std::move(onHide));
    return true;
}

// The story mode is set before the scene change starts, so the gameplay scene finds it already
// chosen.
void GoToStory(const StoryLevel& storyLevel) {
    if (GameManager* gm = GameManager::Current()) {
        gm->SetGameplayModeStory(storyLevel.StoryId());
        gm->AnimateGoToScene(std::string(GameplayScene::kSceneName), true);
    }
}

// The view is looked up while the sequence is built, not after the delay. Without a view the
// sequence is just the delay and still completes.
engine::tween::Tween AnimateWinButton(engine::Component& owner, engine::Ref<BaseWinResultView> win, float delay) {
    auto sequence = engine::tween::MakeSequence(owner);
    sequence.AppendInterval(delay);
    if (auto* w = win.Get()) sequence.Append(w->AnimateShowButton());
    return sequence;
}

// Both gates must agree. A refusal hides the banner rather than leaving things alone, so one shown
// earlier does not stay up.
bool ShowGameBannerIfAllowed(int levelNumber, GameplayMode mode, const std::string& placement) {
    const bool show = EconomyDataService::IsBannerAdPlacement(std::string(GameConstants::BannerAdGamePlay)) &&
                      IsBannerAdGameShowable(mode, levelNumber);
    if (show) ShowBanner(placement.empty() ? std::string(GameConstants::BannerPlacementGame) : placement);
    else HideBanner();
    return show;
}

engine::tween::Sequence AnimateStageTransition(engine::Lifetime& owner, Level& level, Sublevel& previous, Sublevel& current,
                                               const StageTransition& steps) {
    Level::PersonList finishing = level.GetPersonInSublevel(previous);
    engine::Engine::Current().GetCosmeticRandom().Shuffle(finishing.begin(), finishing.end());
    PersonDrawer* tray = current.GetPersonDrawer().Get();
    PersonDrawer* previousTray = previous.GetPersonDrawer().Get();
    // The new stage's items come in two groups: the cards in its tray appear with the tray in the
    // last step, and the rest come in while the old stage hides.
    SublevelItemList trayItems, otherItems;
    if (tray)
        for (const auto& p : tray->DrawerPersons())
            if (p) trayItems.push_back(SublevelItemRef(*p));
    // Tray cards are left out here, or they would be activated in both steps. Without a tray every
    // item lands in `otherItems`.
    for (const auto& item : level.GetToBeActiveSublevelItems(current)) {
        auto* person = dynamic_cast<Person*>(item.GetComponent().Get());
        if (!person || !tray || !tray->HasPerson(*person)) otherItems.push_back(item);
    }
    // The interval stands in for a missing clue tween, so the step keeps its length and the joins
    // that follow still have something to run alongside.
    auto orInterval = [](engine::tween::Sequence& sequence, const std::function<engine::tween::Tween(float)>& clues, float duration) {
        if (clues) sequence.Append(clues(duration));
        else sequence.AppendInterval(duration);
    };

    auto sequence = engine::tween::MakeSequence(owner);
    // `steps` is only a reference, so whatever runs later is copied into its callback; the other
    // hooks are called while the sequence is being built.
    sequence.AppendCallback(owner, [play = steps.playFinish] {
        if (play) play();
    });
    if (steps.opening) steps.opening(sequence);
    // The delays stagger the cards: at 0.08 s the first starts at 0, the second at 0.08 and the
    // third at 0.16.
    for (size_t i = 0; i < finishing.size(); ++i)
        if (Person* p = finishing[i].Get()) sequence.Join(p->AnimateFinish().SetDelay(steps.finishInterval * static_cast<float>(i)));
    sequence.AppendInterval(0.2f);
    // With the default timings, the pause above and the three steps from here take 0.2 + 0.5 + 0.8
    // + 0.5 = 2.0 s, provided the clue and camera tweens keep to their durations.
    orInterval(sequence, steps.hideClues, steps.prepDuration);
    if (steps.joinHide) steps.joinHide(sequence, steps.prepDuration);
    if (previousTray) sequence.Join(previousTray->AnimateHide(steps.prepDuration));
    sequence.Join(level.AnimateActivateSublevelItems(otherItems, steps.prepDuration));
    if (steps.beforeMove) sequence.AppendCallback(owner, steps.beforeMove);
    // Without a valid camera tween the move's time still passes, so the new stage does not show
    // early.
    if (steps.cameraMove.IsValid()) sequence.Append(steps.cameraMove);
    else sequence.AppendInterval(steps.moveDuration);
    orInterval(sequence, steps.showClues, steps.showDuration);
    if (steps.joinShow) steps.joinShow(sequence, steps.showDuration);
    if (tray) sequence.Join(tray->AnimateShow(steps.showDuration));
    sequence.Join(level.AnimateActivateSublevelItems(trayItems, steps.showDuration));
    sequence.Join(level.AnimateEnableOrDisableSublevelItems(current, steps.showDuration));
    engine::Ref<Level> levelRef(&level);
    // The level is made ready before `done` runs, so `done` can count on it. If the level has
    // gone, `done` still runs.
    sequence.AppendCallback(owner, [levelRef, done = steps.done] {
        if (auto* l = levelRef.Get()) l->HandleReady();
        if (done) done();
    });
    return sequence;
}

void ApplySoundFlag(bool on) { engine::Audio::Current().SetMasterVolume(on ? 1.f : 0.f); }

}  // namespace kinloom::GameplayLoopSteps
