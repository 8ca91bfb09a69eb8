/*
 * Runs the daily-challenge level from loading the day's entry to the return to the daily-challenge
 * tab. Start wires the shared and the daily views and waits for the entry; StartDailyLevel then
 * creates and prepares the level. Placements are counted in OnPutFinalizing, and OnPutCompleted
 * moves the level on or may bring up an interstitial. A win is recorded and paid as soon as the
 * level completes, so the win view's button only has to leave. Before the result buttons appear,
 * the pass offer comes first and an interstitial second.
 */
#include "gameplay/modes/GameplayDailyChallengeManager.h"

#include "analytics/AnalyticManager.h"
#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tween.h"
#include "features/challenges/DailyChallengeLevel.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "features/events/GameCalendarManager.h"
#include "foundation/config/DataEditor.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/ui/BaseHapticManager.h"
#include "game/CurrencyView.h"
#include "game/EconomyDataService.h"
#include "game/GameConstants.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItemExtension.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/LevelAsset.h"
#include "game/progress/ProgressLevelData.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/FailResultView.h"
#include "gameplay/GameplayLoopSteps.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/HintView.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/PreIntAdView.h"
#include "gameplay/ProgressTextBar.h"
#include "gameplay/WinResultData.h"
#include "gameplay/WinResultView.h"
#include "gameplay/ZoomSliderView.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/manager/LevelManager.h"
#include "level/model/Sublevel.h"
#include "platform/GameplayAdGates.h"
#include "platform/IntAdManager.h"
#include "platform/LiveOpsRemoteConfig.h"
#include "platform/SafeAreaService.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "GameplayDailyChallengeManager";
// Goes with a loss. QuitLevel reports the same event with an empty reason and its flag set to
// true.
constexpr const char* kReasonOutOfHearts = "out_of_hearts";
// The interstitial gates of the level's middle and of leaving take the first completed level.
constexpr int kGateLevelNumber = 1;
// Seconds between the end of the advertisement and the start of the overlay's hiding.
constexpr float kLevelIntAdHideDelay = 0.25f;

using GameplayLoopSteps::Analytics;
using GameplayLoopSteps::Haptics;

// A std::string is not made from a string_view implicitly, so the constants go through this helper
// where a string is needed.
std::string S(std::string_view v) { return std::string(v); }

// Null when there is no game manager or it has no daily manager, so the callers test the result.
GameDailyChallengeManager* Daily() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->DailyChallengeManager() : nullptr;
}

GameCurrencyManager* Currency() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->CurrencyManager() : nullptr;
}

// Counts as level 1 without a progress manager. Only the interstitial before the result buttons
// uses this number; the other gates here take kGateLevelNumber.
int MainLevelNumber() {
    GameProgressManager* progress = GameplayLoopSteps::Progress();
    return progress ? progress->LevelNumber() : 1;
}
}  // namespace

// Null without a level, and also when the current level is of another type.
DailyChallengeLevel* GameplayDailyChallengeManager::CurrentDailyLevel() const { return dynamic_cast<DailyChallengeLevel*>(CurrentLevel()); }

int GameplayDailyChallengeManager::DailyChallengeNumber() const {
    const DailyChallengeLevel* level = CurrentDailyLevel();
    // 0 stands for no daily level.
    return level ? level->DailyChallengeNumber() : 0;
}

engine::DateTime GameplayDailyChallengeManager::PlayDate() const {
    GameDailyChallengeManager* daily = Daily();
    // Without a daily manager the present day stands in, so callers always get a date.
    return daily ? daily->SafePlayDate() : engine::DateTime::Now();
}

bool GameplayDailyChallengeManager::IsPassOwned() const {
    GameDailyChallengeManager* daily = Daily();
    // Without a daily manager the pass counts as not owned, and the advertisement gates stay in
    // force.
    return daily && daily->IsIAPPassBought(PlayDate());
}

// --- Scene start ------------------------------------------------------------------------------------------------

