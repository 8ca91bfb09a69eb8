/*
 * Plays one story, classic or graph, from scene start to the return to the menu. Start wires the
 * views, finds the chosen story's level asset and hands over to StartStoryLevel, which builds the
 * level, resets the views and reports the start; a retry enters at that same method. The level's
 * completion callback either records a loss or works out stars and coins against the best result
 * from before this play, pays them and shows the win view. Flags for a taken win, a pending retry
 * and leaving the scene keep repeated taps from acting twice. If the story or its level cannot be
 * had, the error is logged and the player is sent back to the stories.
 */
#include "gameplay/modes/GameplayStoryManager.h"

#include <algorithm>

#include "analytics/AnalyticManager.h"
#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "features/stories_skins_shop/StoryGraphUnlockPopup.h"
#include "features/stories_skins_shop/StoryLevel.h"
#include "foundation/config/DataEditor.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/BaseHapticManager.h"
#include "game/CurrencyView.h"
#include "game/EconomyDataService.h"
#include "game/GameConstants.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItemExtension.h"
#include "game/GameManager.h"
#include "game/GameStoryManager.h"
#include "game/progress/LevelAsset.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/FailResultView.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/GameplayLoopSteps.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/HintView.h"
#include "gameplay/LevelView.h"
#include "gameplay/LifeView.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/ProgressTextBar.h"
#include "gameplay/RootScalableView.h"
#include "gameplay/WinChallengeResultView.h"
#include "gameplay/ZoomSliderView.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/manager/LevelManager.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "platform/GameplayAdGates.h"
#include "platform/IntAdManager.h"
#include "platform/LiveOpsRemoteConfig.h"
#include "platform/SafeAreaService.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "GameplayStoryManager";
// Sent with a loss on the board; quitting sends an empty reason instead.
constexpr const char* kReasonOutOfStars = "out_of_stars";
// The interstitial and banner gates of a story take the first completed level.
constexpr int kGateLevelNumber = 1;

using GameplayLoopSteps::Analytics;
using GameplayLoopSteps::Haptics;

// Returns the live record by reference. Each RecordWin or RecordLose in these methods is followed
// by SaveStoryRecord, and a new one should be too.
StoryPersonalData& StoryRecord() { return PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>(); }
// Null while there is no game manager, so callers test the result.
GameStoryManager* Stories() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->StoryManager() : nullptr;
}
GameCurrencyManager* Currency() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->CurrencyManager() : nullptr;
}
}  // namespace

// --- Rules ------------------------------------------------------------------------------------------------------

StoryPlacements StoryPlacements::For(StoryMode mode) {
    using C = GameConstants;
    auto s = [](std::string_view v) { return std::string(v); };
    // The placements are matched by position: banner, win, lose, return, revive, double. They are
    // all strings, so two swapped entries would still compile and only show up as ads under the
    // wrong placement.
    if (mode == StoryMode::Graph)
        return {s(C::BannerPlacementStoryGraph), s(C::IntPlacementStoryGraphWin),      s(C::IntPlacementStoryGraphLose),
                s(C::IntPlacementStoryGraphReturn), s(C::RVPlacementReviveStoryGraph), s(C::RVPlacementDoubleStoryGraphReward)};
    return {s(C::BannerPlacementStory),       s(C::IntPlacementStoryWin),  s(C::IntPlacementStoryLose),
            s(C::IntPlacementStoryReturn),    s(C::RVPlacementReviveStory), s(C::RVPlacementDoubleStoryReward)};
}

// One star for each life left, held between 0 and kMaxStars, so lives beyond the maximum earn
// nothing more and a negative count gives 0.
int StoryWinReward::Stars(int livesLeft) { return std::clamp(livesLeft, 0, kMaxStars); }

