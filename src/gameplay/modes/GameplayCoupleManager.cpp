/*
 * Runs one couple level from the loading of its asset to the win, the loss or the way out. Start
 * wires the connector and the views and waits for the progression entry; StartLevel then builds
 * the board, and a retry comes back in there. A finished drag arrives in OnConnectorEnd, which
 * drops the line or passes a copy of it to MatchPair or RejectPair. Those two change the level's
 * clues or lives, and the level answers through its callbacks, ending in OnLevelCompleted. The
 * connector is switched on when the entrance ends and off again when the level completes.
 */
#include "gameplay/modes/GameplayCoupleManager.h"

#include <algorithm>
#include <memory>

#include "analytics/AnalyticManager.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "features/race/GameRaceManager.h"
#include "features/stories_skins_shop/SkinBackground.h"
#include "features/stories_skins_shop/SkinFrame.h"
#include "foundation/ui/BaseHapticManager.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "game/CurrencyView.h"
#include "game/GameConstants.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItemExtension.h"
#include "game/GameManager.h"
#include "game/EconomyDataService.h"
#include "game/GameShopManager.h"
#include "game/GameSkinManager.h"
#include "game/energy/GameEnergyManager.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/ProgressLevelData.h"
#include "gameplay/BaseGameplayEntrancer.h"
#include "gameplay/FailResultView.h"
#include "gameplay/FloatingEffect.h"
#include "gameplay/GameplayLoopSteps.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/GameplayWinFlowHandler.h"
#include "gameplay/HintView.h"
#include "gameplay/LevelView.h"
#include "gameplay/QuitLevelPopup.h"
#include "gameplay/RootScalableView.h"
#include "gameplay/WinResultData.h"
#include "gameplay/WinResultView.h"
#include "gameplay/modes/CoupleArranger.h"
#include "gameplay/modes/CoupleConnector.h"
#include "gameplay/modes/CoupleGenerator.h"
#include "gameplay/modes/CoupleJudgement.h"
#include "gameplay/modes/CoupleLevel.h"
#include "gameplay/modes/CoupleLine.h"
#include "features/stories_skins_shop/StoryLevel.h"
#include "level/board/Person.h"
#include "level/manager/LevelManager.h"
#include "level/model/HintData.h"
#include "platform/GameplayAdGates.h"
#include "platform/BaseStoreReviewManager.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "GameplayCoupleManager";
// Sent as the level type with the analytics events here. LevelType() in the header returns the
// same literal on its own, so a change to one does not reach the other.
constexpr const char* kMatch = "match";
using GameplayLoopSteps::Analytics, GameplayLoopSteps::Haptics, GameplayLoopSteps::Progress;
}  // namespace

// Null without a level manager, and also when its current level is of another type, so callers
// test the result.
CoupleLevel* GameplayCoupleManager::CurrentLevel() const {
    return _levelManager ? dynamic_cast<CoupleLevel*>(_levelManager->CurrentLevel.Get()) : nullptr;
}

// --- Start ----------------------------------------------------------------------------------------------------

void GameplayCoupleManager::Start() {
    GameManager* gm = GameManager::Instance();
    GameProgressManager* progress = Progress();
    // Zero means that no number was set beforehand, and the player's main level is used. A number
    // set earlier is kept.
    if (_levelNumber == 0 && progress) _levelNumber = progress->LevelNumber();

    // The connector outlives a retry, so it is wired once here. The level is made anew for each
    // try, which is why StartLevel adds the level's callbacks.
    if (auto* connector = _coupleConnector.Get()) {
        connector->P1ConnectedCallback.Add(*this, [this](Person& p) { OnConnectorP1Connected(p); });
        connector->P2ConnectedCallback.Add(*this, [this](Person& a, Person& b) { OnConnectorP2Connected(a, b); });
        connector->P2DisconnectedCallback.Add(*this, [this](Person& a, Person& b) { OnConnectorP2Disconnected(a, b); });
        connector->ConnectDragCallback.Add(*this, [this](engine::Vec3 at) { OnConnectorDrag(at); });
        connector->ConnectEndCallback.Add(*this, [this](Person* a, Person* b) { OnConnectorEnd(a, b); });
        // Off until the entrance is over.
        connector->SetConnectEnabled(false);
    }
    if (auto* manager = _levelManager.Get()) manager->Initialize();
    WireViews();
    WireWinFlowAndSettings();
    ApplyBackgroundSkin();

    ProgressLevelData* entry = GetPlayProgressLevelData();
    if (!entry || !progress) return AbandonToMainMenu("no progression entry for level " + std::to_string(_levelNumber));
    // The level may still be loading at this point. The start goes on in the first callback once
    // the entry is ready; a failed load ends in the second, which leaves for the main menu.
    progress->WaitProgressLevelDataReady(
        *this, *entry, [this](ProgressLevelData& ready) { OnProgressEntryReady(ready); },
        [this](ProgressLevelData&) { AbandonToMainMenu("the level of level " + std::to_string(_levelNumber) + " did not load"); });
}