void GameplayDailyChallengeManager::Start() {
    GameManager::Instance();
    WireLoop();
    WireDailyViews();
    if (auto* powerups = _powerupManager.Get()) {
        const auto& experiments = DataEditor::Configs::ExperimentConfigs;
        // Only the value 1 limits the payment to coins; a missing configuration or another value
        // passes false.
        powerups->SetIsPaymentHardCurrencyOnly(experiments && experiments->BoosterCoinOnly == 1);
    }
    // The field's present value goes in and the answer replaces it, so a second call would start
    // from the first answer.
    _reviveLifeAddition = LiveOpsRemoteConfig::GetReviveLifeAddition(_reviveLifeAddition);
    InitBalancyRemoteConfig();

    GameDailyChallengeManager* daily = Daily();
    ProgressLevelData* entry = daily ? daily->GetPlayLevelData() : nullptr;
    GameProgressManager* progress = GameplayLoopSteps::Progress();
    // Tested before the wait, because without an entry or a progress manager neither callback
    // below could ever bring the player out of the scene.
    if (!entry || !progress) return LeaveToDailyTab("the day has no level");
    progress->WaitProgressLevelDataReady(
        *this, *entry, [this](ProgressLevelData& ready) { OnPlayLevelReady(ready); },
        [this](ProgressLevelData&) { LeaveToDailyTab("the day's level did not load"); });
}

void GameplayDailyChallengeManager::WireDailyViews() {
    if (auto* win = _dailyWinResultView.Get()) {
        // Both this view and the overlay below are switched on here. The overlay is hidden at
        // once, the win view by StartDailyLevel.
        win->GetSceneObject().SetActive(true);
        win->ActionButtonCallback.Add(*this, [this] {
            GameplayLoopSteps::Feedback();
            OnDailyWinButton();
        });
        win->DoubleButtonCallback.Add(*this, [this] {
            GameplayLoopSteps::Feedback();
            OnDailyWinDouble();
        });
        // The view asks for its buttons through this callback, which lets the pass offer and the
        // interstitial come before them.
        win->PreButtonShowCallback.Add(*this, [this] { OnDailyWinPreButtonShow(); });
    }
    if (auto* overlay = _preIntAdView.Get()) {
        overlay->GetSceneObject().SetActive(true);
        overlay->ImmediateHide();
    }
    // The daily challenge has no level header: the placed-persons bar takes its place, and the tree can be
    // zoomed and panned over.
    if (auto* header = _levelHeaderGO.Get()) header->SetActive(false);
    if (auto* bar = _progressBar.Get()) {
        bar->GetSceneObject().SetActive(true);
        // In the place of the hidden header, clear of the hearts.
        if (auto* rect = bar->GetSceneObject().GetRectTransform()) {
            rect->SetAnchoredPosition({-100, 0});
            rect->SetSizeDelta({200, 48});
        }
    }
    if (auto* zoom = _zoomSliderView.Get()) zoom->SetVisible(true);
    if (auto* panner = _cameraPanner.Get()) panner->SetIsPanHardEnabled(true);
}

void GameplayDailyChallengeManager::OnPlayLevelReady(ProgressLevelData& entry) {
    auto asset = entry.LevelAsset();
    // A loaded entry may still have no asset, and without a level manager there is nothing to hand
    // it to.
    if (!asset || !_levelManager) return LeaveToDailyTab("the day's level asset is missing");
    // Comes before StartDailyLevel, since CreateLevel takes its prefab from here.
    _levelManager->SetCurrentLevelAsset(asset->prefab);
    StartDailyLevel();
}

void GameplayDailyChallengeManager::LeaveToDailyTab(const std::string& why) {
    engine::Log::Error(kTag, "The daily challenge cannot be played: " + why + "; back to the daily-challenge tab");
    // Goes through the ordinary way out, so the _leaving flag also stops a second failure from
    // changing the scene twice.
    GoToMainMenuDailyChallenge();
}

// --- Level start --------------------------------------------------------------------------------------------------