// Pays only the improvement on the best earlier result. If the stars now reached were worth 30
// coins and the earlier best 20, the result is 10; if the earlier best was worth more, the result
// is 0, not a negative sum.
int StoryWinReward::CoinDifference(const std::vector<SimpleGameItem>& rewards, int stars, int bestBefore) {
    return std::max(StoryLevel::StarHardCurrencyReward(rewards, stars) - StoryLevel::StarHardCurrencyReward(rewards, bestBefore), 0);
}

// Lists what the win view shows. Reaching the maximum for the first time lists the story's whole
// reward, with the coin entry cut down to the difference. A smaller improvement lists the coins
// alone. Repeating or falling short of the earlier best gives no difference and so an empty list.
std::vector<SimpleGameItem> StoryWinReward::RewardList(const std::vector<SimpleGameItem>& rewards, int stars, int bestBefore) {
    const int coins = CoinDifference(rewards, stars, bestBefore);
    std::vector<SimpleGameItem> list;
    if (stars == kMaxStars && bestBefore < stars) {
        for (const SimpleGameItem& item : rewards) list.push_back(item.Type == GameItemType::Coin ? SimpleGameItem::Coins(coins) : item);
    } else if (coins > 0) {
        list.push_back(SimpleGameItem::Coins(coins));
    }
    return list;
}

// --- Set-up -----------------------------------------------------------------------------------------------------

const StoryLevel* GameplayStoryManager::PlayStory() const {
    // Null when there is no story manager or no story is chosen; the methods that need a story
    // stop or abandon the level on null.
    GameStoryManager* stories = Stories();
    return stories ? stories->GetPlayLevelAsset() : nullptr;
}

// The story mode in the terms that the ad gates, the powerups, the win view and the menu take.
GameplayMode GameplayStoryManager::PlayMode() const {
    return Mode() == StoryMode::Graph ? GameplayMode::StoryGraph : GameplayMode::StoryClassic;
}

// Falls back to 0 without a story, so reports can still be filled in.
int GameplayStoryManager::StoryNumber() const {
    const StoryLevel* story = PlayStory();
    return story ? story->StoryNumber() : 0;
}

void GameplayStoryManager::Start() {
    GameManager::Instance();
    const bool graph = Mode() == StoryMode::Graph;
    // Hard panning is on for graph stories and off for classic ones. Soft panning is switched off
    // for classic stories only; for a graph it keeps whatever setting the panner has.
    if (auto* panner = _cameraPanner.Get()) {
        if (!graph) panner->SetIsPanSoftEnabled(false);
        panner->SetIsPanHardEnabled(graph);
    }
    WireLoop();
    WireStoryViews();
    if (auto* powerups = _powerupManager.Get()) {
        // The false passed in is the default handed to the remote setting.
        powerups->SetPowerupParentActive(LiveOpsRemoteConfig::GetPowerupStoryEnabled(false));
        const auto& experiments = DataEditor::Configs::ExperimentConfigs;
        // Without experiment settings this is false, as it is for any value other than 1.
        powerups->SetIsPaymentHardCurrencyOnly(experiments && experiments->BoosterCoinOnly == 1);
    }
    // The present value is passed in as the default, and without a loaded profile it is left
    // untouched.
    if (LiveOpsRemoteConfig::IsProfileLoaded()) _reviveLifeAddition = LiveOpsRemoteConfig::GetReviveLifeAddition(_reviveLifeAddition);
    InitBalancyRemoteConfig();

    const StoryLevel* story = PlayStory();
    if (!story) return AbandonToStories("no story is chosen");
    engine::Assets& assets = engine::Assets::Current();
    // Asks for the key first, so an unknown level gives a null asset and ends in the abandon path
    // below instead of a load of something that is not there.
    std::shared_ptr<LevelAsset> asset = assets.Contains(story->LevelKey()) ? assets.Load<LevelAsset>(story->LevelKey()) : nullptr;
    if (!asset || !_levelManager) return AbandonToStories("the level \"" + story->LevelKey() + "\" is missing");
    // Has to be set before StartStoryLevel creates the level. A retry does not set it again and
    // builds from the same prefab.
    _levelManager->SetCurrentLevelAsset(asset->prefab);
    StartStoryLevel();
}

