/*
 * Sets up and animates the start of a level in one of two ways, picked by the progression mode.
 * ConfigureInitialView frames the whole level and, for a blend, also shrinks the header to nothing
 * and hides the timer box; AnimateEntrance then returns the sequence that moves the camera in and
 * undoes those changes. Both ask IsBlend anew, so the mode must not change between the two calls.
 * Camera sizes are bounded by the loop's zoom limits, and the slider is updated as the camera
 * moves.
 */
#include "gameplay/modes/LifeTimeGameplayEntrancer.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "game/CurrencyView.h"
#include "game/GameManager.h"
#include "game/PowerupData.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/ProgressLevelData.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/HardLevelIntroView.h"
#include "gameplay/HintView.h"
#include "gameplay/LevelView.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/ProgressTextBar.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "gameplay/modes/EntranceSteps.h"
#include "gameplay/modes/GameplayTimerBox.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/manager/LevelManager.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"

namespace kinloom {

namespace tw = engine::tween;
using EntranceSteps::TransformOf;

// Without a level manager the mode counts as Normal, which gives the plain entrance.
bool LifeTimeGameplayEntrancer::IsBlend() const {
    const ProgressionMode mode = _levelManager ? _levelManager->GetPlayProgressionMode() : ProgressionMode::Normal;
    return mode == ProgressionMode::BlendChallenge || mode == ProgressionMode::BlendHard;
}

void LifeTimeGameplayEntrancer::SetZoomSlider(float orthoSize) {
    EntranceSteps::SetZoomSlider(_zoomSliderView.Get(), CamOrthoLimits::Of(_gameplayManager), orthoSize);
}

// Starts from the entry's duration, or 0 without an entry. In time-generation mode that is
// replaced only when a progress manager exists and statistics are found for its level number;
// otherwise the entry's duration stands.
int LifeTimeGameplayEntrancer::LevelTime(const Level& level) const {
    ProgressLevelData* entry = GetProgressLevelDataFunc ? GetProgressLevelDataFunc() : nullptr;
    int time = entry ? entry->LevelDuration() : 0;
    if (GameplayUtil::IsTimeGenerationMode()) {
        GameManager* gm = GameManager::Current();
        GameProgressManager* progress = gm ? gm->ProgressManager() : nullptr;
        GenerationStats stats;
        if (progress && GameplayUtil::GetTimeGenData(progress->LevelNumber(), stats))
            time = GameplayUtil::CalculateDuration(stats.PerPerson, stats.PerClue, level);
    }
    return time;
}

void LifeTimeGameplayEntrancer::ConfigureInitialView() {
    if (auto* util = _gameplayUtil.Get()) util->ConfigurePowerupUnlockInitialView();
    if (IsBlend()) ConfigureBlendInitialView();
    else ConfigureTimeBlendInitialView();
}

void LifeTimeGameplayEntrancer::ConfigureTimeBlendInitialView() {
    if (const auto whole = FrameWholeLevel()) SetZoomSlider(whole->OrthoSize);
}

// Starts from the same whole-level framing as the plain kind, then hides what AnimateEntranceBlend
// brings back. The four header parts are scaled to 0 and not deactivated, because that animation
// only scales them up to 1.
void LifeTimeGameplayEntrancer::ConfigureBlendInitialView() {
    ConfigureTimeBlendInitialView();
    Level* level = CurrentLevel();
    for (engine::Transform* t : {TransformOf(_homeButton), TransformOf(_levelView), TransformOf(_progressView), TransformOf(_hardCurrencyView)})
        if (t) t->SetLocalScale(0);
    if (auto* dummy = _dummyTimer.Get()) {
        dummy->GetSceneObject().SetActive(false);
        // Set while the timer is still hidden, so the right time is there once it shows; with no
        // current level it is 0.
        dummy->SetTime(level ? LevelTime(*level) : 0);
    }
    if (auto* box = _timerBox.Get()) box->SetActive(false);
}

tw::Sequence LifeTimeGameplayEntrancer::AnimateEntrance() {
    auto sequence = tw::MakeSequence(*this);
    sequence.Append(IsBlend() ? AnimateEntranceBlend() : AnimateEntranceTimeBlend());
    return sequence;
}

void LifeTimeGameplayEntrancer::JoinPowerupUnlock(tw::Sequence& sequence) {
    EntranceSteps::JoinPowerupUnlock(sequence, _gameplayUtil.Get(), _levelManager, _powerupManager.Get(), _showDuration * 0.5f);
}

// Gives an empty sequence when there is no board to enter.
tw::Sequence LifeTimeGameplayEntrancer::AnimateEntranceTimeBlend() {
    auto sequence = tw::MakeSequence(*this);
    const auto board = EntryOf();
    if (!board) return sequence;
    ProgressLevelData* entry = GetProgressLevelDataFunc ? GetProgressLevelDataFunc() : nullptr;
    const bool hard = entry && entry->NodeType() == ProgressNodeType::Hard;

    EntranceSteps::Plain plain = MakePlain(*board);
    // The dock takes its size from the bounded target, so it matches the view the camera ends on.
    // With limits 8 and 16, a wanted size of 20 puts both at 16.
    plain.target.OrthoSize = CamOrthoLimits::Of(_gameplayManager).Clamp(plain.target.OrthoSize);
    plain.dockOrthoSize = plain.target.OrthoSize;
    plain.onZoom = [this](float s) { SetZoomSlider(s); };
    // The banner step is added only on a hard node that has a banner. Show and hide are appended
    // one after the other, so the banner is gone before the steps that follow.
    if (hard && _hardIntroView)
        plain.beforeIdle = [this](tw::Sequence& s) {
            if (auto* banner = _hardIntroView.Get()) {
                s.Append(banner->AnimateShow());
                s.Append(banner->AnimateHide());
            }
        };
    sequence.Append(EntranceSteps::AnimatePlain(*this, plain));
    JoinPowerupUnlock(sequence);
    return sequence;
}

// Dock, drawer and hints are first prepared for the final view. Then the steps run in order: the
// intro hides, the camera moves with the header and timer, the real box replaces the flying timer,
// and hints, dock and drawer show.
tw::Sequence LifeTimeGameplayEntrancer::AnimateEntranceBlend() {
    auto sequence = tw::MakeSequence(*this);
    const auto board = EntryOf();
    if (!board) return sequence;
    Level& level = board->level;
    Sublevel& first = board->first;
    engine::Camera& camera = board->camera;
    const LevelCamSetting cam = board->arranger.GetLevelCamSetting(level, first);
    const float size = CamOrthoLimits::Of(_gameplayManager).Clamp(cam.OrthoSize);
    // Keeps the arranger's position with the bounded size, so the drawer is laid out for the size
    // the camera really reaches.
    const LevelCamSetting clamped(cam.Position, size);
    PersonDrawer* drawer = first.GetPersonDrawer().Get();
    HintView* hints = _hintView.Get();
    if (hints) hints->ResetView(first.Hints(), first.SublevelNumber(), level.SublevelCount());
    if (auto* dock = _drawerDockView.Get()) dock->RepositionDock(size);
    if (drawer) board->arranger.ArrangePersonDrawer(*drawer, clamped);
    const SublevelItemList others = level.GetExcludeSublevelItems(level.GetToBeActiveSublevelItems(first));

    engine::Transform* dummy = TransformOf(_dummyTimer);
    // The returned position and scale are where the timer's flight starts further down.
    const auto start = EntranceSteps::AppendIntroHide(*this, sequence, _introPopup.Get(), _dummyTimer, _introHideDuration);
    sequence.Append(EntranceSteps::MoveCamera(*this, camera, EntranceSteps::AtCameraDepth(camera, cam.Position), size, _transitionDuration,
                                              [this](float s) { SetZoomSlider(s); }));
    EntranceSteps::JoinInactive(sequence, others, _transitionDuration);
    // Joined to the camera move and given its duration, so header and camera arrive together.
    for (engine::Transform* t : {TransformOf(_homeButton), TransformOf(_levelView), TransformOf(_progressView), TransformOf(_hardCurrencyView)})
        if (t) sequence.Join(tw::Scale(*t, 1, _transitionDuration));
    if (dummy) sequence.Join(EntranceSteps::FlyTimer(*this, dummy, start.position, start.scale, TransformOf(_realTimer), _transitionDuration));
    // Appended, not joined: the swap waits for the flight to end, so the flying timer and the real
    // box are not shown at once.
    sequence.AppendCallback(*this, [this] {
        if (auto* d = _dummyTimer.Get()) d->GetSceneObject().SetActive(false);
        if (auto* box = _timerBox.Get()) box->SetActive(true);
    });
    // Without hints an interval of the same length takes their place, so the dock and drawer
    // joined below still have a step of their own to run alongside, after the timer swap.
    if (hints) sequence.Append(hints->AnimateShow(_showDuration));
    else sequence.AppendInterval(_showDuration);
    if (auto* dock = _drawerDockView.Get()) sequence.Join(dock->AnimateShow(_showDuration));
    EntranceSteps::JoinShowDrawer(sequence, level, drawer, _showDuration);
    JoinPowerupUnlock(sequence);
    return sequence;
}

}  // namespace kinloom
