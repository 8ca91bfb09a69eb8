#include "gameplay/modes/StoryGameplayEntrancer.h"

#include "engine/render/Camera.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/modes/EntranceSteps.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"

namespace kinloom {

void StoryGameplayEntrancer::ConfigureInitialView() {
    if (auto* util = _gameplayUtil.Get()) util->ConfigurePowerupUnlockInitialView();
    Level* level = EntranceSteps::CurrentLevel(_levelManager);
    engine::Camera* camera = EntranceSteps::CameraOf(_camera);
    if (level && camera && _levelArranger) EntranceSteps::FrameWholeLevel(*level, *_levelArranger, *camera);
}

engine::tween::Sequence StoryGameplayEntrancer::AnimateEntrance() {
    Level* level = EntranceSteps::CurrentLevel(_levelManager);
    engine::Camera* camera = EntranceSteps::CameraOf(_camera);
    if (!level || !camera || !_levelArranger || level->Sublevels().empty()) return engine::tween::MakeSequence(*this);
    Sublevel& first = *level->Sublevels().front();
    EntranceSteps::Plain plain{*level, first, *camera, *_levelArranger};
    plain.hints = _hintView.Get();
    plain.dock = _drawerDockView.Get();
    plain.target = _levelArranger->GetLevelCamSetting(*level, first);
    plain.dockOrthoSize = plain.target.OrthoSize;
    plain.idleDuration = _idleDuration;
    plain.transitionDuration = _transitionDuration;
    plain.showDuration = _showDuration;
    return EntranceSteps::AnimatePlain(*this, plain);
}

}  // namespace kinloom