void GameplayStoryManager::WireStoryViews() {
    const bool graph = Mode() == StoryMode::Graph;
    // The win view's object is switched on here and the view itself is hidden at each level start,
    // so it is wired before it is first shown.
    if (auto* win = _winChallengeResultView.Get()) {
        win->GetSceneObject().SetActive(true);
        win->ActionButtonCallback.Add(*this, [this] {
            GameplayLoopSteps::Feedback();
            OnStoryWinButton();
        });
        win->DoubleButtonCallback.Add(*this, [this] {
            GameplayLoopSteps::Feedback();
            OnStoryWinDouble();
        });
        win->PreButtonShowCallback.Add(*this, [this] { OnWinPreButtonShow(); });
    }
    // Only a classic story can unlock the graph ones, so the popup is wired and hidden here for
    // that mode alone. Closing it brings in the win view's button with no delay.
    if (auto* popup = _graphUnlockPopup.Get(); popup && !graph) {
        popup->GetSceneObject().SetActive(true);
        popup->HideImmediate();
        popup->ActionCallback.Add(*this, [this] { OnGraphUnlockAction(); });
        popup->CloseCallback.Add(*this, [this] {
            GameplayLoopSteps::AnimateWinButton(*this, _winChallengeResultView, 0);
        });
    }
    if (auto* header = _levelHeaderGO.Get()) header->SetActive(!graph);
    // A story's title is longer than a level's: it shrinks to the header's one line.
    if (auto* title = _levelView ? _levelView->_diffTitleText.Get() : nullptr) title->SetWrap(false).SetAutoSize(true, 16, 30);
    if (auto* bar = _progressBar.Get()) {
        bar->GetSceneObject().SetActive(graph);
        // In the place of the hidden header, clear of the hearts.
        if (auto* rect = bar->GetSceneObject().GetRectTransform(); rect && graph) {
            rect->SetAnchoredPosition({-100, 0});
            rect->SetSizeDelta({200, 48});
        }
    }
    // The slider is shown for graph stories but starts disabled in both modes.
    if (auto* zoom = _zoomSliderView.Get()) {
        zoom->SetVisible(graph);
        zoom->SetSliderEnabled(false);
    }
}

// --- Level start ------------------------------------------------------------------------------------------------

