/*
 * Runs a main level from the scene's start through its stages to a win, a loss, a revive or a
 * retry. Start settles the level number, wires the callbacks and waits for the progression entry;
 * StartLevel then creates the level, resets the views and plays the entrance, after which
 * EnterPlay turns input on. From there the level, dragger, power-ups and camera controls report
 * back through callbacks. A retry runs StartLevel again on the same manager and views, so whatever
 * a level changes there must be reset in it. Most collaborators are optional and are tested for
 * null before use.
 */
#include "gameplay/GameplayManager.h"

#include <algorithm>

#include "analytics/AnalyticManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "foundation/ui/BaseHapticManager.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "foundation/util/DeveloperBuild.h"
#include "features/events/GameCalendarManager.h"
#include "features/race/GameRaceManager.h"
#include "features/stories_skins_shop/SkinPanel.h"
#include "game/CurrencyView.h"
#include "game/EconomyDataService.h"
#include "game/GameConstants.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItemExtension.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "game/GameSkinManager.h"
#include "foundation/config/DataEditor.h"
#include "foundation/config/EconomySchema.h"
#include "game/energy/GameEnergyManager.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/ProgressLevelData.h"
#include "gameplay/BaseGameplayEntrancer.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/FailResultView.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/GameplayWinFlowHandler.h"
#include "gameplay/ReviveService.h"
#include "gameplay/FloatingEffect.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/GameplayLoopSteps.h"
#include "gameplay/BoosterService.h"
#include "gameplay/GameplayUtil.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/Localizer.h"
#include "gameplay/HintItem.h"
#include "gameplay/HintView.h"
#include "gameplay/LevelView.h"
#include "gameplay/LifeView.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/ProgressTextBar.h"
#include "gameplay/QuitLevelPopup.h"
#include "gameplay/RootScalableView.h"
#include "gameplay/TimeLogger.h"
#include "gameplay/WinResultView.h"
#include "gameplay/ZoomSliderView.h"
#include "gameplay/modes/EntranceSteps.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/build/LevelData.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/drag/PersonDragger.h"
#include "level/generator/LevelGeneratorManager.h"
#include "level/manager/LevelManager.h"
#include "level/model/HintData.h"
#include "level/model/ISublevelItemExtension.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "platform/GameplayAdGates.h"
#include "platform/IdleAdService.h"
#include "platform/IntAdManager.h"
#include "platform/SafeAreaService.h"
#include "platform/BaseStoreReviewManager.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "GameplayManager";
constexpr const char* kMain = "main";
constexpr const char* kPlacementRevive = "revive";
using namespace GameplayLoopSteps;
}  // namespace

// Null without a level manager, and also when the current level is not a `Level`, so callers have
// to test it.
Level* GameplayManager::CurrentLevel() const {
    return _levelManager ? dynamic_cast<Level*>(_levelManager->CurrentLevel.Get()) : nullptr;
}

// --- Flow S ---------------------------------------------------------------------------------------------------

void GameplayManager::Start() {
    GameManager::Instance();
    GameProgressManager* progress = Progress();
    // A level number of 0 means none was chosen, and the player's progress supplies it; any other
    // value is kept.
    if (_levelNumber == 0 && progress) _levelNumber = progress->LevelNumber();

    // The override list must be set before the generator is asked about this level. The answer is
    // kept, as it decides below whether to generate and later which source the level is built
    // from.
    if (auto* generator = _levelGeneratorManager.Get()) {
        generator->SetOverrideLevelList();
        _overrideLevel = generator->IsLevelOverride(_levelNumber);
        if (_levelManager) _levelManager->overideLevel = _overrideLevel;
        // A level that cannot be generated ends the start here, before any callback is wired.
        if (_overrideLevel && !generator->GenerateLevel(_levelNumber)) {
            AbandonToMainMenu("level " + std::to_string(_levelNumber) + " could not be generated");
            return;
        }
    }
    // Wiring comes before the wait below, because the ready callback leads to StartLevel, which
    // uses the managers and views set up here.
    WireLoop();
    InitBalancyRemoteConfig();

    ProgressLevelData* entry = GetPlayProgressLevelData();
    if (!entry || !progress) {
        AbandonToMainMenu("no progression entry for level " + std::to_string(_levelNumber));
        return;
    }
    // Copied so that the callback works with the value decided in this call, even if the entry
    // becomes ready much later.
    const bool overrideLevel = _overrideLevel;
    progress->WaitProgressLevelDataReady(
        *this, *entry, [this, overrideLevel](ProgressLevelData& ready) { OnProgressEntryReady(ready, overrideLevel); },
        [this](ProgressLevelData&) { AbandonToMainMenu("the level of level " + std::to_string(_levelNumber) + " did not load"); });
}

