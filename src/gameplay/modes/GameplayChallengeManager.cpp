/*
 * Runs one timed challenge from scene start to the return to the menu. Start wires the views and
 * waits for the level's data; StartLevel builds the level and holds the clock until the intro card
 * is pressed and the entrance has played. Wrong drops take time, a rewarded video adds some, and a
 * clock at 0 completes the level as lost; wins and losses both arrive in OnLevelCompleted. The
 * steps share _pause, where a hold must be released under the same reason, and _initChallengeData,
 * the record as it stood at the start.
 */
#include "gameplay/modes/GameplayChallengeManager.h"

#include <algorithm>
#include <cmath>

#include "analytics/AnalyticManager.h"
#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/challenges/ChallengeLevel.h"
#include "features/challenges/GameChallengeManager.h"
#include "features/stories_skins_shop/SkinBackground.h"
#include "features/stories_skins_shop/SkinFrame.h"
#include "features/stories_skins_shop/SkinPanel.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/BaseHapticManager.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/Twitcher.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "game/CurrencyView.h"
#include "game/EconomyDataService.h"
#include "game/GameConstants.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItem.h"
#include "game/GameItemExtension.h"
#include "game/GameManager.h"
#include "game/GameSkinManager.h"
#include "game/RewardedGate.h"
#include "game/energy/GameEnergyManager.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/LevelAsset.h"
#include "game/progress/ProgressLevelData.h"
#include "gameplay/BaseGameplayEntrancer.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/Countdowner.h"
#include "gameplay/FailResultView.h"
#include "gameplay/FloatingEffect.h"
#include "gameplay/FloatingText.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/GameplayLoopSteps.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/HintView.h"
#include "gameplay/QuitLevelPopup.h"
#include "gameplay/ReviveService.h"
#include "gameplay/BoosterService.h"
#include "gameplay/RootScalableView.h"
#include "gameplay/WinChallengeResultView.h"
#include "gameplay/WinResultData.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "gameplay/modes/CountdownBar.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/drag/PersonDragger.h"
#include "level/manager/LevelManager.h"
#include "level/model/HintData.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "platform/GameplayAdGates.h"
#include "platform/IntAdManager.h"
#include "platform/QuickBreakService.h"
#include "platform/RVAdManager.h"
#include "platform/SafeAreaService.h"

namespace kinloom {

namespace {
namespace tw = engine::tween;
using Reason = CountdownPause::Reason;
using GameplayLoopSteps::Analytics;
using GameplayLoopSteps::Feedback;
using GameplayLoopSteps::Haptics;

constexpr const char* kTag = "ChallengeLoop";
constexpr const char* kNavChallenge = "nav_challenge";

GameChallengeManager* Challenges() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->ChallengeManager() : nullptr;
}

GameCurrencyManager* Currency() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->CurrencyManager() : nullptr;
}

// A reference into the personal data store; the methods that change the record follow up with
// SaveChallengeRecord.
ChallengePersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<ChallengePersonalData>(); }

RVAdManager* Rewarded() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->RVAdManager() : nullptr;
}

std::string S(std::string_view v) { return std::string(v); }
}  // namespace

// Null while no level exists or when it is of another kind. Callers have to test it, as the clock
// and the buttons can call in at such times.
ChallengeLevel* GameplayChallengeManager::CurrentLevel() const {
    return _levelManager ? dynamic_cast<ChallengeLevel*>(_levelManager->CurrentLevel.Get()) : nullptr;
}

// Falls back to 1 without a challenge manager, so that record ids and log lines still have a
// number.
int GameplayChallengeManager::PlayLevelNumber() const {
    GameChallengeManager* challenges = Challenges();
    return challenges ? challenges->PlayLevelNumber() : 1;
}

Level* GameplayChallengeManager::LoopLevel() const { return CurrentLevel(); }

int GameplayChallengeManager::TimeLeftRoundedUp() const {
    return _countdowner ? Countdowner::GetIntTimeLeft(_countdowner->TimeLeft()) : 0;
}

// 0 stands for no active sublevel; the value goes into the analytics events of a loss or a quit.
int GameplayChallengeManager::ActiveSublevelNumber() const {
    ChallengeLevel* level = CurrentLevel();
    Sublevel* active = level ? level->ActiveSublevel().Get() : nullptr;
    return active ? active->SublevelNumber() : 0;
}

void GameplayChallengeManager::SaveChallengeRecord() { PersonalDataManager::Instance().SavePersonalData<ChallengePersonalData>(); }

// --- Start ----------------------------------------------------------------------------------------------------