void GameplayDailyChallengeManager::StartDailyLevel() {
    // Stops this object's own tweens first, among them an interstitial's delayed hiding, so none
    // of them reaches into the new level.
    engine::tween::KillAll(*this);
    GameManager* gm = GameManager::Current();
    // The curtain comes down before the level is created, so the player does not see the board
    // being put together.
    if (gm) gm->ImmediateShowScreenTransition();
    LevelManager* manager = _levelManager.Get();
    const ProgressionMode mode = manager ? manager->GetPlayProgressionMode() : ProgressionMode::Normal;
    engine::Ref<BaseLevel> created = manager ? manager->CreateLevel() : nullptr;
    auto* level = dynamic_cast<DailyChallengeLevel*>(created.Get());
    // Also taken when the arranger is missing, as Initialize below needs one.
    if (!level || !_levelArranger) return LeaveToDailyTab("the created level is not a daily-challenge level");

    // The three callbacks are in place before Initialize, which already puts cards on their slots,
    // so nothing it raises is missed.
    level->SublevelChangedCallback.Add(*this, [this](Level& l, Sublevel& p, Sublevel& c) { OnLevelSublevelChanged(l, p, c); });
    level->LifeChangedCallback.Add(*this, [this](int lives) { OnLevelLifeChanged(lives); });
    level->CompletedCallback.Add(*this, [this](BaseLevel& l, bool win) { OnLevelCompleted(l, win); });
    // Comes before Initialize, so the level is set up with its hints already in their final order.
    level->ShuffleSublevelHints();
    // Its own initialisation puts the first cards on their slots.
    level->Initialize(*_levelArranger);
    // A daily level is paid by the daily manager and not by the main progression.
    // OnLevelCompleted, GrantWinRewards and DoDailyDouble read the rewards back from the level.
    if (GameDailyChallengeManager* daily = Daily()) level->SetRewards(daily->GetRewards());
    // The interstitial's counts start over with each level, so placements of an earlier try do not
    // bring one on sooner.
    _completePersonCount = _completeClueCount = 0;
    _winTaken = false;

    SetPanBounds(*level);
    ResetLevelViews(*level);
    if (auto* win = _dailyWinResultView.Get()) win->ImmediateHide();
    if (auto* powerups = _powerupManager.Get())
        powerups->HandleLevelStart(mode, GameplayMode::DailyChallenge, level->DailyChallengeNumber(), std::nullopt, _attemptCount);
    if (auto* bar = _progressBar.Get()) {
        bar->ImmediateFillBar(0);
        // The total is the number of slots that were empty at the start: with 12 of them the bar
        // reads "0 / 12".
        bar->SetBarText(engine::Format("0 / {0}", level->InitEmptySlotCount()));
    }
    if (auto* util = _gameplayUtil.Get()) {
        util->PutEventSlot(*level, level->GetRandom());
        util->ImmediateHideInficursor();
    }
    ApplyLevelSkins(*level);
    if (auto* revive = _reviveView.Get()) revive->ImmediateHide();
    if (auto* overlay = _preIntAdView.Get()) overlay->ImmediateHide();
    // Switched off ahead of the entrance, so no card can be moved while it plays.
    SetInputEnabled(false);
    ShowBannerIfAllowed();
    // The finger shows whether or not this level can be zoomed and panned.
    PlayEntrance(*level, true);

    // The start is reported and recorded last, so a try that was given up above counts neither as
    // started nor as played.
    const int number = level->DailyChallengeNumber(), attempt = _attemptCount;
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.DailyChallengeStart(number, attempt); });
    if (GameDailyChallengeManager* daily = Daily()) daily->RecordPlay();
}

void GameplayDailyChallengeManager::ShowBannerIfAllowed() {
    // Both the economy data and the general gate must agree. The one answer then goes to the hint
    // view, the banner and the safe area, so the layout always matches what is on the screen.
    const bool show = EconomyDataService::IsBannerAdPlacement(S(GameConstants::BannerAdGamePlay)) &&
                      IsBannerAdGameShowable(GameplayMode::DailyChallenge, kGateLevelNumber);
    if (auto* hints = _hintView.Get()) hints->HandleBannerEnabled(show);
    if (show) ShowBanner(S(GameConstants::BannerPlacementDailyChallenge));
    else HideBanner();
    SafeAreaService::RefreshSafeArea(show);
}

// --- Placements and the mid-level interstitial ----------------------------------------------------------------------

void GameplayDailyChallengeManager::OnPutFinalizing(PersonSlot&, int completedClues) {
    // One placement adds one person but may finish several clues: a person who completes two adds
    // 1 here and 2 below. TryShowLevelIntAd weighs both counts.
    ++_completePersonCount;
    _completeClueCount += completedClues;
}

void GameplayDailyChallengeManager::OnPutCompleted() {
    Level* level = CurrentLevel();
    Sublevel* active = level ? level->ActiveSublevel().Get() : nullptr;
    // Without an active sublevel there is nothing to move on and no interstitial either.
    if (!active) return;
    // A sublevel's end never meets the interstitial: the next sublevel or the win comes instead.
    if (active->IsCompleted()) {
        // What follows arrives through the level's own callbacks, OnLevelSublevelChanged or
        // OnLevelCompleted.
        level->ProceedLevel();
        return;
    }
    TryShowLevelIntAd();
}