void GameplayManager::WireLoop() {
    GameManager::Instance();
    ApplyBackgroundSkin();
    WireViews();
    WireLoopViews();
    if (auto* manager = _levelManager.Get()) {
        manager->Initialize();
        // A source set by someone else is kept. The default one looks up the progress manager on
        // each call, so it holds no pointer and falls back to Normal without one.
        if (!manager->progressionModeSource)
            manager->progressionModeSource = [] {
                GameProgressManager* p = Progress();
                return p ? p->ProgressionMode() : ProgressionMode::Normal;
            };
    }
    if (auto* powerups = _powerupManager.Get()) {
        powerups->ActivePowerupChangedCallback.Add(*this, [this](std::optional<PowerupType> t) { OnPowerupManagerActivePowerupChanged(t); });
        powerups->UseSolveCallback.Add(*this, [this](PersonSlot* slot, const GameItem& cost) { OnPowerupManagerUseSolve(slot, cost); });
        // A missing item is passed on as a null hint, which the handler ignores.
        powerups->UseEraserCallback.Add(*this, [this](HintItem* item, const GameItem& cost) {
            OnPowerupManagerUseEraser(item ? item->Data().get() : nullptr, cost);
        });
        // This is a plain stored function, not a callback registered with an owner, so it checks
        // for itself that the manager still exists. It answers false without a manager or a level.
        powerups->_canSolveSlot = [self = engine::Ref<GameplayManager>(this)](PersonSlot& slot) {
            Level* level = self ? self->CurrentLevel() : nullptr;
            return level && GameplayUtil::CanFillSlot(slot, *level);
        };
        powerups->Initialize();
    }
    WireReviveView();
    WireWinFlowAndSettings();
}

// The callbacks are registered with this object as their owner. This runs once per scene start and
// not per level, so a retry does not register them a second time.
void GameplayManager::WireViews() {
    if (auto* panner = _cameraPanner.Get()) panner->CameraPanCallback.Add(*this, [this](engine::Camera& c) { OnCameraPannerPan(c); });
    if (auto* dragger = _personDragger.Get()) {
        dragger->HitCallback.Add(*this, [this] { OnPersonDraggerHit(); });
        dragger->StartDragPersonCallback.Add(*this, [this](Person& p) { OnPersonDraggerStartDragPerson(p); });
        dragger->PutCallback.Add(*this, [this](PersonDrawer& d, Person& p, PersonSlot& s) { OnPersonDraggerPut(d, p, s); });
    }
    if (auto* hints = _hintView.Get()) hints->BeginDragCallback.Add(*this, [this] { OnHintViewBeginDrag(); });
    // A language chosen during play words the open clues again; answered rows keep theirs.
    if (auto* localizer = GameManager::Current() ? GameManager::Current()->Localizer() : nullptr)
        localizer->ActiveLanguageChangedCallback.Add(*this, [this](Language) {
            Level* level = CurrentLevel();
            Sublevel* active = level ? level->ActiveSublevel().Get() : nullptr;
            HintView* view = _hintView.Get();
            if (!active || !view) return;
            // The hint texts are redone before the rows are reworded, and the layout is rebuilt
            // last, when the new texts are in place.
            level->LocalizeHintTexts(active->Hints());
            for (const auto& ref : view->HintItems())
                if (HintItem* row = ref.Get(); row && row->Data() && !row->Data()->IsAchieved()) row->Reword();
            // The rows take the heights of their new texts now, as a reset lays them out.
            if (auto* group = view->_verticalGroup.Get()) engine::ui::LayoutRebuilder::ForceRebuild(*group->GetSceneObject().GetRectTransform());
        });
    WireWinHomeAndCoins(_winResultView.Get());
    if (auto* fail = _failResultView.Get()) {
        fail->GetSceneObject().SetActive(true);
        fail->ActionButtonCallback.Add(*this, [this] {
            Feedback();
            Retry();
        });
        fail->NavButtonCallback.Add(*this, [this] {
            Feedback();
            GoToMainMenu();
        });
        fail->PreButtonShowCallback.Add(*this, [this] { OnFailPreButtonShow(); });
    }
    if (auto* zoom = _zoomSliderView.Get()) zoom->SliderValueChangedCallback.Add(*this, [this](float v) { OnZoomSliderValueChanged(v); });
}

// Gives the revive view its current price and tells it whether cancelling uses energy, which needs
// an energy manager with the system on. The revive state is set up even without a view; Retry
// repeats only that part.
void GameplayManager::InitBalancyRemoteConfig() {
    GameManager* gm = GameManager::Current();
    if (auto* revive = _reviveView.Get()) {
        revive->SetActionButtonCost(ReviveService::GetReviveCost());
        revive->SetDescriptionText();
        revive->SetIsCancelUseEnergy(gm && gm->EnergyManager() && gm->EnergyManager()->IsUseEnergySystem());
    }
    InitReviveState();
}