void GameplayChallengeManager::Start() {
    _gameManager = GameManager::Instance();
    if (auto* panner = _cameraPanner.Get()) panner->SetIsPanSoftEnabled(false);
    for (auto& view : _hiddenSceneViews)
        if (auto* v = view.Get()) v->SetActive(false);
    // Bound to the clock before the level can start, because StartLevel relies on a hold to keep
    // the time from running behind the intro card.
    _pause.Bind(_countdowner);
    Wire();
    if (auto* manager = _levelManager.Get()) manager->Initialize();
    if (_gameManager) {
        _gameManager->SoundFlagChangedCallback.Add(*this, [this](bool on) { OnGameManagerSoundFlagChanged(on); });
        // The callback reports changes, so the flag's present value is applied once by hand.
        OnGameManagerSoundFlagChanged(_gameManager->SoundFlag());
    }
    if (auto* text = _extendDurationText.Get()) text->SetText(engine::Format(_extendDurationFormat, _extendDuration));
    ApplyBackgroundSkin();
    InitReviveState();
    if (auto* revive = _reviveView.Get()) {
        revive->SetActionButtonCost(ReviveService::GetReviveCost());
        revive->SetIsCancelUseEnergy(_gameManager && _gameManager->EnergyManager() && _gameManager->EnergyManager()->IsUseEnergySystem());
    }
    if (auto* util = _gameplayUtil.Get()) {
        util->HandleStart();
        if (auto* quit = util->GetQuitLevelPopup()) quit->ConfirmCallback.Add(*this, [this] { QuitLevel(); });
    }

    GameChallengeManager* challenges = Challenges();
    ProgressLevelData* entry = challenges ? challenges->GetPlayLevelData() : nullptr;
    GameProgressManager* progress = _gameManager ? _gameManager->ProgressManager() : nullptr;
    // Leaving here also skips the quick-break hook below, which has no use without a level.
    if (!entry || !progress) return LeaveToChallengeTab("there is no challenge to play");
    // Asked for once the views are wired and the pause is bound, since the ready callback leads
    // into StartLevel, which needs both.
    progress->WaitProgressLevelDataReady(
        *this, *entry, [this](ProgressLevelData& ready) { OnPlayLevelReady(ready); },
        [this](ProgressLevelData&) { LeaveToChallengeTab("the challenge's level did not load"); });
    if (auto* breaks = _gameManager ? _gameManager->QuickBreakService() : nullptr)
        breaks->ShowQuickBreak.Add(*this, [this](bool on) { OnQuickBreak(on); });
}

void GameplayChallengeManager::Wire() {
    if (auto* dragger = _personDragger.Get()) {
        dragger->StartDragPersonCallback.Add(*this, [this](Person& p) { OnPersonDraggerStartDragPerson(p); });
        dragger->PutCallback.Add(*this, [this](PersonDrawer& d, Person& p, PersonSlot& s) { OnPersonDraggerPut(d, p, s); });
    }
    WireWinHomeAndCoins(_winResultView.Get());
    if (auto* countdowner = _countdowner.Get())
        countdowner->TimeLeftChangedCallback.Add(*this, [this](float v) { OnCountdownerTimeLeftChanged(v); });
    if (auto* popup = _introPopup.Get()) {
        // The card's object is switched on here and put out of sight by ImmediateHide in
        // StartLevel, so it is active by the time AnimateShow runs.
        popup->GetSceneObject().SetActive(true);
        popup->StartCallback.Add(*this, [this] { OnIntroStart(); });
    }
    if (auto* extend = _extendDurationButton.Get()) extend->onClick.Add(*this, [this] { OnExtendButtonClicked(); });
    if (auto* fail = _failResultView.Get()) {
        fail->GetSceneObject().SetActive(true);
        fail->NavButtonCallback.Add(*this, [this] {
            Feedback();
            GoToMainMenuChallenge();
        });
        fail->PreButtonShowCallback.Add(*this, [this] { OnFailPreButtonShow(); });
    }
    WireReviveView();
}

void GameplayChallengeManager::OnPlayLevelReady(ProgressLevelData& entry) {
    auto asset = entry.LevelAsset();
    if (asset && asset->prefab.IsValid() && _levelManager) {
        // CreateLevel takes no argument, so the prefab has to be set on the manager before
        // StartLevel calls it.
        _levelManager->SetCurrentLevelAsset(asset->prefab);
        StartLevel();
        return;
    }
    // The asset handed over is gone: the scene loads again and asks anew.
    engine::Log::Warning(kTag, "The challenge's level asset is gone; loading the scene again");
    if (GameManager* gm = GameManager::Current()) {
        gm->ImmediateShowScreenTransition();
        gm->AnimateGoToScene(std::string(GameplayScene::kSceneName), true);
    }
}