void GameplayCoupleManager::WireViews() {
    WireWinHomeAndCoins(_winResultView.Get());
    if (auto* fail = _failResultView.Get()) {
        // Switched on so that the view can work at all; StartLevel hides it with ImmediateHide
        // before the board is seen.
        fail->GetSceneObject().SetActive(true);
        fail->ActionButtonCallback.Add(*this, [this] { OnFailButton(); });
        fail->NavButtonCallback.Add(*this, [this] { OnFailNav(); });
        fail->PreButtonShowCallback.Add(*this, [this] { OnFailPreButtonShow(); });
    }
}

void GameplayCoupleManager::OnProgressEntryReady(ProgressLevelData& entry) {
    LevelManager* manager = _levelManager.Get();
    auto asset = entry.LevelAsset();
    // An entry that is ready can still carry no asset, so this is tested again after the wait.
    if (!manager || !asset) return AbandonToMainMenu("no level asset for level " + std::to_string(_levelNumber));
    // Must come before StartLevel, whose CreateLevel call names no prefab and relies on the one
    // set here.
    manager->SetCurrentLevelAsset(asset->prefab);
    if (asset->isLevel) {
        // A family-tree level plays in its own scene.
        if (GameManager* gm = GameManager::Current()) {
            gm->ImmediateShowScreenTransition();
            gm->AnimateGoToScene(asset->sceneName, true);
        }
        // No level is created in this case and no start event is sent from here.
        return;
    }
    StartLevel();
    // StartLevel may have given up and be on its way to the main menu; without a couple level no
    // start is reported.
    if (!CurrentLevel()) return;
    // The start event belongs to the callers of StartLevel: this one for the first try, Retry for
    // the later ones. Sending it inside StartLevel as well would count a try twice.
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.LevelStart(_levelNumber, kMatch); });
}

void GameplayCoupleManager::AbandonToMainMenu(const std::string& why) {
    AbandonLevel(kTag, "Couple level " + std::to_string(_levelNumber), why);
}

// --- Level start ----------------------------------------------------------------------------------------------