// Hands the level manager its level from one of two sources, the generated one or the entry's
// asset, and then starts it. Each missing piece leads back to the main menu with its reason.
void GameplayManager::OnProgressEntryReady(ProgressLevelData& entry, bool overrideLevel) {
    LevelManager* manager = _levelManager.Get();
    if (!manager) return AbandonToMainMenu("no level manager");
    if (overrideLevel) {
        LevelGeneratorManager* generator = _levelGeneratorManager.Get();
        // Both halves of a generated level are needed, the built object and the record parsed from
        // its text; if either is missing the level is given up.
        engine::SceneObject* built = generator ? generator->generatedLevel.Get() : nullptr;
        BaseLevel* level = built ? built->GetComponent<BaseLevel>() : nullptr;
        auto record = generator ? LevelData::FromJson(generator->generatedLevelText) : std::nullopt;
        if (!level || !record) return AbandonToMainMenu("the generated level " + std::to_string(_levelNumber) + " is missing");
        manager->SetCurrentBuiltLevel(level, std::move(*record), true);
    } else {
        auto asset = entry.LevelAsset();
        if (!asset) return AbandonToMainMenu("no level asset for level " + std::to_string(_levelNumber));
        if (!asset->isLevel) {
            // A couple level plays in its own scene.
            if (GameManager* gm = GameManager::Current()) {
                // The return below skips StartLevel and the start report, so this scene neither
                // builds nor reports such a level.
                gm->ImmediateShowScreenTransition();
                gm->AnimateGoToScene(asset->sceneName, true);
            }
            return;
        }
        manager->SetCurrentLevelAsset(asset->prefab);
    }
    StartLevel(overrideLevel);
    // StartLevel may have given up and left no level, in which case no start is reported. A retry
    // sends its own report from OnRetryTaken.
    if (!CurrentLevel()) return;
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.LevelStart(_levelNumber, kMain); });
}

void GameplayManager::AbandonToMainMenu(const std::string& why) { AbandonLevel(kTag, "Level " + std::to_string(_levelNumber), why); }

// --- Flow L ---------------------------------------------------------------------------------------------------

void GameplayManager::StartLevel(bool overrideLevel) {
    // Ends what the previous run still had queued on this object, such as a delayed result, before
    // it can act on the new level.
    engine::tween::KillAll(*this);
    ProgressLevelData* entry = GetPlayProgressLevelData();
    LevelManager* manager = _levelManager.Get();
    const ProgressionMode mode = manager ? manager->GetPlayProgressionMode() : ProgressionMode::Normal;
    engine::Ref<BaseLevel> created = !manager ? nullptr : overrideLevel ? manager->CreateOverideLevel() : manager->CreateLevel();
    auto* level = dynamic_cast<Level*>(created.Get());
    // The arranger is checked together with the level because it is dereferenced further down
    // without another test.
    if (!level || !_levelArranger) return AbandonToMainMenu("the created level is not a main level");

    // The callbacks are in place before Initialize, so nothing it may raise is missed.
    level->SublevelChangedCallback.Add(*this, [this](Level& l, Sublevel& p, Sublevel& c) { OnLevelSublevelChanged(l, p, c); });
    level->LifeChangedCallback.Add(*this, [this](int lives) { OnLevelLifeChanged(lives); });
    level->CompletedCallback.Add(*this, [this](BaseLevel& l, bool win) { OnLevelCompleted(l, win); });
    // The level's own random source is shared by the first slotted cards, by the event slot
    // further down and by whatever else draws from it. Reordering these calls changes what each of
    // them gets.
    engine::Random& random = level->GetRandom();
    // Only a level that is not overridden takes cards from the entry. They go into the slots
    // before Initialize, as does the shuffle of the clues.
    if (!overrideLevel && entry) level->AddPersonToFirstSublevelSlots(entry->SlottedPersonRange().Get(random));
    level->ShuffleSublevelHints();
    level->Initialize(*_levelArranger);
    bool isSpecial = false;
    if (GameProgressManager* progress = Progress()) level->SetRewards(progress->GetRewards(_levelNumber, isSpecial));

    SetPanBounds(*level);
    ResetLevelViews(*level);
    if (auto* header = _levelView.Get()) {
        // The header and the progress bar exclude each other: BlendHard shows the bar, set further
        // down, and every other mode shows the header.
        header->GetSceneObject().SetActive(mode != ProgressionMode::BlendHard);
        header->ResetView(_levelNumber, level->SublevelCount());
    }
    _winTaken = false;
    if (auto* powerups = _powerupManager.Get()) {
        const auto& experiments = DataEditor::Configs::ExperimentConfigs;
        // Without experiment configs this is false, as it is for any value other than 1.
        powerups->SetIsPaymentHardCurrencyOnly(experiments && experiments->BoosterCoinOnly == 1);
        powerups->HandleLevelStart(mode, GameplayMode::Default, _levelNumber, std::nullopt, 1);
    }

    // A missing entry counts as one that does not allow zooming. The result is stored because the
    // slider, the panner and, later, RunEntrance all follow it.
    _canZoomPan = GameplayUtil::CheckCanZoomPan(*_levelArranger, *level, _camOrthoTarget, entry && entry->CanZoomPan());
    if (auto* zoom = _zoomSliderView.Get()) zoom->SetVisible(_canZoomPan);
    if (auto* panner = _cameraPanner.Get()) panner->SetIsPanHardEnabled(_canZoomPan);
    if (auto* bar = _progressBar.Get()) {
        bar->GetSceneObject().SetActive(mode == ProgressionMode::BlendHard);
        bar->ImmediateFillBar(0);
        // Uses the same form as UpdatePlacedBar: a level with 12 empty slots starts at "0 / 12".
        bar->SetBarText(engine::Format("0 / {0}", level->InitEmptySlotCount()));
    }
    if (auto* util = _gameplayUtil.Get()) util->PutEventSlot(*level, random);

    // The curtain is put up at once, without a tween, so the skins and views below change behind
    // it.
    if (GameManager* gm = GameManager::Current()) gm->ImmediateShowScreenTransition();
    if (auto* util = _gameplayUtil.Get()) util->ImmediateHideInficursor();
    ApplyLevelSkins(*level);
    if (auto* revive = _reviveView.Get()) revive->ImmediateHide();
    // Input stays off through the entrance; EnterPlay turns it on again.
    SetInputEnabled(false);

    OnLevelPrepared(*level, entry, mode);
    // Before the entrance, so the tray and its dock are placed above a banner that shows.
    ShowBannerIfAllowed();
    RunEntrance(*level);
}