// The common way out when the level cannot be had: no entry, a failed load, or a created level of
// the wrong kind. The reason goes to the log and the player back to the menu.
void GameplayChallengeManager::LeaveToChallengeTab(const std::string& why) {
    engine::Log::Error(kTag, "Challenge " + std::to_string(PlayLevelNumber()) + " cannot be played: " + why);
    GoToMainMenuChallenge();
}

// --- Level start ----------------------------------------------------------------------------------------------

void GameplayChallengeManager::StartLevel() {
    // Tweens this component still owns would otherwise carry on into the new level, with callbacks
    // that show views or release the clock.
    tw::KillAll(*this);
    engine::Ref<BaseLevel> created = _levelManager ? _levelManager->CreateLevel() : nullptr;
    auto* level = dynamic_cast<ChallengeLevel*>(created.Get());
    if (!level || !_levelArranger) return LeaveToChallengeTab("the created level is not a challenge level");
    // Both callbacks are added before Initialize, so nothing the level raises while setting itself
    // up is missed.
    level->SublevelChangedCallback.Add(*this, [this](Level& l, Sublevel& p, Sublevel& c) { OnLevelSublevelChanged(l, p, c); });
    level->CompletedCallback.Add(*this, [this](BaseLevel& l, bool win) { OnLevelCompleted(l, win); });
    level->ShuffleSublevelHints();
    level->Initialize(*_levelArranger);
    const int number = PlayLevelNumber();
    if (GameChallengeManager* challenges = Challenges()) level->SetRewards(challenges->GetRewards(number));
    // A copy, not a reference. The win is recorded in the store later, while GetWinReward and
    // IsEligible must go on comparing with the stars held before this attempt.
    _initChallengeData = Record().GetOrCreateData(GameChallengeManager::GetChallengeId(number));
    _introStarted = _leaving = _winTaken = false;

    // Held before the time is set, so the full duration is still there when the entrance ends.
    // OnIntroStart releases it.
    _pause.Hold(Reason::Intro);
    // The one-star duration is the whole time of the level; the intro card shows the same number.
    if (auto* countdowner = _countdowner.Get()) countdowner->SetTimeLeft(static_cast<float>(level->_star1MaxDuration));
    InitializeExtend();
    if (auto* home = _homeButton.Get()) home->GetTransform().SetLocalScale(0);
    if (auto* bar = _countdownBar.Get()) bar->ResetViewAndState(level->_star3MaxDuration, level->_star2MaxDuration, level->_star1MaxDuration);
    for (auto& view : _topScalableViews)
        if (auto* v = view.Get()) v->ImmediateShow();
    if (auto* popup = _introPopup.Get()) {
        popup->ImmediateHide();
        popup->SetTitleLevelNumber(number);
        popup->SetCountdownTime(level->_star1MaxDuration);
    }
    if (auto* win = _winResultView.Get()) win->ImmediateHide();
    if (auto* confetti = _confettiGO.Get()) confetti->SetActive(false);
    if (auto* fail = _failResultView.Get()) fail->ImmediateHide();
    if (auto* revive = _reviveView.Get()) revive->ImmediateHide();
    // Drags stay off through the card and the entrance, and come on together with the clock.
    SetDragEnabled(false);
    if (auto* entrancer = _entrancer.Get()) entrancer->ConfigureInitialView();
    ApplyLevelSkins(*level);
    if (auto* util = _gameplayUtil.Get()) util->PutEventSlot(*level, level->GetRandom());

    if (GameManager* gm = GameManager::Current()) {
        gm->ImmediateShowScreenTransition();
        // The card waits for the screen transition to clear and 0.4 s more. Without a game manager
        // there is no transition, and the branch below shows it at once.
        gm->AnimateHideAllScreenTransitions().OnComplete(*this, [this] {
            auto delay = tw::MakeSequence(*this);
            delay.AppendInterval(0.4f);
            delay.AppendCallback(*this, [this] {
                if (auto* popup = _introPopup.Get()) popup->AnimateShow();
            });
        });
    } else if (auto* popup = _introPopup.Get()) {
        popup->AnimateShow();
    }
    ShowBanner();
    const int attempt = AttemptNumber();
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.ChallengeStart(number, attempt); });
}

void GameplayChallengeManager::ShowBanner() {
    ShowBannerOverHints(1, GameplayMode::Challenge, S(GameConstants::BannerPlacementChallenge));
}

