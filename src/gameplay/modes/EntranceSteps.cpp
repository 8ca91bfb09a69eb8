/*
 * Holds the steps from which mode entrances are put together. Most functions add to a sequence the
 * caller owns, and what they join runs beside the step appended last, so the order of calls
 * decides the timing. AnimatePlain is the full chain: it prepares the clues, dock and tray at
 * once, then queues the camera move and the show step. Scene objects may be absent; a missing view
 * is skipped, or replaced by a pause of equal length where later steps need one.
 */
#include "gameplay/modes/EntranceSteps.h"

#include <algorithm>
#include <memory>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweeners.h"
#include "game/GameManager.h"
#include "game/PowerupData.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/HintView.h"
#include "gameplay/ZoomSliderView.h"
#include "level/board/Person.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/manager/LevelManager.h"
#include "level/model/ISublevelItem.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"

namespace kinloom {

namespace tw = engine::tween;

// Limits that cross give min, since std::clamp has no defined result when its upper bound is below
// the lower.
float CamOrthoLimits::Clamp(float orthoSize) const { return max < min ? min : std::clamp(orthoSize, min, max); }

// The slider runs against the size: min gives 1 and max gives 0. With limits 5 and 15, a size of
// 7.5 gives 1 - 2.5 / 10 = 0.75, and 20 is clamped to 15 and gives 0.
float CamOrthoLimits::SliderValue(float orthoSize) const {
    // Equal or crossed limits leave no range to divide by.
    if (!(max > min)) return 1;
    return 1 - (Clamp(orthoSize) - min) / (max - min);
}

namespace EntranceSteps {

Level* CurrentLevel(const engine::Ref<LevelManager>& manager) {
    // Null without a manager, without a level, or when the level is of a kind not derived from
    // Level.
    return manager ? dynamic_cast<Level*>(manager->CurrentLevel.Get()) : nullptr;
}

engine::Camera* CameraOf(const engine::Ref<engine::Camera>& camera) { return camera ? camera.Get() : engine::Camera::Main(); }

engine::Vec3 AtCameraDepth(const engine::Camera& camera, engine::Vec3 position) {
    return {position.x, position.y, camera.GetSceneObject().GetTransform().GetPosition().z};
}

LevelCamSetting FrameWholeLevel(const Level& level, const BaseLevelArranger& arranger, engine::Camera& camera) {
    const LevelCamSetting cam = arranger.GetLevelCamSetting(level);
    camera.GetSceneObject().GetTransform().SetPosition(AtCameraDepth(camera, cam.Position));
    camera.SetOrthographicSize(cam.OrthoSize);
    return cam;
}

void SetZoomSlider(ZoomSliderView* slider, const CamOrthoLimits& limits, float orthoSize) {
    if (slider) slider->SetValueWithoutNotify(limits.SliderValue(orthoSize));
}

SublevelItemList DrawerItems(const PersonDrawer* drawer) {
    SublevelItemList items;
    if (drawer)
        for (const auto& p : drawer->DrawerPersons())
            if (p) items.push_back(SublevelItemRef(*p));
    return items;
}

tw::Sequence MoveCamera(engine::Component& owner, engine::Camera& camera, engine::Vec3 position, float orthoSize, float duration,
                        std::function<void(float)> onZoom) {
    auto sequence = tw::MakeSequence(owner);
    // The tween's functions look the camera up through this reference at each step, so a camera
    // that is gone is skipped and not touched.
    engine::Ref<engine::Camera> ref(&camera);
    sequence.Append(tw::Move(camera.GetSceneObject().GetTransform(), position, duration));
    sequence.Join(tw::To<float>(
        owner, [ref] { return ref ? ref->GetOrthographicSize() : 0.f; },
        [ref, onZoom = std::move(onZoom)](float size) {
            if (auto* c = ref.Get()) c->SetOrthographicSize(size);
            if (onZoom) onZoom(size);
        },
        orthoSize, duration));
    return sequence;
}

void JoinInactive(tw::Sequence& sequence, const SublevelItemList& items, float duration) {
    // Call it straight after appending the step the dimming should accompany; the join attaches to
    // whatever came last.
    for (const auto& item : items)
        if (auto* i = item.Get()) sequence.Join(i->AnimateToSublevelItemState(SublevelItemState::Inactive, duration));
}

void JoinShowDrawer(tw::Sequence& sequence, Level& level, PersonDrawer* drawer, float duration) {
    if (!drawer) return;
    sequence.Join(drawer->AnimateShow(duration));
    sequence.Join(level.AnimateActivateSublevelItems(DrawerItems(drawer), duration));
}

tw::Tween FlyTimer(engine::Component& owner, engine::Ref<engine::Transform> dummy, engine::Vec3 from, engine::Vec3 fromScale,
                   engine::Ref<engine::Transform> real, float duration) {
    // Shared by the getter and the setter, which both outlive this call.
    auto v = std::make_shared<float>(0.f);
    return tw::To<float>(
        owner, [v] { return *v; },
        [v, dummy, from, fromScale, real](float value) {
            *v = std::clamp(value, 0.f, 1.f);
            engine::Transform* d = dummy.Get();
            engine::Transform* r = real.Get();
            if (!d || !r) return;
            // Read again at each step because the real timer may itself be moving or scaling
            // during the flight.
            const engine::Vec3 to = r->GetPosition(), toScale = r->GetLocalScale();
            // The end is set outright, so the flight lands exactly on the real timer.
            if (*v >= 1) {
                d->SetPosition(to);
                d->SetLocalScale(toScale);
                return;
            }
            d->SetPosition(from + (to - from) * *v);
            d->SetLocalScale(fromScale + (toScale - fromScale) * *v);
        },
        1.f, duration);
}

tw::Sequence AnimatePlain(engine::Component& owner, const Plain& p) {
    auto sequence = tw::MakeSequence(owner);
    PersonDrawer* drawer = p.first.GetPersonDrawer().Get();
    // From here to the list of others the work is done at the call, before the sequence plays, so
    // the views are in place when the screen transition lifts.
    if (p.hints) p.hints->ResetView(p.first.Hints(), p.first.SublevelNumber(), p.level.SublevelCount());
    if (p.dock) p.dock->RepositionDock(p.dockOrthoSize);
    // The level laid its trays out before the banner and the zoom limits had their say.
    if (drawer) p.arranger.ArrangePersonDrawer(*drawer, p.target);
    // What the first sublevel needs active is left out, so the dimming does not touch it.
    const SublevelItemList others = p.level.GetExcludeSublevelItems(p.level.GetToBeActiveSublevelItems(p.first));

    if (GameManager* gm = GameManager::Current()) sequence.Append(gm->AnimateHideAllScreenTransitions());
    if (p.beforeIdle) p.beforeIdle(sequence);
    sequence.AppendInterval(p.idleDuration);
    // With the default durations the camera starts 0.7 s after the preceding steps end, and the
    // show step ends 0.9 s after that.
    sequence.Append(MoveCamera(owner, p.camera, AtCameraDepth(p.camera, p.target.Position), p.target.OrthoSize, p.transitionDuration, p.onZoom));
    JoinInactive(sequence, others, p.transitionDuration);
    // The pause stands in for the clues so that the dock and the tray have a step to join; without
    // it they would run during the camera move.
    if (p.hints) sequence.Append(p.hints->AnimateShow(p.showDuration));
    else sequence.AppendInterval(p.showDuration);
    if (p.dock) sequence.Join(p.dock->AnimateShow(p.showDuration));
    JoinShowDrawer(sequence, p.level, drawer, p.showDuration);
    if (p.afterShow) p.afterShow(sequence);
    return sequence;
}

void JoinPowerupUnlock(tw::Sequence& sequence, GameplayUtil* util, const engine::Ref<LevelManager>& levelManager, PowerupManager* powerups,
                       float delay) {
    GameManager* gm = GameManager::Current();
    const PowerupData* unlock =
        util && levelManager ? util->GetUnlockedPowerupData(levelManager->GetPlayProgressionMode(), gm ? gm->GameplayMode() : GameplayMode::Default)
                             : nullptr;
    if (!unlock) return;
    // The button may be null; the popup is joined all the same.
    PowerupButton* button = powerups ? powerups->GetPowerupButton(unlock->PowerupType()) : nullptr;
    sequence.Join(tw::Tween(util->AnimateShowPowerupUnlockPopup(unlock, button)).SetDelay(delay));
}

TimerStart AppendIntroHide(engine::Component& owner, tw::Sequence& sequence, ChallengeIntroPopup* popup, engine::Ref<CountdownTimer> dummy,
                           float hideDuration) {
    CountdownTimer* popupTimer = popup ? popup->Timer() : nullptr;
    engine::Transform* d = TransformOf(dummy);
    // Read at the call, not when the callback runs, so the returned start is exactly where the
    // dummy is put and FlyTimer can take off from it. Without a popup timer the position falls
    // back to the dummy's, then to zero, and the scale to 1.
    const TimerStart start{popupTimer ? popupTimer->GetTransform().GetPosition() : d ? d->GetPosition() : engine::Vec3{},
                           popupTimer ? popupTimer->GetTransform().GetLocalScale() : engine::Vec3{1, 1, 1}};
    sequence.AppendCallback(owner, [dummy, start] {
        if (auto* t = TransformOf(dummy)) {
            dummy->GetSceneObject().SetActive(true);
            t->SetPosition(start.position);
            t->SetLocalScale(start.scale);
        }
    });
    if (popup) sequence.Append(popup->AnimateHide(hideDuration));
    else sequence.AppendInterval(hideDuration);
    return start;
}

}  // namespace EntranceSteps

}  // namespace kinloom
