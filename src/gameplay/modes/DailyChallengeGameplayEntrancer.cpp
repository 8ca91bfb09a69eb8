#include "gameplay/modes/DailyChallengeGameplayEntrancer.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "features/challenges/DailyChallengeLevel.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/modes/EntranceSteps.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"

namespace kinloom {

bool DailyChallengeGameplayEntrancer::IsLevelKind(const Level& level) const { return dynamic_cast<const DailyChallengeLevel*>(&level); }

void DailyChallengeGameplayEntrancer::SetZoomSlider(float orthoSize) {
    EntranceSteps::SetZoomSlider(_zoomSliderView.Get(), CamOrthoLimits::Of(_gameplayManager), orthoSize);
}

void DailyChallengeGameplayEntrancer::ConfigureInitialView() {
    Level* level = EntranceSteps::CurrentLevel(_levelManager);
    engine::Camera* camera = EntranceSteps::CameraOf(_camera);
    if (!level || !camera || !_levelArranger) return;
    const LevelCamSetting whole = EntranceSteps::FrameWholeLevel(*level, *_levelArranger, *camera);
    SetZoomSlider(whole.OrthoSize);
    if (DocksInInitialView())
        if (auto* dock = _drawerDockView.Get()) dock->RepositionDock(whole.OrthoSize);
}

engine::tween::Sequence DailyChallengeGameplayEntrancer::AnimateEntrance() {
    Level* level = EntranceSteps::CurrentLevel(_levelManager);
    engine::Camera* camera = EntranceSteps::CameraOf(_camera);
    if (level && !IsLevelKind(*level)) {
        engine::Log::Error("Entrance", engine::Format("The {0} entrance got a level of another kind", KindName()));
        level = nullptr;
    }
    if (!level || !camera || !_levelArranger || level->Sublevels().empty()) return engine::tween::MakeSequence(*this);
    Sublevel& first = *level->Sublevels().front();
    const LevelCamSetting cam = _levelArranger->GetLevelCamSetting(*level, first);
    const float size = CamOrthoLimits::Of(_gameplayManager).Clamp(_levelArranger->GetLevelCamSetting(*level).OrthoSize);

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
    return EntranceSteps::AnimatePlain(*this, plain);
}

}  // namespace kinloom