void GameplayChallengeManager::SetDragEnabled(bool on) {
    if (auto* dragger = _personDragger.Get()) dragger->SetDragEnabled(on);
}

void GameplayChallengeManager::OnIntroStart() {
    // A second press in the frame of the first would finish an empty entrance at once and start the clock
    // under the running one.
    if (_introStarted || !_entrancer) return;
    _introStarted = true;
    auto entrance = _entrancer->AnimateEntrance();
    entrance.SetOwner(*this);
    // The board becomes playable at the end of the entrance: drags first, then the clock, then the
    // level's own ready step. Releasing the clock sooner would charge the player for time spent
    // watching.
    entrance.OnComplete(*this, [this] {
        SetDragEnabled(true);
        _pause.Release(Reason::Intro);
        if (ChallengeLevel* level = CurrentLevel()) level->HandleReady();
    });
}

// --- Clock, stars, extension ----------------------------------------------------------------------------------

void GameplayChallengeManager::OnCountdownerTimeLeftChanged(float value) {
    // The whole number is for display; the bar also gets the exact value. The danger look compares
    // the exact value too, so with a threshold of 10 it is off at 10.4 and on at 10.
    const int intTimeLeft = Countdowner::GetIntTimeLeft(value);
    if (auto* bar = _countdownBar.Get()) bar->SetTime(value, intTimeLeft);
    if (auto* timer = _timer.Get()) {
        timer->SetTime(intTimeLeft);
        timer->SetDangerViewActive(value <= _dangerThreshold);
    }
    const float now = static_cast<float>(GetEngine().GetTime().TimeSeconds());
    // Runs on clock changes but looks for a video at most once per _extendCheckInterval seconds,
    // and just while the button is hidden. Game time is used, not time left, since time left also
    // jumps with penalties and extensions.
    if (!_isExtendShown && now - _lastCheckExtendTime >= _extendCheckInterval) {
        if (CanExtend()) AnimateShowExtend();
        _lastCheckExtendTime = now;
    }
    // Tested with <= because a penalty can jump over 0: 3 seconds less 5 is -2.
    if (value <= 0)
        if (ChallengeLevel* level = CurrentLevel()) level->CompleteLevel(false);
}

int GameplayChallengeManager::GetStarCount() const {
    ChallengeLevel* level = CurrentLevel();
    if (!level) return 0;
    // Uses the whole seconds the timer shows, so the stars agree with what the player reads.
    return CountdownBar::StarCount(level->_star3MaxDuration, level->_star2MaxDuration, level->_star1MaxDuration, TimeLeftRoundedUp());
}

int GameplayChallengeManager::GetWinReward() const {
    ChallengeLevel* level = CurrentLevel();
    if (!level) return 0;
    // Pays just the improvement on the record. If one star is worth 10 coins and three are worth
    // 50, going from one to three pays 40; repeating or falling below the old count pays 0.
    return std::max(0, level->GetStarHardCurrencyReward(GetStarCount()) - level->GetStarHardCurrencyReward(_initChallengeData.StarCount));
}

// Strictly more stars than before, so a repeated three-star win does not count.
bool GameplayChallengeManager::IsEligible() const { return _initChallengeData.StarCount < GetStarCount(); }

// At three stars more time could not improve the result, so the offer is made from two down, and
// just when a video is ready to play.
bool GameplayChallengeManager::CanExtend() const {
    RVAdManager* rv = Rewarded();
    return GetStarCount() <= 2 && rv && rv->IsReady();
}

void GameplayChallengeManager::InitializeExtend() {
    _lastCheckExtendTime = 0;
    // All three flags start afresh: _isExtendShown stops the periodic check, _isExtended is
    // reported with the result, and _extendPaid decides who releases the clock after a video.
    _isExtendShown = _isExtended = _extendPaid = false;
    if (auto* button = _extendDurationButton.Get()) {
        button->SetInteractable(false);
        button->GetTransform().SetLocalScale(0);
    }
    if (auto* twitcher = _extendDurationTwitcher.Get()) {
        twitcher->StopTween();
        twitcher->GetTransform().SetLocalScale(1);
    }
    if (auto* particles = _extendParticleGO.Get()) particles->SetActive(false);
}

tw::Sequence GameplayChallengeManager::AnimateShowExtend() {
    auto sequence = tw::MakeSequence(*this);
    // Set at once and not when the animation ends, or the next clock change could start a second
    // one. It is set even without a button, which ends the periodic check.
    _isExtendShown = true;
    auto* button = _extendDurationButton.Get();
    if (!button) return sequence;
    button->SetInteractable(true);
    sequence.Append(tw::Scale(button->GetTransform(), 1, 0.4f).SetEase(tw::Ease::OutBack, 3));
    sequence.AppendCallback(*this, [this] {
        if (auto* twitcher = _extendDurationTwitcher.Get()) twitcher->StartTween();
    });
    return sequence;
}