void GameplayStoryManager::StartStoryLevel() {
    // Runs for the first attempt and again for a retry, so tweens left from the attempt before are
    // stopped before anything is rebuilt.
    engine::tween::KillAll(*this);
    const bool graph = Mode() == StoryMode::Graph;
    const StoryLevel* story = PlayStory();
    LevelManager* manager = _levelManager.Get();
    engine::Ref<BaseLevel> created = manager ? manager->CreateLevel() : nullptr;
    // Stays null when there is no manager, when nothing was created or when the created level is
    // of another type; the check below treats these alike.
    auto* level = dynamic_cast<Level*>(created.Get());
    if (!story || !level || !_levelArranger) return AbandonToStories("its level could not be built");
    // Both flags are cleared only once a level exists. If the start is abandoned above, a pending
    // retry stays set and further retries are refused.
    _winTaken = false;
    _retryPending = false;

    // The callbacks are added before Initialize, so whatever the level reports while it is being
    // set up already arrives here.
    level->SublevelChangedCallback.Add(*this, [this](Level& l, Sublevel& p, Sublevel& c) { OnLevelSublevelChanged(l, p, c); });
    level->LifeChangedCallback.Add(*this, [this](int lives) { OnLevelLifeChanged(lives); });
    level->CompletedCallback.Add(*this, [this](BaseLevel& l, bool win) { OnLevelCompleted(l, win); });
    BeforeLevelInitialize(*level);
    level->Initialize(*_levelArranger);
    GameStoryManager* stories = Stories();
    std::vector<SimpleGameItem> rewards;
    // A story without a reward, or a missing story manager, leaves the list empty, and the level
    // is still given that empty list.
    if (auto reward = stories ? stories->GetReward(story->StoryId()) : std::nullopt) rewards.push_back(*reward);
    level->SetRewards(rewards);
    AfterRewardsSet(*level);

    // Counted before this play's result is recorded, so it can be compared with the count after a
    // win.
    _initWinClassicCount = stories ? stories->GetCompletedStoryCount(StoryMode::Classic) : 0;
    // A copy of the record as it stood before this play. The win compares its stars with this
    // copy, so recording the new result cannot shrink the coins still to be worked out.
    _initStoryData = StoryRecord().GetOrCreateData(story->StoryId());

    if (auto* hints = _hintView.Get()) hints->ImmediateHide();
    if (auto* dock = _drawerDockView.Get()) dock->ImmediateHide();
    if (auto* header = _levelView.Get()) {
        header->ResetView(story->StoryNumber(), level->SublevelCount());
        header->SetLevelToText("🏁");
        GameManager* gm = GameManager::Current();
        Localizer* localizer = gm ? gm->Localizer() : nullptr;
        // Falls back to the raw title when there is no localizer.
        header->SetDiffTitleText(localizer ? localizer->GetByValue(story->Title()) : story->Title());
    }
    if (auto* lives = _lifeView.Get()) lives->SetLife(level->LifeCount());
    for (auto& view : _topScalableViews)
        if (auto* v = view.Get()) v->ImmediateShow();
    if (auto* win = _winChallengeResultView.Get()) win->ImmediateHide();
    if (auto* fail = _failResultView.Get()) fail->ImmediateHide();
    if (auto* popup = _graphUnlockPopup.Get()) popup->HideImmediate();
    if (auto* confetti = _confettiGO.Get()) confetti->SetActive(false);
    if (auto* home = _homeButton.Get()) home->GetSceneObject().SetActive(level->IsShowNavButton());
    if (auto* bar = _progressBar.Get(); bar && graph) {
        bar->ImmediateFillBar(0);
        // With 12 empty slots the bar reads "0 / 12".
        bar->SetBarText(engine::Format("0 / {0}", level->InitEmptySlotCount()));
    }
    ApplyLevelSkins(*level);
    // No level entry is passed, as a story has none; the story number stands where a level number
    // would.
    if (auto* powerups = _powerupManager.Get()) powerups->HandleLevelStart(manager->GetPlayProgressionMode(), PlayMode(), story->StoryNumber(), std::nullopt, AttemptNumber());
    if (auto* util = _gameplayUtil.Get()) util->PutEventSlot(*level, level->GetRandom());

    if (GameManager* gm = GameManager::Current()) gm->ImmediateShowScreenTransition();
    if (auto* revive = _reviveView.Get()) revive->ImmediateHide();
    // The board takes no input while the entrance is being set up; this method does not turn it on
    // again.
    SetInputEnabled(false);
    if (auto* util = _gameplayUtil.Get()) util->ImmediateHideInficursor();

    // Both must agree: the economy data has to list the placement and the ad gate has to be open.
    // The one answer then drives the hint view, the banner and the safe area, so these cannot
    // disagree.
    const bool banner = EconomyDataService::IsBannerAdPlacement(std::string(GameConstants::BannerAdGamePlay)) &&
                        IsBannerAdGameShowable(PlayMode(), kGateLevelNumber);
    if (auto* hints = _hintView.Get()) hints->HandleBannerEnabled(banner);
    if (banner) ShowBanner(Placements().banner);
    else HideBanner();
    // The strip covers the bottom of the screen: the arranger lifts the tray and the dock follows.
    SafeAreaService::RefreshSafeArea(banner);

    // Comes after the banner and safe area are settled, so the entrance plays on the final layout.
    PlayEntrance(*level, graph);
    // Read into locals once, so each analytics client gets the same values.
    const int attempt = AttemptNumber(), number = story->StoryNumber();
    const StoryMode mode = Mode();
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.StoryStart(mode, number, attempt); });
}