void GameplayManager::RunEntrance(Level& level) { PlayEntrance(level, _canZoomPan); }

// Puts the views back to their state before play, with clues, dock and results hidden and the
// lives full, so that nothing of a previous run shows through.
void GameplayManager::ResetLevelViews(Level& level) {
    if (auto* hints = _hintView.Get()) hints->ImmediateHide();
    if (auto* dock = _drawerDockView.Get()) dock->ImmediateHide();
    if (auto* lives = _lifeView.Get()) lives->SetLife(level.LifeCount());
    for (auto& view : _topScalableViews)
        if (auto* v = view.Get()) v->ImmediateShow();
    if (auto* win = _winResultView.Get()) win->ImmediateHide();
    if (auto* fail = _failResultView.Get()) fail->ImmediateHide();
    // Retry set this flag to block further taps; with the new level in place, retrying is allowed
    // again.
    _retryPending = false;
    if (auto* confetti = _confettiGO.Get()) confetti->SetActive(false);
    if (auto* home = _homeButton.Get()) home->GetSceneObject().SetActive(level.IsShowNavButton());
}

// The margins are added on both sides, so a negative minimum margin widens the range. With a
// centre of 2, an extent of 5 and margins of -1 and 1, x runs from 2 - 5 - 1 = -4 to 2 + 5 + 1 =
// 8.
void GameplayManager::SetPanBounds(Level& level) {
    auto* panner = _cameraPanner.Get();
    if (!panner) return;
    const engine::Bounds bounds = ISublevelItemExtension::GetBounds(level.GetBoundLevelItems());
    const engine::Vec3 c = bounds.center, e = bounds.extents;
    panner->SetBoundHorizontal(c.x - e.x + _boundsMinXAdd, c.x + e.x + _boundsMaxXAdd);
    panner->SetBoundVertical(c.y - e.y + _boundsMinYAdd, c.y + e.y + _boundsMaxYAdd);
}

// Takes the camera size of the first stage, or 0 without a stage or an arranger, so that no size
// from a previous level is left over.
void GameplayManager::MeasureFirstSublevel(Level& level) {
    const Sublevel* first = level.Sublevels().empty() ? nullptr : level.Sublevels().front().Get();
    _stageOrthoSize = first && _levelArranger ? _levelArranger->GetLevelCamSetting(level, *first).OrthoSize : 0;
}

void GameplayManager::OnLevelSublevelChanged(Level& level, Sublevel& prev, Sublevel& curr) {
    // The next stage may open wider than the one before: the slider's range reaches it, and its handle stands
    // where the camera goes.
    _stageOrthoSize = _levelArranger ? _levelArranger->GetLevelCamSetting(level, curr).OrthoSize : 0;
    SublevelGameplayLoop::OnLevelSublevelChanged(level, prev, curr);
    EntranceSteps::SetZoomSlider(_zoomSliderView.Get(), {_camOrthoMin, CamOrthoMax()}, _stageOrthoSize);
}

void GameplayManager::PlayEntrance(Level& level, bool showCursor) {
    engine::Ref<Level> levelRef(&level);
    // The first stage is measured before the entrancer sets up the initial view, and also when
    // there is no entrancer.
    MeasureFirstSublevel(level);
    auto* entrancer = _entrancer.Get();
    if (!entrancer) return EnterPlay(levelRef, showCursor);
    entrancer->ConfigureInitialView();
    auto entrance = entrancer->AnimateEntrance();
    // Makes this object the tween's owner, so the KillAll at the top of StartLevel covers a
    // running entrance too.
    entrance.SetOwner(*this);
    entrance.OnComplete(*this, [this, levelRef, showCursor] { EnterPlay(levelRef, showCursor); });
}