void GameplayDailyChallengeManager::TryShowLevelIntAd() {
    GameDailyChallengeManager* daily = Daily();
    // The daily manager decides from the date and the placements since the last interstitial,
    // before the general gate is asked.
    if (!daily || !daily->CanShowLevelIntAd(PlayDate(), _completePersonCount, _completeClueCount)) return;
    if (!IsIntAdShowable(GameplayMode::Challenge, kGateLevelNumber)) return;
    // Cleared only after both gates have agreed. While the general gate refuses, the counts keep
    // growing, and the next placement asks again.
    _completePersonCount = _completeClueCount = 0;
    PreIntAdView* overlay = _preIntAdView.Get();
    // The overlay is optional; without it the advertisement follows directly.
    if (!overlay) return ShowLevelIntAd();
    overlay->AnimateShow().OnComplete(*this, [this] { ShowLevelIntAd(); });
}

void GameplayDailyChallengeManager::ShowLevelIntAd() {
    GameManager* gm = GameManager::Current();
    IntAdManager* ads = gm ? gm->IntAdManager() : nullptr;
    // C2: the overlay takes the board's input, so it hides however the advertisement ends, or when none shows.
    if (!ads) return FinalizeLevelIntAd();
    // The advertisement may end after this scene is gone, so the callback holds a reference and
    // tests it before use.
    engine::Ref<GameplayDailyChallengeManager> self(this);
    ads->Show(S(GameConstants::IntPlacementDailyChallengeLevel), [self] {
        if (auto* m = self.Get()) m->FinalizeLevelIntAd();
    });
}

void GameplayDailyChallengeManager::FinalizeLevelIntAd() {
    // Owned by this object, so a new start ends it. Without an overlay the sequence only waits.
    auto sequence = engine::tween::MakeSequence(*this);
    sequence.AppendInterval(kLevelIntAdHideDelay);
    if (auto* overlay = _preIntAdView.Get()) sequence.Append(overlay->AnimateHide());
}

// --- Level end ----------------------------------------------------------------------------------------------------

void GameplayDailyChallengeManager::OnLevelCompleted(BaseLevel& baseLevel, bool isWin) {
    auto* level = dynamic_cast<DailyChallengeLevel*>(&baseLevel);
    if (!level) return;
    // Win and loss both begin by closing the board: no input, no pointing finger and no power-up
    // still running.
    SetInputEnabled(false);
    if (auto* util = _gameplayUtil.Get()) util->HideInficursor();
    if (auto* powerups = _powerupManager.Get()) powerups->StopAndReset();
    const int number = level->DailyChallengeNumber(), attempt = _attemptCount;

    if (!isWin) {
        // A loss records nothing for the day and pays nothing. Its event carries false for
        // quitting and a score of 0.
        AnimateLoss(*level);
        if (auto* analytics = Analytics())
            analytics->Send([&](BaseAnalyticClient& c) { c.DailyChallengeFail(number, attempt, false, 0, kReasonOutOfHearts); });
        return;
    }

    const GameItem itemReward = GameItemExtension::ToGameItem(level->Rewards());
    const int score = level->GetLifeScore();
    GameCurrencyManager* currency = Currency();
    // Built before GrantWinRewards runs below, so the balances are those from before the win: with
    // 100 coins and a reward of 20 the view gets 100, not 120.
    const WinResultData data(true, currency ? currency->TownCurrency() : 0, currency ? currency->HardCurrency() : 0,
                             currency ? currency->GetSpawnHardCurrencyCount(itemReward.HardCurrency()) : 0,
                             currency ? currency->EventCurrency() : 0, level->EventCurrencyReward(), level->Rewards(),
                             GameplayMode::DailyChallenge);
    // Only queues the animation. The data is captured by value because the view opens after this
    // method has returned.
    AnimateWinSequence(*level, true, [this, data] {
        if (auto* w = _dailyWinResultView.Get()) w->AnimateShow(data);
    });

    if (GameDailyChallengeManager* daily = Daily()) {
        // The win is recorded and paid without waiting for the animation or a button, so it counts
        // even if the player closes the game while the win is still playing.
        daily->RecordWin();
        daily->SetAnimWonDate(daily->SafePlayDate());
    }
    GrantWinRewards(*level);
    GameDailyChallengeManager* daily = Daily();
    // Read after RecordWin, so the reported total already reflects this win.
    const int totalWins = daily ? daily->GetTotalWinCount() : 0;
    if (auto* analytics = Analytics()) {
        analytics->Send([&](BaseAnalyticClient& c) { c.DailyChallengeComplete(number, attempt, itemReward, score); });
        analytics->Send([&](BaseAnalyticClient& c) { c.DailyChallengeProgress(totalWins); });
    }
}