// --- Level end --------------------------------------------------------------------------------------------------

void GameplayStoryManager::OnLevelCompleted(BaseLevel& baseLevel, bool isWin) {
    auto* level = dynamic_cast<Level*>(&baseLevel);
    const StoryLevel* story = PlayStory();
    // Without a story there is nothing to record the result under, so the method stops before
    // touching anything.
    if (!level || !story) return;
    SetInputEnabled(false);
    if (auto* util = _gameplayUtil.Get()) util->HideInficursor();
    if (auto* powerups = _powerupManager.Get()) powerups->StopAndReset();
    Sublevel* active = level->ActiveSublevel().Get();
    // With no sublevel active, the last one is reported: a level of 3 sublevels gives 3.
    const int sublevelNumber = active ? active->SublevelNumber() : level->SublevelCount();
    const int score = level->GetLifeScore(), attempt = AttemptNumber(), number = story->StoryNumber();
    const StoryMode mode = Mode();

    if (!isWin) {
        // A loss pays nothing. It is animated, recorded, reported and saved, and the method ends
        // here.
        AnimateLoss(*level);
        StoryRecord().RecordLose(story->StoryId());
        if (auto* analytics = Analytics())
            analytics->Send([&](BaseAnalyticClient& c) { c.StoryFail(mode, number, sublevelNumber, attempt, false, score, kReasonOutOfStars); });
        SaveStoryRecord();
        return;
    }

    const int stars = StoryWinReward::Stars(level->LifeCount());
    // Kept in a field because the doubling video, which ends later, pays the same amount again.
    _coinDifference = StoryWinReward::CoinDifference(level->Rewards(), stars, _initStoryData.StarCount);
    GameCurrencyManager* currency = Currency();
    // Read before anything is paid, since the win view counts up from this balance.
    const int coinsBefore = currency ? currency->HardCurrency() : 0;
    const int eventReward = level->EventCurrencyReward();
    // The event currency is also the balance before payment, with the gain passed beside it. The
    // reward list uses the same earlier best as the coin difference, so the coins shown match the
    // coins paid.
    const WinChallengeResultData data(stars, coinsBefore, StoryWinReward::RewardList(level->Rewards(), stars, _initStoryData.StarCount),
                                      currency ? currency->GetSpawnHardCurrencyCount(_coinDifference) : 0,
                                      currency ? currency->EventCurrency() : 0, eventReward, PlayMode());
    // The data is copied into the callback, which may run after this method has returned and the
    // balances have changed.
    AnimateWinSequence(*level, mode == StoryMode::Graph, [this, data] {
        if (auto* w = _winChallengeResultView.Get()) w->AnimateShow(data);
    });

    if (currency) {
        currency->AddEventCurrency(eventReward, false);
        currency->AddHardCurrency(_coinDifference, true);
    }
    // The win view counts the gain up from the balance before it.
    if (auto* view = _hardCurrencyView.Get()) view->ImmediateValue(coinsBefore);
    // Comes after the coins are worked out and paid, with the best result before this play taken
    // from the copy made at the start.
    StoryRecord().RecordWin(story->StoryId(), stars);
    GameItem item;
    // The report carries the coins really paid, so a repeat without improvement is reported with
    // 0.
    item.SetHardCurrency(_coinDifference);
    if (auto* analytics = Analytics()) {
        // The last sublevel gets its step report too, sent before the report of the whole story.
        analytics->Send([&](BaseAnalyticClient& c) { c.StoryStep(mode, number, sublevelNumber, attempt, score); });
        analytics->Send([&](BaseAnalyticClient& c) { c.StoryComplete(mode, number, attempt, item, score); });
    }
    SaveStoryRecord();
}

void GameplayStoryManager::SaveStoryRecord() { PersonalDataManager::Instance().SavePersonalData<StoryPersonalData>(); }