// Ends the entrance: input comes on first, then the level is told it is ready, if it still exists.
// The cursor hint shows only where zooming is possible, as RunEntrance passes `_canZoomPan` for
// it.
void GameplayManager::EnterPlay(const engine::Ref<Level>& level, bool showCursor) {
    SetInputEnabled(true);
    if (auto* l = level.Get()) l->HandleReady();
    if (showCursor)
        if (auto* util = _gameplayUtil.Get()) util->ShowInficursor();
}

void GameplayManager::ApplyPanelSkinExtras(const SkinPanel& panel) {
    if (auto* powerups = _powerupManager.Get()) powerups->ApplySkinPanel(panel);
}

void GameplayManager::ShowBannerIfAllowed() {
    ShowBannerOverHints(_levelNumber, GameplayMode::Default, std::string(GameConstants::BannerPlacementGame));
}

// Switches dragging, panning and the slider together. For the panner only the soft flag changes;
// the hard one, set in StartLevel from `_canZoomPan`, stays as it is.
void GameplayManager::SetInputEnabled(bool on) {
    if (auto* dragger = _personDragger.Get()) dragger->SetDragEnabled(on);
    if (auto* panner = _cameraPanner.Get()) panner->SetIsPanSoftEnabled(on);
    if (auto* zoom = _zoomSliderView.Get()) zoom->SetSliderEnabled(on);
}

// --- Flow P, X ------------------------------------------------------------------------------------------------

void GameplayManager::OnWrongPut(Level&, Person& person) { FloatEffectOver(_lifeMinEffect, person, _lifeMinOffset); }

// The card also pulses once as it lands, before the placement's own pulse.
void GameplayManager::OnPersonPlaced(Person& person) { person.AnimateCorrect(); }

void GameplayManager::OnLevelLifeChanged(int lifeCount) {
    auto sequence = engine::tween::MakeSequence(*this);
    if (auto* lives = _lifeView.Get()) sequence.Append(lives->AnimateLifeChange(lifeCount));
    // The loss is appended after the life animation, so the player sees the last life go before
    // the level completes. CompleteLevel then leads to OnLevelCompleted.
    if (lifeCount == 0) {
        engine::Ref<Level> levelRef(CurrentLevel());
        sequence.AppendCallback(*this, [levelRef] {
            if (auto* l = levelRef.Get()) l->CompleteLevel(false);
        });
    }
}

// --- Flow R ---------------------------------------------------------------------------------------------------

void GameplayManager::UpdatePlacedBar(Level& level, bool animate) {
    // Placed cards are counted as the empty slots that have gone: with 12 at the start and 9 still
    // empty, 3 are placed, the bar stands at 0.25 and the text reads "3 / 12".
    auto* bar = _progressBar.Get();
    if (!bar) return;
    const int initial = level.InitEmptySlotCount();
    const int placed = initial - level.GetEmptySlotCount();
    const float fraction = PlacedFraction(placed, initial);
    if (animate) bar->AnimateFillBar(fraction);
    else bar->ImmediateFillBar(fraction);
    bar->SetBarText(engine::Format("{0} / {1}", placed, initial));
}

float GameplayManager::PlacedFraction(int placed, int initialEmptySlots) {
    // A level without empty slots counts as full, which also avoids dividing by zero.
    if (initialEmptySlots <= 0) return 1;
    return std::clamp(static_cast<float>(placed) / static_cast<float>(initialEmptySlots), 0.f, 1.f);
}

void GameplayManager::AppendSublevelTransitionStart(engine::tween::Sequence& sequence, Level& level, Sublevel& prev) {
    // The log pauses right away, while the header's animation only joins the sequence.
    // OnSublevelTransitionEnd resumes the log.
    if (auto* logger = _timeLogger.Get()) logger->PauseLogging();
    if (auto* header = _levelView.Get()) sequence.Append(header->AnimateSublevelComplete(prev.SublevelNumber(), level.SublevelCount()));
}

// Undoes what the transition held back: power-ups, blocked in OnSublevelTransitionQueued, and the
// paused time log.
void GameplayManager::OnSublevelTransitionEnd() {
    if (auto* powerups = _powerupManager.Get()) powerups->SetCanUsePowerup(true);
    if (auto* logger = _timeLogger.Get()) logger->ResumeLogging();
    OnSublevelEntered();
}

void GameplayManager::OnSublevelTransitionQueued(Level& level, Sublevel& prev) {
    // An armed power-up is dropped and new ones are blocked while the stages change, so none can
    // act on a stage that is leaving.
    if (auto* powerups = _powerupManager.Get()) {
        powerups->StopAndReset();
        powerups->SetCanUsePowerup(false);
    }
    // Reports the stage just finished. The last stage has no transition after it, so
    // OnLevelCompleted reports that one.
    ReportSublevelStep(prev.SublevelNumber(), level.GetLifeScore());
}

void GameplayManager::ReportSublevelStep(int sublevelNumber, int score) {
    if (auto* analytics = Analytics())
        analytics->Send([&](BaseAnalyticClient& c) { c.LevelStep(_levelNumber, sublevelNumber, kMain, score); });
}