tw::Sequence GameplayChallengeManager::AnimateHideExtend() {
    auto sequence = tw::MakeSequence(*this);
    // Clearing the flag lets the periodic check offer the extension again later in the level.
    _isExtendShown = false;
    if (auto* twitcher = _extendDurationTwitcher.Get()) twitcher->StopTween();
    auto* button = _extendDurationButton.Get();
    if (!button) return sequence;
    button->SetInteractable(false);
    sequence.Append(tw::Scale(button->GetTransform(), 0, 0.4f));
    return sequence;
}

// The clock is held before the video is asked for. From there one of three paths lets it go: the
// video did not show, it was hidden without a reward, or the reward came and the pulse in DoExtend
// has finished.
void GameplayChallengeManager::OnExtendButtonClicked() {
    RVAdManager* rv = RewardedGate::Ready(GameManager::Current());
    if (!rv) return;
    _extendPaid = false;
    _pause.Hold(Reason::ExtensionAd);
    // The video's callbacks may come after the scene is gone, so they go through a reference that
    // is checked and not through this.
    engine::Ref<GameplayChallengeManager> self(this);
    const bool shown = rv->Show(
        S(GameConstants::RVPlacementExtendChallengeTime),
        [self] {
            if (auto* m = self.Get()) m->DoExtend();
        },
        [self] {
            if (auto* m = self.Get()) m->HandleExtendRVHidden();
        });
    if (!shown) HandleExtendRVShowFailed();
}

void GameplayChallengeManager::HandleExtendRVHidden() {
    // Paid: the pulse lets the clock run. Unpaid, first or later, it runs again now.
    if (!_extendPaid) _pause.Release(Reason::ExtensionAd);
}

void GameplayChallengeManager::HandleExtendRVShowFailed() { _pause.Release(Reason::ExtensionAd); }

void GameplayChallengeManager::DoExtend() {
    _isExtended = true;
    // Tells HandleExtendRVHidden to leave the clock held. If the video was hidden before the
    // reward came, the clock is already running and the release at the end of the pulse changes
    // nothing.
    _extendPaid = true;
    // Added at once, ahead of the pulse, so the timer already carries the new time while it grows.
    if (auto* countdowner = _countdowner.Get()) countdowner->AddTimeLeft(static_cast<float>(_extendDuration));
    auto sequence = tw::MakeSequence(*this);
    sequence.AppendCallback(*this, [this] {
        if (auto* particles = _extendParticleGO.Get()) particles->SetActive(true);
        PlaySound(_extendOneShotPlayer);
    });
    if (auto* timer = _timer.Get()) {
        engine::Transform& t = timer->GetTransform();
        sequence.Append(tw::Scale(t, _extendTimerScaleUpValue, _extendTimerScaleUpDuration));
        sequence.AppendInterval(_extendTimerScaleIdleDuration);
        sequence.Append(tw::Scale(t, 1, _extendTimerScaleNormalDuration));
    }
    // Ends the hold after the pulse. Without a timer to pulse, this follows directly on the
    // particles and the sound.
    sequence.AppendCallback(*this, [this] {
        _extendPaid = false;
        _pause.Release(Reason::ExtensionAd);
    });
    // Asked after the time was added, since the extra seconds can lift the star count back to
    // three. If a further extension is still worth offering, the button stays.
    if (!CanExtend()) AnimateHideExtend();
    const int number = PlayLevelNumber();
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.UseExtendChallengeTime(number); });
}

// --- Drops ----------------------------------------------------------------------------------------------------

void GameplayChallengeManager::OnPersonDraggerStartDragPerson(Person&) {
    PlaySound(_pickOneShotPlayer);
    if (auto* h = Haptics()) h->HapticLight();
}

void GameplayChallengeManager::OnWrongPut(Level&, Person& person) {
    // The cast gives null when there is no effect or it has no text; the time is taken all the
    // same. A punishment of 5 shows "-5s" and adds -5 to the clock.
    if (auto* text = dynamic_cast<FloatingText*>(FloatEffectOver(_wrongEffect, person, _lifeMinOffset)))
        text->SetText(engine::Format("-{0}s", _wrongPunishmentSecond));
    if (auto* countdowner = _countdowner.Get()) countdowner->AddTimeLeft(static_cast<float>(-_wrongPunishmentSecond));
}