// The win button waits for the interstitial: its animation is the ad's callback. When no ad is
// due, the button comes after the usual delay.
void GameplayStoryManager::OnWinPreButtonShow() {
    if (IsIntAdShowable(PlayMode(), kGateLevelNumber)) {
        // The callback holds a reference of its own to the view and tests it when it runs, so it
        // does not depend on this object.
        engine::Ref<WinChallengeResultView> win = _winChallengeResultView;
        TryShowInterstitial(Placements().intWin, [win] {
            if (auto* w = win.Get()) w->AnimateShowButton();
        });
        return;
    }
    GameplayLoopSteps::AnimateWinButton(*this, _winChallengeResultView, _resultDelayShowButton);
}

void GameplayStoryManager::OnStoryWinButton() {
    // Only the first tap counts; the flag is cleared when a level is next started.
    if (_winTaken) return;
    _winTaken = true;
    if (auto* win = _winChallengeResultView.Get()) win->LockButtons();
    if (auto* h = Haptics()) h->HapticLight();
    GoToMainMenuStory();
}

void GameplayStoryManager::OnStoryWinDouble() {
    GameplayLoopSteps::ShowDoubleRewardVideo(
        [self = engine::Ref<GameplayStoryManager>(this)] {
            if (auto* m = self.Get()) m->DoStoryDouble();
        },
        Placements().rvDouble);
}

void GameplayStoryManager::DoStoryDouble() {
    Level* level = CurrentLevel();
    GameCurrencyManager* currency = Currency();
    // Both are needed: the level for its rewards and the currency manager for the payment. Without
    // either nothing is paid or reported.
    if (!level || !currency) return;
    // The coin difference is paid again whatever the doubling switch says, and the report says so.
    currency->AddHardCurrency(_coinDifference, true);
    // Starts from the story's full reward; the next line replaces its coins with the difference
    // paid.
    GameItem item = GameItemExtension::ToGameItem(level->Rewards());
    item.SetHardCurrency(_coinDifference);
    const bool doubleSwitch = EconomyDataService::CanDoubleLevelCoins();
    // Event currency is doubled, and added to the report, only with the switch on.
    if (doubleSwitch) {
        currency->AddEventCurrency(level->EventCurrencyReward(), true);
        item.SetEventCurrency(level->EventCurrencyReward());
    }
    const int number = StoryNumber(), attempt = AttemptNumber();
    const StoryMode mode = Mode();
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.UseDoubleStoryReward(mode, number, attempt, item); });
    // The view gets the switch as well, so what it shows follows what was paid.
    if (auto* win = _winChallengeResultView.Get()) win->DoubleReward(doubleSwitch);
}

// Chooses the first graph story that has an id and then leaves for the menu. When none has one,
// the chosen story stays as it was and the player still goes to the menu.
void GameplayStoryManager::OnGraphUnlockAction() {
    GameStoryManager* stories = Stories();
    GameManager* gm = GameManager::Current();
    if (stories && gm)
        for (const StoryLevel& graph : stories->GetLevels(StoryMode::Graph))
            if (!graph.StoryId().empty()) {
                gm->SetGameplayModeStory(graph.StoryId());
                break;
            }
    GoToMainMenuStory();
}

// --- Reports of the shared steps ----------------------------------------------------------------------------------

void GameplayStoryManager::ReportSublevelStep(int sublevelNumber, int score) {
    const int number = StoryNumber(), attempt = AttemptNumber();
    const StoryMode mode = Mode();
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.StoryStep(mode, number, sublevelNumber, attempt, score); });
}

// Depends on the mode, so videos for classic and graph revives are told apart.
std::string GameplayStoryManager::RevivePlacement() const { return Placements().rvRevive; }

// The shared revive steps pass in the cost, and this adds the story's mode, number and attempt.
void GameplayStoryManager::ReportRevive(const GameItem& cost) {
    const int number = StoryNumber(), attempt = AttemptNumber();
    const StoryMode mode = Mode();
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.UseStoryRevive(mode, number, attempt, cost); });
}