// --- Flow C ---------------------------------------------------------------------------------------------------

void GameplayManager::OnLevelCompleted(BaseLevel& baseLevel, bool isWin) {
    // Wins and losses both come through here. Input, the cursor hint and power-ups are stopped
    // first, before either result is played.
    auto* level = dynamic_cast<Level*>(&baseLevel);
    if (!level) return;
    SetInputEnabled(false);
    if (auto* util = _gameplayUtil.Get()) util->HideInficursor();
    if (auto* powerups = _powerupManager.Get()) powerups->StopAndReset();
    GameManager* gm = GameManager::Current();
    Sublevel* active = level->ActiveSublevel().Get();
    // Without an active stage the last one is reported.
    const int sublevelNumber = active ? active->SublevelNumber() : level->SublevelCount();

    if (!isWin) {
        if (auto* analytics = Analytics())
            analytics->Send([&](BaseAnalyticClient& c) { c.LevelFail(_levelNumber, sublevelNumber, kMain, FailReason(), std::nullopt); });
        // The loss is only animated here. The level stays the current one, so a revive can reopen
        // it.
        AnimateLoss(*level);
        if (auto* logger = _timeLogger.Get()) logger->AbortLogging();
        return;
    }

    const GameItem itemReward = GameItemExtension::ToGameItem(level->Rewards());
    const int score = level->GetLifeScore();
    if (auto* analytics = Analytics()) {
        // The step of the final stage goes out before the completion, so the reports keep the
        // order in which things happened.
        analytics->Send([&](BaseAnalyticClient& c) { c.LevelStep(_levelNumber, sublevelNumber, kMain, score); });
        analytics->Send([&](BaseAnalyticClient& c) { c.LevelComplete(_levelNumber, kMain, itemReward, score); });
    }
    BaseStoreReviewManager::ShowOnWin(_levelNumber);
    GameCurrencyManager* currency = gm ? gm->CurrencyManager() : nullptr;
    // The balances are read before the win sequence is started, and the lambda keeps its own copy,
    // so the view shows these amounts even if the currencies change meanwhile. Without a currency
    // manager they are 0.
    const WinResultData data(true, currency ? currency->TownCurrency() : 0, currency ? currency->HardCurrency() : 0,
                             currency ? currency->GetSpawnHardCurrencyCount(itemReward.HardCurrency()) : 0,
                             currency ? currency->EventCurrency() : 0, level->EventCurrencyReward(), level->Rewards(),
                             GameplayMode::Default);

    AnimateWinSequence(*level, true, [this, data] {
        if (auto* w = _winResultView.Get()) w->AnimateShow(data);
    });
    if (GameRaceManager* race = gm ? gm->RaceManager() : nullptr) race->RecordPlayerComplete(_levelNumber);
    // A logger that is still startable was never started for this level and has nothing to
    // finalize.
    if (auto* logger = _timeLogger.Get(); logger && !logger->IsStartable()) logger->FinalizeLogging();
}

bool GameplayManager::AppendWinStart(engine::tween::Sequence& sequence, Level& level) {
    // The last stage is the one completed, so its number equals the count. Without a header a
    // zero-length interval takes its place, giving the sequence a first step at no cost in time.
    if (auto* header = _levelView.Get()) sequence.Append(header->AnimateSublevelComplete(level.SublevelCount(), level.SublevelCount()));
    else sequence.AppendInterval(0);
    return true;
}

// --- Power-ups, camera, settings ------------------------------------------------------------------------------

void GameplayManager::OnPersonDraggerHit() {
    CheckToStartTimeLogger();
    if (auto* util = _gameplayUtil.Get()) util->HideInficursor();
}

void GameplayManager::OnHintViewBeginDrag() { OnPersonDraggerHit(); }

void GameplayManager::OnPersonDraggerStartDragPerson(Person&) {
    // Picking up a card cancels a power-up that is waiting for its target.
    if (auto* powerups = _powerupManager.Get()) powerups->StopAndReset();
    PlaySound(_pickOneShotPlayer);
    if (auto* h = Haptics()) h->HapticLight();
    if (auto* util = _gameplayUtil.Get()) util->HideInficursor();
}

void GameplayManager::OnPowerupManagerActivePowerupChanged(std::optional<PowerupType> type) {
    Level* level = CurrentLevel();
    if (!level) return;
    // No type and None both mean that no power-up is active, so both kinds of marks are cleared.
    if (!type || *type == PowerupType::None) {
        level->SetSlotsSolveIconEnabled(false);
        if (auto* hints = _hintView.Get()) hints->AnimateHintsSelectable(false);
    } else if (*type == PowerupType::Eraser || *type == PowerupType::Solve) {
        // Solve marks slots and Eraser marks clues. Each call sets both, so going straight from
        // one to the other clears the first one's marks.
        level->SetSlotsSolveIconEnabled(*type == PowerupType::Solve);
        if (auto* hints = _hintView.Get()) hints->AnimateHintsSelectable(*type == PowerupType::Eraser);
        CheckToStartTimeLogger();
    }
}