void GameplayCoupleManager::StartLevel() {
    // The entrance and the result sequences are owned by this object. Ending them first keeps a
    // delayed callback of the last try, such as showing the win view, from running over the new
    // board.
    engine::tween::KillAll(*this);
    // A copy may be gone already, which leaves its reference empty, so each one is tested before
    // DestroyLine.
    for (auto& copy : _lineCopies)
        if (auto* line = copy.Get()) line->DestroyLine();
    _lineCopies.clear();
    LevelManager* manager = _levelManager.Get();
    engine::Ref<BaseLevel> created = manager ? manager->CreateLevel() : nullptr;
    auto* level = dynamic_cast<CoupleLevel*>(created.Get());
    // The same exit is taken when the generator or the arranger is missing. The callbacks and
    // flags below are then left untouched.
    if (!level || !_coupleGenerator || !_coupleArranger) return AbandonToMainMenu("the created level is not a couple level");

    // One random generator feeds the counts, the couples, the level and the arrangement, in that
    // order. Moving one of these calls changes the level that a given random state deals.
    engine::Random& random = GetEngine().GetRandom();
    const CoupleLevel::CoupleCounts counts = level->DrawCounts(random);
    std::vector<CoupleData> couples = _coupleGenerator->Generate(random, counts.def, counts.occupation, counts.trait);
    // Both callbacks are added before Initialize, so a change raised while the level sets itself
    // up would be heard too.
    level->LifeChangedCallback.Add(*this, [this](int lives) { OnLevelLifeChanged(lives); });
    level->CompletedCallback.Add(*this, [this](BaseLevel& l, bool win) { OnLevelCompleted(l, win); });
    // The couples are moved into the level; the local vector must not be read after this.
    level->Initialize(std::move(couples), random);
    bool isSpecial = false;
    // From here on the rewards are kept on the level: the win data, ProgressLevel and DoDouble
    // read them from there.
    if (GameProgressManager* progress = Progress()) level->SetRewards(progress->GetRewards(_levelNumber, isSpecial));
    // Runs after Initialize because it places the level's active persons. The scene's own camera
    // goes first, then the main camera; with neither, the arrangement is skipped.
    if (engine::Camera* camera = _camera ? _camera.Get() : engine::Camera::Main())
        _coupleArranger->Arrange(*camera, level->ActivePersons(), level->FixedPositions(), random);

    if (auto* hints = _hintView.Get()) {
        hints->ResetView(level->Hints(), 1, 1);
        // Completing the tween at once jumps to its end, so the clue list stands fully shown
        // without playing its 0.4 seconds.
        hints->AnimateShow(0.4f).Complete();
    }
    if (auto* header = _levelView.Get()) header->ResetView(_levelNumber, 1);
    for (auto& view : _topScalableViews)
        if (auto* v = view.Get()) v->ImmediateShow();
    // A retry arrives with the views of the last try still up. From here the line, both result
    // views and the confetti go back to their hidden state.
    if (auto* line = _coupleLine.Get()) line->SetLineEnabled(false);
    if (auto* win = _winResultView.Get()) win->ImmediateHide();
    if (auto* fail = _failResultView.Get()) fail->ImmediateHide();
    if (auto* confetti = _confettiGO.Get()) confetti->SetActive(false);
    // Opens the win and the retry again. Until this point _retryPending has turned further retry
    // taps away.
    _winTaken = false;
    _retryPending = false;
    GameManager* gm = GameManager::Current();
    if (GameSkinManager* skins = gm ? gm->SkinManager() : nullptr)
        if (const SkinFrame* frame = skins->GetSkinFrame()) level->ApplySkin(*frame);

    // The curtain goes down before the entrancer moves things to their starting places, so the
    // jump is not seen.
    if (gm) gm->ImmediateShowScreenTransition();
    if (auto* connector = _coupleConnector.Get()) connector->SetConnectEnabled(false);
    if (auto* entrancer = _entrancer.Get()) {
        entrancer->ConfigureInitialView();
        auto entrance = entrancer->AnimateEntrance();
        // Makes the entrance one of this object's tweens, so that the KillAll of the next start
        // reaches it while it is still running.
        entrance.SetOwner(*this);
        entrance.OnComplete(*this, [this] {
            if (auto* connector = _coupleConnector.Get()) connector->SetConnectEnabled(true);
        });
    } else {
        // Without an entrancer there is no animation to wait for: this branch lifts the curtain,
        // opens the input and tells the level itself that it is ready.
        if (gm) gm->ImmediateHideAllScreenTransitions();
        if (auto* connector = _coupleConnector.Get()) connector->SetConnectEnabled(true);
        level->HandleLevelReady();
    }
    GameplayLoopSteps::ShowGameBannerIfAllowed(_levelNumber);
}

// --- Line feedback --------------------------------------------------------------------------------------------

void GameplayCoupleManager::OnConnectorP1Connected(Person& person) {
    // Catching the first and the second person both give the pick sound and a light haptic;
    // letting go of the second is silent.
    CoupleJudgement::Hook(person, _coupleLine.Get());
    PlaySound(_pickOneShotPlayer);
    if (auto* h = Haptics()) h->HapticLight();
}