// --- Sublevel change ------------------------------------------------------------------------------------------

void GameplayChallengeManager::OnSublevelTransitionBegin() { _pause.Hold(Reason::SublevelChange); }

// Pairs with the hold at the start of the transition, so moving between sublevels costs no time.
void GameplayChallengeManager::OnSublevelTransitionEnd() { _pause.Release(Reason::SublevelChange); }

void GameplayChallengeManager::OnSublevelTransitionQueued(Level&, Sublevel& prev) {
    // Gathered into locals before sending; the step is reported with the number of the sublevel
    // just finished, not the next one.
    const int number = PlayLevelNumber(), completed = prev.SublevelNumber(), attempt = AttemptNumber(), score = TimeLeftRoundedUp();
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.ChallengeStep(number, completed, attempt, score); });
}

// --- Win and loss ---------------------------------------------------------------------------------------------

void GameplayChallengeManager::OnLevelCompleted(BaseLevel& baseLevel, bool isWin) {
    auto* level = dynamic_cast<ChallengeLevel*>(&baseLevel);
    if (!level) return;
    // Stops the clock for the result, win or loss. ReviveAndPlayOn gives this hold back; after a
    // win it stays, which keeps the star count fixed for DoDouble.
    _pause.Hold(Reason::LevelEnded);
    SetDragEnabled(false);
    // The clock runs on past 0 while a winning drop animates; a win never records or reports negative time.
    const int number = PlayLevelNumber(), attempt = AttemptNumber(), timeLeft = isWin ? std::max(0, TimeLeftRoundedUp()) : TimeLeftRoundedUp();
    const std::string id = GameChallengeManager::GetChallengeId(number);
    GameCurrencyManager* currency = Currency();

    if (!isWin) {
        AnimateLoss(*level);
        Record().RecordLose(id);
        const int sublevel = ActiveSublevelNumber();
        // Told apart by the clock alone: 0 left reads as out of time, while a loss with 12 seconds
        // left must have come from the hearts.
        const std::string reason = timeLeft < 1 ? "out_of_time" : "out_of_hearts";
        if (auto* analytics = Analytics()) {
            analytics->Send([&](BaseAnalyticClient& c) { c.ChallengeStep(number, sublevel, attempt, timeLeft); });
            analytics->Send([&](BaseAnalyticClient& c) { c.ChallengeFail(number, sublevel, attempt, _isExtended, false, 0, reason); });
        }
        SaveChallengeRecord();
        return;
    }

    const int stars = GetStarCount();
    const int winReward = GetWinReward();
    std::vector<SimpleGameItem> rewards;
    // A first three-star win shows the level's full reward list, its coin entry cut to the unpaid
    // part: 50 coins with 10 already earned become 40. Other wins show coins, and just when some
    // are due.
    if (stars == 3 && IsEligible()) {
        rewards = level->Rewards();
        for (auto& item : rewards)
            if (item.Type == GameItemType::Coin) item = SimpleGameItem::Coins(winReward);
    } else if (winReward > 0) {
        rewards.push_back(SimpleGameItem::Coins(winReward));
    }
    // Read before the grant below, because the result view counts up from the old balance.
    const int coinsBefore = currency ? currency->HardCurrency() : 0;
    const WinChallengeResultData data(stars, coinsBefore, rewards, currency ? currency->GetSpawnHardCurrencyCount(winReward) : 0,
                                      currency ? currency->EventCurrency() : 0, level->EventCurrencyReward(), GameplayMode::Challenge);

    // The data is captured by value, as the view opens after this method has returned.
    AnimateWinSequence(*level, false, [this, data] {
        if (auto* w = _winResultView.Get()) w->AnimateShow(data);
    });

    // Granted now, so leaving on the win view keeps them; the header shows the old balance until the view's
    // fly-in counts it up.
    if (currency) {
        // Event currency is paid on any win, repeats included, whereas the coins are the
        // improvement worked out above and may be 0.
        currency->AddEventCurrency(level->EventCurrencyReward(), true);
        currency->AddHardCurrency(winReward, true);
    }
    if (auto* view = _hardCurrencyView.Get()) view->ImmediateValue(coinsBefore);
    Record().RecordWin(id, stars, timeLeft);
    GameItem item;
    item.SetHardCurrency(winReward);
    const bool extended = _isExtended;
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.ChallengeComplete(number, attempt, extended, item, timeLeft); });
    SaveChallengeRecord();
}

// --- Result views ---------------------------------------------------------------------------------------------