void GameplayDailyChallengeManager::GrantWinRewards(Level& level) {
    GameCurrencyManager* currency = Currency();
    // A currency manager is found only through a current GameManager, so passing this test also
    // proves the one that the calendar lookup below uses without a check.
    if (!currency) return;
    // Has to be read before AddCurrency; afterwards the old balance could no longer be put back
    // into the header.
    const int coinsBefore = currency->HardCurrency();
    // The event currency is a sum of its own beside Rewards(), so it needs a call of its own, here
    // as in DoDailyDouble.
    currency->AddEventCurrency(level.EventCurrencyReward(), true);
    // A win that brought event currency also earns the running calendar's first-level medal.
    if (level.EventCurrencyReward() > 0)
        if (GameCalendarManager* calendar = GameManager::Current()->CalendarManager()) calendar->TrySetFirstLevelMedal();
    currency->AddCurrency(level.Rewards());
    // The win view's fly-in counts the header up from the balance before.
    if (auto* view = _hardCurrencyView.Get()) view->ImmediateValue(coinsBefore);
}

// --- Result views -------------------------------------------------------------------------------------------------

void GameplayDailyChallengeManager::OfferPassThen(std::function<void()> then) {
    GameDailyChallengeManager* daily = Daily();
    GameManager* gm = GameManager::Current();
    const engine::DateTime date = PlayDate();
    // The next step runs either way: at once when there is nothing to offer, otherwise from the
    // popup's callback. Dropping it would leave the result view without buttons.
    if (!daily || !gm || !daily->IsIAPPassOfferable(date)) return then();
    // Marked before the popup opens, so a player who closes it without buying counts as asked for
    // this date.
    daily->SetIAPPassOffered(date);
    engine::Ref<GameplayDailyChallengeManager> self(this);
    gm->AnimateShowDailyChallengePass(date, [self, then] {
        // The step that was passed in holds a plain this from its caller, so it may run only while
        // the manager still exists.
        if (self) then();
    });
}

void GameplayDailyChallengeManager::ShowResultButtons(const std::string& placement, std::function<void()> showButtons) {
    // Asked after the pass offer has been answered, so a pass bought in that popup already spares
    // the player this interstitial.
    const bool interstitial = !IsPassOwned() && IsIntAdShowable(GameplayMode::DailyChallenge, MainLevelNumber());
    engine::Ref<GameplayDailyChallengeManager> self(this);
    GameplayLoopSteps::ShowButtonsAfterInterstitial(*this, interstitial, placement, _resultDelayShowButton, [self, showButtons] {
        if (self) showButtons();
    });
}

void GameplayDailyChallengeManager::OnDailyWinPreButtonShow() {
    // The order is pass offer, interstitial, buttons. Each step starts the next, and the inner one
    // names the win's own advertisement placement.
    OfferPassThen([this] {
        ShowResultButtons(S(GameConstants::IntPlacementDailyChallengeWin), [this] {
            if (auto* w = _dailyWinResultView.Get()) w->AnimateShowButton();
        });
    });
}

void GameplayDailyChallengeManager::OnFailPreButtonShow() {
    // The same chain as after a win, with the placement for a loss and the fail view's buttons at
    // its end.
    OfferPassThen([this] {
        ShowResultButtons(S(GameConstants::IntPlacementDailyChallengeLose), [this] {
            if (auto* f = _failResultView.Get()) f->AnimateShowButton();
        });
    });
}

// The rewards went with the won day: the button only leaves, once.
void GameplayDailyChallengeManager::OnDailyWinButton() {
    if (_winTaken) return;
    // Set before anything else happens, so a second tap finds the win taken; StartDailyLevel
    // clears it.
    _winTaken = true;
    if (auto* win = _dailyWinResultView.Get()) win->LockButtons();
    GoToMainMenuDailyChallenge();
    if (auto* h = Haptics()) h->HapticLight();
}