void GameplayCoupleManager::OnConnectorP2Connected(Person& person1, Person& person2) {
    CoupleJudgement::Snap(person1, person2, _coupleLine.Get(), _connectCompleteColor);
    PlaySound(_pickOneShotPlayer);
    if (auto* h = Haptics()) h->HapticLight();
}

void GameplayCoupleManager::OnConnectorP2Disconnected(Person& person1, Person& person2) {
    // The drag is still going on here. The pair is only undone and the line gets its incomplete
    // colour back; nothing is judged until OnConnectorEnd.
    CoupleJudgement::Unsnap(person1, person2, _coupleLine.Get(), _connectIncompleteColor);
}

void GameplayCoupleManager::OnConnectorDrag(engine::Vec3 position) {
    if (auto* line = _coupleLine.Get()) line->SetLineEndPos(position);
}

void GameplayCoupleManager::OnConnectorEnd(Person* person1, Person* person2) {
    CoupleLine* line = _coupleLine.Get();
    CoupleLevel* level = CurrentLevel();
    // A null person means that the drag ended without a full pair. Drop takes whatever there is,
    // null included, and no life is lost.
    if (!person1 || !person2 || !level || !line) return CoupleJudgement::Drop(person1, person2, line, _connectIncompleteColor);
    // Judged before MatchPair completes the clue, so the answer rests on the clues as they were
    // when the player let go.
    const bool right = level->IsPersonMatch(*person1, *person2);
    engine::Vec3 centre;
    // The copy is what gets animated, which leaves the player's own line for the next drag.
    // TakeLine also fills in centre, which has no useful value before this call.
    CoupleLine* copy = CoupleJudgement::TakeLine(*line, nullptr, centre);
    // Without a copy the pair is neither matched nor rejected.
    if (!copy) return;
    // Stored before any animation begins, so that StartLevel can destroy the copy even if its
    // animation is cut short.
    _lineCopies.emplace_back(copy);
    if (right) MatchPair(*level, *person1, *person2, *copy, centre);
    else RejectPair(*level, *person1, *person2, *copy, centre);
}

void GameplayCoupleManager::MatchPair(CoupleLevel& level, Person& person1, Person& person2, CoupleLine& copy, engine::Vec3 centre) {
    // The time follows from the line copy, the speed and the longest duration, which are 10 and
    // 0.5 unless the scene sets others.
    const float d = CoupleJudgement::FlightDuration(copy, _connectCorrectSpeed, _maxConnectDuration);
    if (auto clue = level.CompleteHint(person1, person2))
        if (auto* hints = _hintView.Get()) hints->AnimateHideHints({clue});
    // Read after CompleteHint, so this pair's clue is counted, and kept for the callback that runs
    // after the flight.
    const bool completed = level.CheckHintsCompletion();
    // Stays an empty tween when there is no header. With one, the count already includes this
    // pair: the second match of five clues animates 2 of 5.
    engine::tween::Tween progress;
    if (auto* header = _levelView.Get())
        progress = header->AnimateSublevelComplete(level.GetCompletedHintCount(), static_cast<int>(level.Hints().size()));
    // The callback below runs later, when a retry may have replaced the level, so it holds a
    // reference that it can test.
    engine::Ref<CoupleLevel> levelRef(&level);
    CoupleJudgement::AnimateRight(
        GetLifetime(), person1, person2, copy, centre, _connectCorrectColor, d, &progress, [this, centre] { ShowCorrectEffect(centre); },
        [levelRef, completed] {
            // The flag holds the state at this pair's own match. An earlier pair that is still
            // flying carries false, so only the pair that finished the clues asks for the win, and
            // not before its animation calls back.
            if (auto* l = levelRef.Get(); l && completed) l->CompleteLevel(true);
        });

    // The level is told at once, while the two cards have only begun to move.
    level.HandlePersonMatched(person1, person2);
    PlaySound(_correctOneShotPlayer);
    if (auto* h = Haptics()) h->HapticMedium();
}

