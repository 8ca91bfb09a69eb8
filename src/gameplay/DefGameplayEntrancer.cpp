#include "gameplay/DefGameplayEntrancer.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweeners.h"
#include "game/GameManager.h"
#include "game/PowerupData.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/HintView.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/ZoomSliderView.h"
#include "level/board/Person.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/manager/LevelManager.h"
#include "level/model/Level.h"
#include "level/tray/PersonDrawer.h"

namespace kinloom {

float DefGameplayEntrancer::OrthoMin() const { return _gameplayManager ? _gameplayManager->CamOrthoMin() : 8; }
float DefGameplayEntrancer::OrthoMax() const { return _gameplayManager ? _gameplayManager->CamOrthoMax() : 16; }

void DefGameplayEntrancer::SetZoomSlider(float orthoSize) {
    const float min = OrthoMin(), max = OrthoMax();
    if (auto* slider = _zoomSliderView.Get(); slider && max > min)
        slider->SetValueWithoutNotify(1 - (std::clamp(orthoSize, min, max) - min) / (max - min));
}

void DefGameplayEntrancer::ConfigureInitialView() {
    if (auto* util = _gameplayUtil.Get()) util->ConfigurePowerupUnlockInitialView();
    auto* level = _levelManager ? dynamic_cast<Level*>(_levelManager->CurrentLevel.Get()) : nullptr;
    engine::Camera* camera = _camera ? _camera.Get() : engine::Camera::Main();
    if (!level || !camera || !_levelArranger) return;
    const LevelCamSetting cam = _levelArranger->GetLevelCamSetting(*level);
    engine::Transform& t = camera->GetSceneObject().GetTransform();
    t.SetPosition({cam.Position.x, cam.Position.y, t.GetPosition().z});
    camera->SetOrthographicSize(cam.OrthoSize);
    SetZoomSlider(cam.OrthoSize);
}

engine::tween::Sequence DefGameplayEntrancer::AnimateEntrance() {
    auto sequence = engine::tween::MakeSequence(*this);
    auto* level = _levelManager ? dynamic_cast<Level*>(_levelManager->CurrentLevel.Get()) : nullptr;
    engine::Camera* camera = _camera ? _camera.Get() : engine::Camera::Main();
    if (!level || !camera || !_levelArranger || level->Sublevels().empty()) return sequence;
    Sublevel& first = *level->Sublevels().front();
    const LevelCamSetting cam = _levelArranger->GetLevelCamSetting(*level, first);
    engine::Transform& ct = camera->GetSceneObject().GetTransform();
    const engine::Vec3 target{cam.Position.x, cam.Position.y, ct.GetPosition().z};
    const float size = std::clamp(cam.OrthoSize, OrthoMin(), OrthoMax());
    const LevelCamSetting clamped(cam.Position, size);
    PersonDrawer* drawer = first.GetPersonDrawer().Get();

    if (auto* hints = _hintView.Get()) hints->ResetView(first.Hints(), first.SublevelNumber(), level->SublevelCount());
    if (drawer) _levelArranger->ArrangePersonDrawer(*drawer, clamped);
    if (auto* dock = _drawerDockView.Get()) dock->RepositionDock(size);

    const SublevelItemList toActivate = level->GetToBeActiveSublevelItems(first);
    SublevelItemList drawerItems;
    if (drawer)
        for (const auto& p : drawer->DrawerPersons()) drawerItems.push_back(SublevelItemRef(*p));
    const SublevelItemList others = level->GetExcludeSublevelItems(toActivate);
    GameManager* gm = GameManager::Current();
    GameplayUtil* util = _gameplayUtil.Get();
    const PowerupData* unlock =
        util && _levelManager ? util->GetUnlockedPowerupData(_levelManager->GetPlayProgressionMode(), gm ? gm->GameplayMode() : GameplayMode::Default)
                              : nullptr;

    if (gm) sequence.Append(gm->AnimateHideAllScreenTransitions());
    sequence.AppendInterval(_idleDuration);
    sequence.Append(engine::tween::Move(ct, target, _transitionDuration));
    engine::Ref<engine::Camera> cameraRef(camera);
    auto zoom = engine::tween::To<float>(
        *this, [cameraRef] { return cameraRef ? cameraRef->GetOrthographicSize() : 0.f; },
        [this, cameraRef](float s) {
            if (auto* c = cameraRef.Get()) c->SetOrthographicSize(s);
            SetZoomSlider(s);
        },
        size, _transitionDuration);
    sequence.Join(zoom);
    for (const auto& item : others)
        if (auto* i = item.Get()) sequence.Join(i->AnimateToSublevelItemState(SublevelItemState::Inactive, _transitionDuration));
    if (auto* hints = _hintView.Get()) sequence.Append(hints->AnimateShow(_showDuration));
    else sequence.AppendInterval(_showDuration);
    if (auto* dock = _drawerDockView.Get()) sequence.Join(dock->AnimateShow(_showDuration));
    if (drawer) sequence.Join(drawer->AnimateShow(_showDuration));
    sequence.Join(level->AnimateActivateSublevelItems(drawerItems, _showDuration));
    if (unlock) {
        PowerupButton* button = _powerupManager ? _powerupManager->GetPowerupButton(unlock->PowerupType()) : nullptr;
        sequence.Join(engine::tween::Tween(util->AnimateShowPowerupUnlockPopup(unlock, button)).SetDelay(_showDuration * 0.5f));
    }
    return sequence;
}

}  // namespace kinloom