void GameplayManager::OnPowerupManagerUseSolve(PersonSlot* slot, const GameItem&) {
    if (slot) AnimateFillSlot(*slot);
}

void GameplayManager::OnPowerupManagerUseEraser(HintData* hint, const GameItem&) {
    if (hint) AnimateEraseHint(*hint);
}

void GameplayManager::AnimateEraseHint(const HintData& hint) {
    Level* level = CurrentLevel();
    auto* util = _gameplayUtil.Get();
    if (!level || !util) return;
    util->AnimateEraseHint(*level, hint, _wooshOneShotPlayer.Get(),
                           [this](const std::vector<engine::Ref<Person>>& persons, const std::vector<engine::Ref<PersonSlot>>& slots) {
                               // The two lists run in parallel, the card at an index belonging in
                               // the slot at the same index. The loop stops at the shorter list
                               // and skips a pair if either side has gone.
                               for (size_t i = 0; i < persons.size() && i < slots.size(); ++i)
                                   if (persons[i] && slots[i]) FinalizePutPerson(*persons[i], *slots[i]);
                           });
}

void GameplayManager::OnCameraPannerPan(engine::Camera& camera) {
    Level* level = CurrentLevel();
    Sublevel* active = level ? level->ActiveSublevel().Get() : nullptr;
    // The tray is placed from the camera's position and size, so it has to be moved again with
    // each pan to stay put on screen.
    if (active && active->GetPersonDrawer() && _levelArranger)
        _levelArranger->RepositionPersonDrawer(*active->GetPersonDrawer(),
                                               LevelCamSetting(camera.GetSceneObject().GetTransform().GetPosition(), camera.GetOrthographicSize()));
    if (auto* util = _gameplayUtil.Get()) util->HideInficursor();
}

void GameplayManager::OnZoomSliderValueChanged(float value) {
    engine::Camera* camera = MainCamera();
    if (!camera) return;
    // The slider runs from wide to close: with a minimum of 4 and a maximum of 10, 0 gives 10,
    // 0.25 gives 10 - 6 x 0.25 = 8.5, and 1 gives 4.
    const float size = CamOrthoMax() + (_camOrthoMin - CamOrthoMax()) * value;
    camera->SetOrthographicSize(size);
    Level* level = CurrentLevel();
    Sublevel* active = level ? level->ActiveSublevel().Get() : nullptr;
    if (active && active->GetPersonDrawer() && _levelArranger)
        _levelArranger->ArrangePersonDrawer(*active->GetPersonDrawer(), LevelCamSetting(camera->GetSceneObject().GetTransform().GetPosition(), size));
    // The dock's height depends on the camera's size, so it follows a zoom but needs no update in
    // OnCameraPannerPan, where only the position matters.
    if (auto* dock = _drawerDockView.Get()) dock->RepositionDock(size);
}

void GameplayManager::OnGameManagerNoAdsChanged(bool on) {
    if (!on) return;
    // The order matters: RepositionDock asks whether a banner is present, so the banner is hidden
    // and the safe area refreshed before the dock is placed.
    HideBanner();
    SafeAreaService::RefreshSafeArea(false);
    engine::Camera* camera = MainCamera();
    if (auto* dock = _drawerDockView.Get(); dock && camera) dock->RepositionDock(camera->GetOrthographicSize());
}

// Timing logs are for developer builds only.
void GameplayManager::CheckToStartTimeLogger() {
    if (!DeveloperBuild::IsOn()) return;
    TimeLogger* logger = _timeLogger.Get();
    // Called on many touches, but only one that finds the logger startable gets past this point.
    if (!logger || !logger->IsStartable()) return;
    ProgressLevelData* entry = GetPlayProgressLevelData();
    if (!entry) return;
    // A generated level has no asset of its own: its key names it.
    const auto asset = entry->LevelAsset();
    // The log's name joins the key and the level number: key "abc" in level 12 gives "abc_12".
    const std::string name = asset && !asset->prefab.key.empty() ? asset->prefab.key : entry->LevelKey();
    logger->StartLogging(engine::Format("{0}_{1}", name, _levelNumber));
}

// --- Flow W ---------------------------------------------------------------------------------------------------

int GameplayManager::ProgressLevel(int addition) {
    // `_levelNumber` keeps the level just played, as later reports and the double reward still use
    // it; only the stored progress moves on. Level 12 with an addition of 1 stores and returns 13.
    const int next = _levelNumber + addition;
    GameManager* gm = GameManager::Current();
    if (GameProgressManager* progress = Progress()) progress->SetLevelNumber(next, true);
    if (GameCurrencyManager* currency = gm ? gm->CurrencyManager() : nullptr)
        if (Level* level = CurrentLevel()) {
            // The rewards belong to the level, so they are granted only while it is still the
            // current one.
            currency->AddEventCurrency(level->EventCurrencyReward(), true);
            OnWinEventCurrencyAdded(level->EventCurrencyReward());
            currency->AddCurrency(level->Rewards());
        }
    return next;
}