void GameplayStoryManager::ReportDeclineRevive() {
    const int number = StoryNumber(), attempt = AttemptNumber();
    const StoryMode mode = Mode();
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.DeclineStoryRevive(mode, number, attempt); });
}

// --- Fail, retry, quit --------------------------------------------------------------------------------------------

void GameplayStoryManager::OnFailPreButtonShow() {
    GameplayLoopSteps::ShowFailButtons(*this, _failResultView, kGateLevelNumber, _resultDelayShowButton, PlayMode(), Placements().intLose);
}

void GameplayStoryManager::Retry() {
    const StoryLevel* story = PlayStory();
    // The energy check stands last, so it is not asked while the scene is being left or another
    // retry is on its way.
    if (_leaving || _retryPending || !story || GameplayLoopSteps::RetryNeedsEnergy()) return;
    // The record is changed and saved before the new level is built, so the copy StartStoryLevel
    // takes already includes this.
    StoryRecord().RecordLose(story->StoryId());
    SaveStoryRecord();
    // The revive state and the play statistics belong to the attempt just ended and are reset
    // before the next one begins.
    InitReviveState();
    RuntimeData::GameplayStats().Reset();
    // Taken once: a second tap before the curtain is in starts nothing more.
    if (auto* fail = _failResultView.Get()) fail->AnimateHide(0);
    SetInputEnabled(false);
    _retryPending = true;
    // The old board stays until the curtain covers it; only then is the new level built, which
    // also clears the pending flag.
    GameplayLoopSteps::AfterCurtain(*this, [this] { StartStoryLevel(); });
}

void GameplayStoryManager::QuitLevel() {
    const StoryLevel* story = PlayStory();
    // Once leaving has begun, a further quit would record and report a second loss, so it is
    // refused.
    if (_leaving || !story) return;
    GameManager* gm = GameManager::Current();
    // The ad is started without a callback, so recording and leaving go on without waiting for it.
    if (gm && gm->IsIntAdShowable(PlayMode(), kGateLevelNumber))
        if (auto* ads = gm->IntAdManager()) ads->Show(Placements().intReturn);
    StoryRecord().RecordLose(story->StoryId());
    SaveStoryRecord();
    Level* level = CurrentLevel();
    Sublevel* active = level ? level->ActiveSublevel().Get() : nullptr;
    // Without a level both values are 0; a level with no active sublevel also reports sublevel 0,
    // unlike a completed one.
    const int sublevelNumber = active ? active->SublevelNumber() : 0, score = level ? level->GetLifeScore() : 0;
    const int number = story->StoryNumber(), attempt = AttemptNumber();
    const StoryMode mode = Mode();
    // The true marks a quit, where a loss on the board sends false, and the reason is left empty.
    if (auto* analytics = Analytics())
        analytics->Send([&](BaseAnalyticClient& c) { c.StoryFail(mode, number, sublevelNumber, attempt, true, score, ""); });
    GoToMainMenuStory();
}

void GameplayStoryManager::GoToMainMenuStory() {
    // The first call wins. The flag is not cleared here, so after this neither a retry nor a quit
    // does anything.
    if (_leaving) return;
    _leaving = true;
    // Set before the scene change, so the menu can read which kind of level the player comes from.
    RuntimeData::HomePopupData().ComingFromLevelType = PlayMode();
    if (GameManager* gm = GameManager::Current()) {
        // The menu is told to open on the stories before the move to it starts.
        gm->SetMainMenuDefNavName(std::string(GameConstants::NavStory));
        gm->AnimateGoToScene(std::string(GameConstants::SceneNameMenu), false);
    }
}

// Used when a start fails. It records no loss and sends no report, since no attempt was played.
// The message copes with a missing story by showing an empty id.
void GameplayStoryManager::AbandonToStories(const std::string& why) {
    const StoryLevel* story = PlayStory();
    engine::Log::Error(kTag, "The story \"" + (story ? story->StoryId() : std::string()) + "\" cannot be played: " + why + "; back to the stories");
    GoToMainMenuStory();
}

}  // namespace kinloom