void GameplayChallengeManager::OnWinButton() {
    // A second press on the win view stops here.
    if (!TakeWinOnce(_winResultView.Get())) return;
    GoToMainMenuChallenge();
    if (auto* h = Haptics()) h->HapticLight();
}

void GameplayChallengeManager::ShowResultButtonAfterInterstitial(const std::string& placement, std::function<tw::Tween()> showButton) {
    auto sequence = tw::MakeSequence(*this);
    // The test uses the main progression's level number, not the challenge's, and 1 when there is
    // no progression.
    if (IsIntAdShowable(GameplayMode::Challenge, _gameManager && _gameManager->ProgressManager() ? _gameManager->ProgressManager()->LevelNumber() : 1)) {
        engine::Ref<GameplayChallengeManager> self(this);
        // On this path the button appears from the callback handed to the interstitial, with no
        // further wait. The reference is checked there because the loop may have gone while the ad
        // was up.
        sequence.AppendCallback(*this, [self, placement, showButton] {
            TryShowInterstitial(placement, [self, showButton] {
                if (self) showButton();
            });
        });
        return;
    }
    // Without an ad the button waits _resultDelayShowButton seconds instead.
    sequence.AppendInterval(_resultDelayShowButton);
    sequence.AppendCallback(*this, [showButton] { showButton(); });
}

void GameplayChallengeManager::OnWinPreButtonShow() {
    ShowResultButtonAfterInterstitial(S(GameConstants::IntPlacementChallengeWin), [this] {
        auto* w = _winResultView.Get();
        return w ? tw::Tween(w->AnimateShowButton()) : tw::Tween{};
    });
}

void GameplayChallengeManager::OnFailPreButtonShow() {
    ShowResultButtonAfterInterstitial(S(GameConstants::IntPlacementChallengeLose), [this] {
        auto* f = _failResultView.Get();
        return f ? f->AnimateShowButton() : tw::Tween{};
    });
}

void GameplayChallengeManager::OnWinDouble() {
    GameplayLoopSteps::ShowDoubleRewardVideo(
        [self = engine::Ref<GameplayChallengeManager>(this)] {
            if (auto* m = self.Get()) m->DoDouble();
        },
        S(GameConstants::RVPlacementDoubleChallengeReward));
}

void GameplayChallengeManager::DoDouble() {
    ChallengeLevel* level = CurrentLevel();
    GameCurrencyManager* currency = Currency();
    if (!level || !currency) return;
    // Worked out again and not stored. The clock is still held and _initChallengeData has not
    // changed, so it equals the amount granted at the win, even though the record now has the new
    // stars.
    const int winReward = GetWinReward();
    currency->AddHardCurrency(winReward, true);
    GameItem item = GameItemExtension::ToGameItem(level->Rewards());
    const bool doubleCoins = EconomyDataService::CanDoubleLevelCoins();
    if (doubleCoins) {
        currency->AddEventCurrency(level->EventCurrencyReward(), true);
        item.SetEventCurrency(level->EventCurrencyReward());
    } else {
        item.SetHardCurrency(0);
    }
    const int number = PlayLevelNumber();
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.UseDoubleChallengeReward(number, item); });
    if (auto* win = _winResultView.Get()) win->DoubleReward(doubleCoins);
}

tw::Sequence GameplayChallengeManager::AnimateFailResult() {
    auto sequence = tw::MakeSequence(*this);
    AppendFailResult(sequence, false, true);
    return sequence;
}

// --- Revive ---------------------------------------------------------------------------------------------------

void GameplayChallengeManager::OnReviveAction() {
    ChallengeLevel* level = CurrentLevel();
    if (!level) return;
    // A share of the level's whole time in whole seconds. Halves go to the even neighbour in the
    // default rounding mode: 0.25 of 90 is 22.5 and gives 22.
    const int addDuration = static_cast<int>(std::nearbyint(_reviveDurationPct * static_cast<float>(level->_star1MaxDuration)));
    ReviveForCoins([this, addDuration] { DoRevive(addDuration); });
}

// Shared by the coin and the video revive. The completion is reset first, so that the level can be
// won or lost again. The time is set, not added: a loss with 12 seconds left and a revive of 30
// goes on with 30. The clock stays held until the revive animation ends, and cost is used just for
// the report.
void GameplayChallengeManager::ReviveAndPlayOn(int addDuration, const GameItem& cost) {
    ChallengeLevel* level = CurrentLevel();
    if (!level) return;
    level->ResetCompletion();
    SetDragEnabled(true);
    if (auto* countdowner = _countdowner.Get()) countdowner->SetTimeLeft(static_cast<float>(addDuration));
    auto sequence = AnimateRevived(*level, addDuration);
    sequence.AppendCallback(*this, [this] { _pause.Release(Reason::LevelEnded); });
    const int number = PlayLevelNumber();
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.UseReviveChallenge(number, cost); });
    SetReviveState();
}