void GameplayManager::OnWinEventCurrencyAdded(int amount) {
    // A win that brought no event currency earns no medal.
    if (amount <= 0) return;
    if (GameManager* gm = GameManager::Current())
        if (GameCalendarManager* calendar = gm->CalendarManager()) calendar->TrySetFirstLevelMedal();
}

// --- Flow D ---------------------------------------------------------------------------------------------------

void GameplayManager::DoDouble() {
    Level* level = CurrentLevel();
    if (!level) return;
    const int eventReward = level->EventCurrencyReward();
    // The lambda runs only when coins may be doubled, so the event currency is doubled under the
    // same condition. It also writes the amount into the bag, which is reported after it.
    GameplayLoopSteps::GrantDoubleReward(_levelNumber, level->Rewards(), _winResultView, [eventReward](GameItem& bag) {
        if (GameManager* gm = GameManager::Current())
            if (auto* currency = gm->CurrencyManager()) currency->AddEventCurrency(eventReward, true);
        bag.SetEventCurrency(eventReward);
    });
}

// --- Flow V ---------------------------------------------------------------------------------------------------

void GameplayManager::OnReviveAction() {
    ReviveForCoins([this] { DoRevive(); });
}

int GameplayManager::ApplyRevive(Level& level) { return level.AddLife(_reviveLifeAddition); }

void GameplayManager::ReviveAndPlayOn() {
    Level* level = CurrentLevel();
    if (!level) return;
    // The level was completed as a loss, so that state is cleared before lives are added and play
    // goes on. Input, turned off in OnLevelCompleted, comes back before the revive animation
    // starts.
    level->ResetCompletion();
    const int lives = ApplyRevive(*level);
    SetInputEnabled(true);
    AnimateRevived(*level, lives);
}

void GameplayManager::DoRevive() {
    ReviveAndPlayOn();
    // The cost is filled in for the report only; nothing is charged here.
    GameItem cost;
    cost.SetHardCurrency(ReviveService::GetReviveCost());
    ReportRevive(cost);
    SetReviveState();
}

void GameplayManager::OnReviveAds() {
    GameManager* gm = GameManager::Current();
    if (!gm) return;
    // The video may end after this object has gone, so the reward checks the reference before it
    // revives.
    engine::Ref<GameplayManager> self(this);
    gm->ShowRewardedOrInfo(RevivePlacement(), [self] {
        if (auto* m = self.Get()) m->DoReviveAds();
    });
}

void GameplayManager::DoReviveAds() {
    // One ad revive is used up only here, once the reward has been given, and before
    // SetReviveState updates the revive state.
    ReviveService::DecreaseAdWatch();
    ReviveAndPlayOn();
    // An empty bag reports a revive that cost no currency.
    ReportRevive(GameItem{});
    SetReviveState();
}

std::string GameplayManager::RevivePlacement() const { return kPlacementRevive; }

void GameplayManager::ReportRevive(const GameItem& cost) {
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.UseRevive(_levelNumber, cost); });
}

void GameplayManager::ReportDeclineRevive() {
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.DeclineRevive(_levelNumber); });
}

// --- Flow F ---------------------------------------------------------------------------------------------------

engine::tween::Sequence GameplayManager::AnimateFailResult() {
    auto sequence = engine::tween::MakeSequence(*this);
    Level* level = CurrentLevel();
    // Without a level the navigation button is shown, so the player still has a way out.
    AppendFailResult(sequence, true, level ? level->IsShowNavButton() : true);
    return sequence;
}

// --- Flows Y, Q, N --------------------------------------------------------------------------------------------

void GameplayManager::Retry() {
    // The energy check comes last because it can open the refill popup, which a tap that is
    // ignored anyway must not do.
    if (_leaving || _retryPending || GameplayLoopSteps::RetryNeedsEnergy()) return;
    OnRetryTaken();
    InitReviveState();
    RuntimeData::GameplayStats().Reset();
    // The retry is taken: a second tap before the curtain is in starts nothing more, and the board takes no
    // more drops.
    if (auto* fail = _failResultView.Get()) fail->AnimateHide(0);
    SetInputEnabled(false);
    // Set before AfterCurtain, which can restart the level at once when there is no curtain.
    // ResetLevelViews clears the flag during that restart, so setting it afterwards would block
    // every later retry.
    _retryPending = true;
    GameplayLoopSteps::AfterCurtain(*this, [this] { RestartLevel(); });
}

// StartLevel reports nothing itself, and the first start is reported in OnProgressEntryReady, so
// each retry sends its own start here.
void GameplayManager::OnRetryTaken() {
    if (auto* analytics = Analytics()) analytics->Send([&](BaseAnalyticClient& c) { c.LevelStart(_levelNumber, kMain); });
}

void GameplayManager::RestartLevel() { StartLevel(false); }

}  // namespace kinloom