void GameplayDailyChallengeManager::OnDailyWinDouble() {
    // The second payment hangs on the video's callback and not on the tap. The callback tests its
    // reference, as the scene may have closed in the meantime.
    GameplayLoopSteps::ShowDoubleRewardVideo(
        [self = engine::Ref<GameplayDailyChallengeManager>(this)] {
            if (auto* m = self.Get()) m->DoDailyDouble();
        },
        S(GameConstants::RVPlacementDoubleDailyChallengeReward));
}

void GameplayDailyChallengeManager::DoDailyDouble() {
    Level* level = CurrentLevel();
    if (!level) return;
    // Taken from the level now and captured by value, so neither callback below has to reach for
    // the level again.
    const int eventReward = level->EventCurrencyReward(), number = DailyChallengeNumber(), attempt = _attemptCount;
    GameplayLoopSteps::GrantDoubleReward(
        number, level->Rewards(), _dailyWinResultView,
        [eventReward](GameItem& bag) {
            // Rewards() does not hold the event currency, so it is paid by hand: a win that
            // brought 5 brings 5 more here, 10 in all.
            if (GameCurrencyManager* currency = Currency()) currency->AddEventCurrency(eventReward, true);
            // Entered in the bag as well, so that the reported amounts include it.
            bag.SetEventCurrency(eventReward);
        },
        [number, attempt](const GameItem& bag) {
            if (auto* analytics = Analytics())
                analytics->Send([&](BaseAnalyticClient& c) { c.UseDoubleDailyChallengeReward(number, attempt, bag); });
        });
}

// --- Reports of the shared steps ----------------------------------------------------------------------------------

std::string GameplayDailyChallengeManager::RevivePlacement() const { return S(GameConstants::RVPlacementReviveDailyChallenge); }

void GameplayDailyChallengeManager::ReportRevive(const GameItem& cost) {
    // Copied before sending, like the numbers of the other reports; the number is 0 if no daily
    // level is there.
    const int number = DailyChallengeNumber(), attempt = _attemptCount;
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.UseDailyChallengeRevive(number, attempt, cost); });
}

void GameplayDailyChallengeManager::ReportDeclineRevive() {
    const int number = DailyChallengeNumber(), attempt = _attemptCount;
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.DeclineDailyChallengeRevive(number, attempt); });
}

// --- Leaving ------------------------------------------------------------------------------------------------------

void GameplayDailyChallengeManager::QuitLevel() {
    // The test stands before the advertisement and the report, so a second call neither shows one
    // nor sends a second fail event.
    if (_leaving) return;
    GameManager* gm = GameManager::Current();
    // Shown without a callback: leaving goes on below whether or not an advertisement appears.
    // Owners of the pass do not get one.
    if (gm && !IsPassOwned() && IsIntAdShowable(GameplayMode::Challenge, kGateLevelNumber))
        if (auto* ads = gm->IntAdManager()) ads->Show(S(GameConstants::IntPlacementDailyChallengeReturn));
    Level* level = CurrentLevel();
    const int number = DailyChallengeNumber(), attempt = _attemptCount, score = level ? level->GetLifeScore() : 0;
    // A quit counts as a fail, told from a loss by the true flag; it also sends the real life
    // score, where a loss sends 0.
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.DailyChallengeFail(number, attempt, true, score, ""); });
    GoToMainMenuDailyChallenge();
}

void GameplayDailyChallengeManager::GoToMainMenuDailyChallenge() {
    if (_leaving) return;
    // Set before the scene change begins, so the later calls of a hurried player end at the test
    // above.
    _leaving = true;
    // Left in the runtime data because this scene's objects go away; the home screen can read
    // there which kind of level the player came from.
    RuntimeData::HomePopupData().ComingFromLevelType = GameplayMode::DailyChallenge;
    if (GameManager* gm = GameManager::Current()) {
        // The tab is named before the scene change is asked for, so the menu opens on the daily
        // challenge.
        gm->SetMainMenuDefNavName(S(GameConstants::NavDailyChallenge));
        gm->AnimateGoToScene(S(GameConstants::SceneNameMenu), false);
    }
}

}  // namespace kinloom
