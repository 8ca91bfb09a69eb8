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

namespace {
template <class T>
engine::Transform* TransformOf(const engine::Ref<T>& component) {
    return component ? &component->GetSceneObject().GetTransform() : nullptr;
}
}  // namespace

bool LifeTimeGameplayEntrancer::IsBlend() const {
    const ProgressionMode mode = _levelManager ? _levelManager->GetPlayProgressionMode() : ProgressionMode::Normal;
    return mode == ProgressionMode::BlendChallenge || mode == ProgressionMode::BlendHard;
}

void LifeTimeGameplayEntrancer::SetZoomSlider(float orthoSize) {
    EntranceSteps::SetZoomSlider(_zoomSliderView.Get(), CamOrthoLimits::Of(_gameplayManager), orthoSize);
}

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
    Level* level = EntranceSteps::CurrentLevel(_levelManager);
    engine::Camera* camera = EntranceSteps::CameraOf(_camera);
    if (!level || !camera || !_levelArranger) return;
    SetZoomSlider(EntranceSteps::FrameWholeLevel(*level, *_levelArranger, *camera).OrthoSize);
}

void LifeTimeGameplayEntrancer::ConfigureBlendInitialView() {
    ConfigureTimeBlendInitialView();
    Level* level = EntranceSteps::CurrentLevel(_levelManager);
    for (engine::Transform* t : {TransformOf(_homeButton), TransformOf(_levelView), TransformOf(_progressView), TransformOf(_hardCurrencyView)})
        if (t) t->SetLocalScale(0);
    if (auto* dummy = _dummyTimer.Get()) {
        dummy->GetSceneObject().SetActive(false);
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
    GameplayUtil* util = _gameplayUtil.Get();
    GameManager* gm = GameManager::Current();
    const PowerupData* unlock =
        util && _levelManager ? util->GetUnlockedPowerupData(_levelManager->GetPlayProgressionMode(), gm ? gm->GameplayMode() : GameplayMode::Default)
                              : nullptr;
    if (!unlock) return;
    PowerupButton* button = _powerupManager ? _powerupManager->GetPowerupButton(unlock->PowerupType()) : nullptr;
    sequence.Join(tw::Tween(util->AnimateShowPowerupUnlockPopup(unlock, button)).SetDelay(_showDuration * 0.5f));
}

tw::Sequence LifeTimeGameplayEntrancer::AnimateEntranceTimeBlend() {
    auto sequence = tw::MakeSequence(*this);
    Level* level = EntranceSteps::CurrentLevel(_levelManager);
    engine::Camera* camera = EntranceSteps::CameraOf(_camera);
    if (!level || !camera || !_levelArranger || level->Sublevels().empty()) return sequence;
    Sublevel& first = *level->Sublevels().front();
    const LevelCamSetting cam = _levelArranger->GetLevelCamSetting(*level, first);
    const float size = CamOrthoLimits::Of(_gameplayManager).Clamp(cam.OrthoSize);
    ProgressLevelData* entry = GetProgressLevelDataFunc ? GetProgressLevelDataFunc() : nullptr;
    const bool hard = entry && entry->NodeType() == ProgressNodeType::Hard;

    EntranceSteps::Plain plain{*level, first, *camera, *_levelArranger};
    plain.hints = _hintView.Get();
    plain.dock = _drawerDockView.Get();
    plain.target = LevelCamSetting(cam.Position, size);
    plain.dockOrthoSize = size;
    plain.arrangeDrawer = true;
    plain.onZoom = [this](float s) { SetZoomSlider(s); };
    plain.idleDuration = _idleDuration;
    plain.transitionDuration = _transitionDuration;
    plain.showDuration = _showDuration;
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

tw::Sequence LifeTimeGameplayEntrancer::AnimateEntranceBlend() {
    auto sequence = tw::MakeSequence(*this);
    Level* level = EntranceSteps::CurrentLevel(_levelManager);
    engine::Camera* camera = EntranceSteps::CameraOf(_camera);
    if (!level || !camera || !_levelArranger || level->Sublevels().empty()) return sequence;
    Sublevel& first = *level->Sublevels().front();
    const LevelCamSetting cam = _levelArranger->GetLevelCamSetting(*level, first);
    const float size = CamOrthoLimits::Of(_gameplayManager).Clamp(cam.OrthoSize);
    const LevelCamSetting clamped(cam.Position, size);
    PersonDrawer* drawer = first.GetPersonDrawer().Get();
    HintView* hints = _hintView.Get();
    if (hints) hints->ResetView(first.Hints(), first.SublevelNumber(), level->SublevelCount());
    if (auto* dock = _drawerDockView.Get()) dock->RepositionDock(size);
    if (drawer) _levelArranger->ArrangePersonDrawer(*drawer, clamped);
    const SublevelItemList others = level->GetExcludeSublevelItems(level->GetToBeActiveSublevelItems(first));

    CountdownTimer* popupTimer = _introPopup ? _introPopup->Timer() : nullptr;
    engine::Transform* dummy = TransformOf(_dummyTimer);
    const engine::Vec3 from = popupTimer ? popupTimer->GetTransform().GetPosition() : dummy ? dummy->GetPosition() : engine::Vec3{};
    const engine::Vec3 fromScale = popupTimer ? popupTimer->GetTransform().GetLocalScale() : engine::Vec3{1, 1, 1};

    sequence.AppendCallback(*this, [this, from, fromScale] {
        if (auto* t = TransformOf(_dummyTimer)) {
            _dummyTimer->GetSceneObject().SetActive(true);
            t->SetPosition(from);
            t->SetLocalScale(fromScale);
        }
    });
    if (auto* popup = _introPopup.Get()) sequence.Append(popup->AnimateHide(_introHideDuration));
    else sequence.AppendInterval(_introHideDuration);
    sequence.Append(EntranceSteps::MoveCamera(*this, *camera, EntranceSteps::AtCameraDepth(*camera, cam.Position), size, _transitionDuration,
                                              [this](float s) { SetZoomSlider(s); }));
    EntranceSteps::JoinInactive(sequence, others, _transitionDuration);
    for (engine::Transform* t : {TransformOf(_homeButton), TransformOf(_levelView), TransformOf(_progressView), TransformOf(_hardCurrencyView)})
        if (t) sequence.Join(tw::Scale(*t, 1, _transitionDuration));
    if (dummy) {
        engine::Ref<engine::Transform> real = TransformOf(_realTimer);
        sequence.Join(EntranceSteps::FlyTimer(*this, dummy, from, fromScale, real, _transitionDuration));
    }
    sequence.AppendCallback(*this, [this] {
        if (auto* d = _dummyTimer.Get()) d->GetSceneObject().SetActive(false);
        if (auto* box = _timerBox.Get()) box->SetActive(true);
    });
    if (hints) sequence.Append(hints->AnimateShow(_showDuration));
    else sequence.AppendInterval(_showDuration);
    if (auto* dock = _drawerDockView.Get()) sequence.Join(dock->AnimateShow(_showDuration));
    EntranceSteps::JoinShowDrawer(sequence, *level, drawer, _showDuration);
    JoinPowerupUnlock(sequence);
    return sequence;
}

}  // namespace kinloom