void GameplayCoupleManager::ShowCorrectEffect(engine::Vec3 centre) {
    // With no effects set, the coupling sound is left out as well.
    if (_correctParticleEffects.empty()) return;
    // The cosmetic generator keeps this choice from advancing the one that StartLevel deals levels
    // with.
    const auto pick = static_cast<size_t>(GetEngine().GetCosmeticRandom().Range(0, static_cast<int>(_correctParticleEffects.size())));
    if (auto* parent = _effectParentTransform.Get())
        if (auto* effect = engine::Instantiate(_correctParticleEffects[pick], &parent->GetSceneObject())) {
            // The centre is a point in the world, while the effect hangs in the interface layer,
            // so the position is converted first.
            if (auto* rect = effect->GetRectTransform()) rect->SetAnchoredPosition(ViewportPos(centre));
            if (auto* floating = effect->GetComponent<FloatingEffect>()) floating->AnimateFloat(true);
        }
    PlaySound(_couplingOneShotPlayer);
}

void GameplayCoupleManager::RejectPair(CoupleLevel& level, Person& person1, Person& person2, CoupleLine& copy, engine::Vec3 centre) {
    ShowLifeMinusEffect(centre);
    // This can end the level: with _canLose set and one life left, the count goes from 1 to 0 and
    // OnLevelLifeChanged completes the level as lost. The shake, the sound and the haptic below
    // still follow.
    level.AddLife(-1);
    // The braces fill the settings by position, so the five values must keep the order of that
    // type's fields.
    CoupleJudgement::AnimateWrong(GetLifetime(), person1, person2, copy,
                                  {_connectWrongColor, _coupleWrongShakeDuration, _coupleWrongShakeStrength,
                                   _coupleWrongShakeVibrato, _coupleWrongNormalDuration});
    PlaySound(_wrongOneShotPlayer);
    if (auto* h = Haptics()) h->HapticFailure();
}

// The offset is added after the conversion, in interface units: a point that maps to (100, 200)
// shows the effect at (100, 215) with the default offset of (0, 15).
void GameplayCoupleManager::ShowLifeMinusEffect(engine::Vec3 worldPos) { FloatEffectAt(_lifeMinEffect, ViewportPos(worldPos) + _lifeMinOffset); }

void GameplayCoupleManager::OnLevelLifeChanged(int lifeCount) {
    // While _canLose is false, as it is by default, wrong pairs still cost lives but the level
    // goes on at 0.
    if (lifeCount != 0 || !_canLose) return;
    if (CoupleLevel* level = CurrentLevel()) level->CompleteLevel(false);
}

// --- Completion -----------------------------------------------------------------------------------------------