void GameplayChallengeManager::DoRevive(int addDuration) {
    GameItem cost;
    // Fills in the cost for the analytics event; no coins are taken here.
    cost.SetHardCurrency(ReviveService::GetReviveCost());
    ReviveAndPlayOn(addDuration, cost);
}

void GameplayChallengeManager::OnReviveAds() {
    GameManager* gm = GameManager::Current();
    if (!gm) return;
    gm->ShowRewardedOrInfo(S(GameConstants::RVPlacementReviveChallenge), [self = engine::Ref<GameplayChallengeManager>(this)] {
        // A video revive gives the seconds of the extension button, not the share of the level's
        // time that coins buy.
        if (auto* m = self.Get()) m->DoReviveAds(m->_extendDuration);
    });
}

void GameplayChallengeManager::DoReviveAds(int addDuration) {
    ReviveService::DecreaseAdWatch();
    // The empty item reports a revive that cost no currency.
    ReviveAndPlayOn(addDuration, GameItem{});
}

void GameplayChallengeManager::ReportDeclineRevive() {
    const int number = PlayLevelNumber();
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.DeclineChallengeRevive(number); });
}

// --- Leaving --------------------------------------------------------------------------------------------------

void GameplayChallengeManager::OnHomeButton() {
    GameEnergyManager* energy = _gameManager ? _gameManager->EnergyManager() : nullptr;
    QuitLevelPopup* quit = _gameplayUtil ? _gameplayUtil->GetQuitLevelPopup() : nullptr;
    // The popup comes up just where energy is in use. Otherwise the home button quits directly.
    if (!energy || !energy->IsUseEnergySystem() || !quit) return QuitLevel();
    _pause.Hold(Reason::QuitPopup);
    engine::Ref<GameplayChallengeManager> self(this);
    // The function handed to the popup ends the hold; confirming arrives separately, through the
    // ConfirmCallback that Start tied to QuitLevel.
    quit->AnimateShow([self] {
        if (auto* m = self.Get()) m->_pause.Release(Reason::QuitPopup);
    });
}

void GameplayChallengeManager::QuitLevel() {
    // _leaving is set at the end of the quit, in GoToMainMenuChallenge. Without this test a
    // repeated confirm would record and report the loss twice.
    if (_leaving) return;
    const int number = PlayLevelNumber();
    if (IsIntAdShowable(GameplayMode::Challenge, _gameManager && _gameManager->ProgressManager() ? _gameManager->ProgressManager()->LevelNumber() : 1))
        if (auto* ads = _gameManager ? _gameManager->IntAdManager() : nullptr) ads->Show(S(GameConstants::IntPlacementChallengeReturn));
    // Quitting counts as a loss in the record, and is saved before the scene changes.
    Record().RecordLose(GameChallengeManager::GetChallengeId(number));
    SaveChallengeRecord();
    const int sublevel = ActiveSublevelNumber(), attempt = AttemptNumber(), score = TimeLeftRoundedUp();
    if (auto* analytics = Analytics())
        analytics->Send([&](BaseAnalyticClient& c) { c.ChallengeFail(number, sublevel, attempt, _isExtended, true, score, ""); });
    GoToMainMenuChallenge();
}

void GameplayChallengeManager::GoToMainMenuChallenge() {
    // Quitting, both result views and a failed start all end here, so the flag keeps a second
    // request from starting another scene change.
    if (_leaving) return;
    _leaving = true;
    RuntimeData::HomePopupData().ComingFromLevelType = GameplayMode::Challenge;
    if (GameManager* gm = GameManager::Current()) {
        // Set before the menu scene is asked for, so that the menu finds it when it opens.
        gm->SetMainMenuDefNavName(kNavChallenge);
        gm->AnimateGoToScene(S(GameConstants::SceneNameMenu), false);
    }
}

// --- Outside notifications ------------------------------------------------------------------------------------

void GameplayChallengeManager::OnQuickBreak(bool quickBreakPause) { _pause.Set(Reason::QuickBreak, quickBreakPause); }

// Opening holds the clock and closing releases it, under a reason separate from the quick break's.
void GameplayChallengeManager::OnShop(bool shopActive) { _pause.Set(Reason::Shop, shopActive); }

}  // namespace kinloom
