#include "gameplay/modes/ChallengeGameplayEntrancer.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "features/challenges/ChallengeLevel.h"
#include "game/CurrencyView.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/HintView.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "gameplay/modes/CountdownBar.h"
#include "gameplay/modes/EntranceSteps.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/manager/LevelManager.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
constexpr const char* kTag = "ChallengeEntrance";

template <class T>
engine::Transform* TransformOf(const engine::Ref<T>& component) {
    return component ? &component->GetSceneObject().GetTransform() : nullptr;
}

void MoveY(engine::Transform* t, float dy) {
    if (auto* rect = t ? t->AsRect() : nullptr) rect->SetAnchoredPosition(rect->GetAnchoredPosition() + engine::Vec2{0, dy});
}

void ShowTimer(const engine::Ref<CountdownTimer>& timer, bool on) {
    if (auto* t = timer.Get()) t->GetSceneObject().SetActive(on);
}
}  // namespace

void ChallengeGameplayEntrancer::ConfigureInitialView() {
    _isExecuted = false;
    auto* level = dynamic_cast<ChallengeLevel*>(EntranceSteps::CurrentLevel(_levelManager));
    engine::Camera* camera = EntranceSteps::CameraOf(_camera);
    if (!level) {
        engine::Log::Error(kTag, "The challenge entrance needs a challenge level");
        return;
    }
    if (camera && _levelArranger) EntranceSteps::FrameWholeLevel(*level, *_levelArranger, *camera);
    if (auto* t = TransformOf(_homeButton)) t->SetLocalScale(0);
    if (auto* t = TransformOf(_hardCurrencyView)) t->SetLocalScale(0);
    MoveY(TransformOf(_hintView), -_hintDownDistance);
    if (auto* dock = _drawerDockView.Get()) dock->ImmediateHide();
    MoveY(TransformOf(_countdownBar), _barUpDistance);
    for (auto* timer : {&_dummyTimer, &_realTimer}) {
        ShowTimer(*timer, false);
        if (auto* t = timer->Get()) t->SetTime(level->_star1MaxDuration);
    }
}

tw::Sequence ChallengeGameplayEntrancer::AnimateEntrance() {
    auto sequence = tw::MakeSequence(*this);
    Level* level = EntranceSteps::CurrentLevel(_levelManager);
    engine::Camera* camera = EntranceSteps::CameraOf(_camera);
    if (!level || !camera || !_levelArranger || level->Sublevels().empty()) return sequence;
    Sublevel& first = *level->Sublevels().front();
    const LevelCamSetting cam = _levelArranger->GetLevelCamSetting(*level, first);
    PersonDrawer* drawer = first.GetPersonDrawer().Get();
    HintView* hints = _hintView.Get();
    if (hints) hints->ResetView(first.Hints(), first.SublevelNumber(), level->SublevelCount());
    if (auto* dock = _drawerDockView.Get()) dock->RepositionDock(cam.OrthoSize);
    const SublevelItemList others = level->GetExcludeSublevelItems(level->GetToBeActiveSublevelItems(first));
    if (_isExecuted) return sequence;

    CountdownTimer* popupTimer = _introPopup ? _introPopup->Timer() : nullptr;
    engine::Transform* dummy = TransformOf(_dummyTimer);
    const engine::Vec3 from = popupTimer ? popupTimer->GetTransform().GetPosition() : dummy ? dummy->GetPosition() : engine::Vec3{};
    const engine::Vec3 fromScale = popupTimer ? popupTimer->GetTransform().GetLocalScale() : engine::Vec3{1, 1, 1};

    sequence.AppendCallback(*this, [this, from, fromScale] {
        if (auto* t = TransformOf(_dummyTimer)) {
            ShowTimer(_dummyTimer, true);
            t->SetPosition(from);
            t->SetLocalScale(fromScale);
        }
    });
    if (auto* popup = _introPopup.Get()) sequence.Append(popup->AnimateHide(_hideDuration));
    else sequence.AppendInterval(_hideDuration);
    sequence.Append(EntranceSteps::MoveCamera(*this, *camera, EntranceSteps::AtCameraDepth(*camera, cam.Position), cam.OrthoSize, _transitionDuration));
    EntranceSteps::JoinInactive(sequence, others, _transitionDuration);
    if (auto* t = TransformOf(_homeButton)) sequence.Join(tw::Scale(*t, 1, _transitionDuration));
    if (auto* t = TransformOf(_hardCurrencyView)) sequence.Join(tw::Scale(*t, 1, _transitionDuration));
    if (dummy) sequence.Join(EntranceSteps::FlyTimer(*this, dummy, from, fromScale, TransformOf(_realTimer), _transitionDuration));
    if (auto* rect = hints ? hints->GetSceneObject().GetRectTransform() : nullptr) {
        sequence.Join(tw::AnchorPosY(*rect, _hintDownDistance, _transitionDuration).SetRelative());
        sequence.Join(hints->AnimateShow(_transitionDuration));
    }
    if (auto* rect = _countdownBar ? _countdownBar->GetSceneObject().GetRectTransform() : nullptr)
        sequence.Join(tw::AnchorPosY(*rect, -_barUpDistance, _transitionDuration).SetRelative());
    sequence.AppendCallback(*this, [this] {
        ShowTimer(_dummyTimer, false);
        ShowTimer(_realTimer, true);
    });
    if (drawer) sequence.Append(drawer->AnimateShow(_personShowDuration));
    else sequence.AppendInterval(_personShowDuration);
    if (auto* dock = _drawerDockView.Get()) sequence.Join(dock->AnimateShow(_personShowDuration));
    sequence.Join(level->AnimateActivateSublevelItems(EntranceSteps::DrawerItems(drawer), _personShowDuration));
    _isExecuted = true;
    return sequence;
}

}  // namespace kinloom