void GameplayCoupleManager::OnLevelCompleted(BaseLevel& baseLevel, bool isWin) {
    auto* level = dynamic_cast<CoupleLevel*>(&baseLevel);
    if (!level) return;
    // The board takes no more lines behind the result.
    if (auto* connector = _coupleConnector.Get()) connector->SetConnectEnabled(false);
    if (auto* line = _coupleLine.Get()) line->SetLineEnabled(false);
    auto sequence = engine::tween::MakeSequence(*this);
    if (!isWin) {
        // Reported at once, not when the fail view appears.
        if (auto* analytics = Analytics())
            analytics->Send([&](BaseAnalyticClient& c) { c.LevelFail(_levelNumber, 1, kMatch, "couple_lost", std::nullopt); });
        // The default wait of 1.0 second equals the shake and the return to normal added together,
        // 0.65 + 0.35.
        sequence.AppendInterval(_failDelayDuration);
        AppendFailResult(sequence, true, true);
        return;
    }

    const GameItem itemReward = GameItemExtension::ToGameItem(level->Rewards());
    const int score = level->GetLifeScore();
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.LevelComplete(_levelNumber, kMatch, itemReward, score); });
    BaseStoreReviewManager::ShowOnWin(_levelNumber);
    GameManager* gm = GameManager::Current();
    GameCurrencyManager* currency = gm ? gm->CurrencyManager() : nullptr;
    // ProgressLevel pays the rewards later, so these balances do not contain this win yet. Without
    // a currency manager they are 0.
    const WinResultData data(false, currency ? currency->TownCurrency() : 0, currency ? currency->HardCurrency() : 0,
                             currency ? currency->GetSpawnHardCurrencyCount(level->Rewards()) : 0,
                             currency ? currency->EventCurrency() : 0, 0, level->Rewards(), GameplayMode::Default);
    // By default the clues start to hide after 1.3 seconds and are gone at 1.7. The top views
    // follow, then the confetti, and 0.6 seconds after that the win view.
    sequence.AppendInterval(_winDelayDuration);
    // A step of zero length stands in for a missing clue list, so the sequence has a step in this
    // place either way.
    if (auto* hints = _hintView.Get()) sequence.Append(hints->AnimateHide(0.4f));
    else sequence.AppendInterval(0);
    AppendHideTopViews(sequence, false);
    sequence.AppendCallback(*this, [this] {
        if (auto* confetti = _confettiGO.Get()) confetti->SetActive(true);
        if (auto* h = Haptics()) h->HapticSuccess();
    });
    sequence.AppendInterval(_winConfettiDelayDuration);
    // The data is captured by value because the callback runs long after this method has returned.
    sequence.AppendCallback(*this, [this, data] {
        if (auto* w = _winResultView.Get()) w->AnimateShow(data);
    });
    // Stands outside the sequence, so the race counts the win at once, even if the player never
    // sees the win view.
    if (GameRaceManager* race = gm ? gm->RaceManager() : nullptr) race->RecordPlayerComplete(_levelNumber);
}

// --- Win, double, fail ----------------------------------------------------------------------------------------

bool GameplayCoupleManager::TakeWin() { return !_leaving && MainLevelLoop::TakeWin(); }

// Pays on each call and has no check of its own against a second one. _levelNumber is not changed:
// at 7 with an addition of 1, 8 is stored and returned while this scene still reports 7.
int GameplayCoupleManager::ProgressLevel(int addition) {
    GameManager* gm = GameManager::Current();
    if (GameCurrencyManager* currency = gm ? gm->CurrencyManager() : nullptr)
        if (CoupleLevel* level = CurrentLevel()) currency->AddCurrency(level->Rewards());
    const int next = _levelNumber + addition;
    if (GameProgressManager* progress = Progress()) progress->SetLevelNumber(next, true);
    return next;
}

void GameplayCoupleManager::DoDouble() {
    if (CoupleLevel* level = CurrentLevel()) GameplayLoopSteps::GrantDoubleReward(_levelNumber, level->Rewards(), _winResultView);
}

void GameplayCoupleManager::OnFailButton() {
    // Retry makes the same test; it is repeated here so that a refused tap gives no haptic either.
    if (_leaving || _retryPending) return;
    Retry();
    if (auto* h = Haptics()) h->HapticLight();
}

void GameplayCoupleManager::OnFailNav() {
    if (_leaving) return;
    GoToMainMenuHome();
    if (auto* h = Haptics()) h->HapticLight();
}

// --- Retry and leaving ----------------------------------------------------------------------------------------

void GameplayCoupleManager::Retry() {
    if (_leaving || _retryPending) return;
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.LevelStart(_levelNumber, kMatch); });
    // The new try starts with fresh statistics, cleared before its level is built.
    RuntimeData::GameplayStats().Reset();
    // Taken once: a second tap before the curtain is in starts nothing more.
    if (auto* fail = _failResultView.Get()) fail->AnimateHide(0);
    _retryPending = true;
    // The old board stays in place until the curtain covers it; only then does StartLevel clear
    // and rebuild.
    GameplayLoopSteps::AfterCurtain(*this, [this] { StartLevel(); });
}

// --- Game manager callbacks -----------------------------------------------------------------------------------

void GameplayCoupleManager::OnGameManagerNoAdsChanged(bool on) {
    // Acts in one direction only: a change to false does not bring the banner back.
    if (on) HideBanner();
}

}  // namespace kinloom
