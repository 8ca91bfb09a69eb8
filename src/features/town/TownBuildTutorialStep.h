#pragma once
#include <cstdint>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/task/Task.h"
#include "features/town/TownBaseTutorialStep.h"
#include "foundation/ui/TweenSlot.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace kinloom {

class BuildingDescView;
class FingerCursor;
class IrisMasker;

// The tutorial's second step: the player opens the tutorial building's site, fills its slots from the bar,
// builds it and closes the town screen. It is done once that building is built.
class TownBuildTutorialStep : public TownBaseTutorialStep {
public:
    engine::Ref<BuildingDescView> _buildingDescView;
    engine::Ref<engine::Transform> _closeButton;
    engine::Ref<FingerCursor> _pressFinger;
    engine::Ref<FingerCursor> _dragFinger;
    engine::Ref<engine::CanvasGroup> _hintBanner;
    float _fingerIdleDuration = 0.4f;
    float _fingerMoveDuration = 0.5f;
    float _fingerFadeDuration = 0.3f;
    float _fingerShrinkDuration = 0.4f;
    float _fingerStartScale = 3;
    float _bannerFadeDuration = 0.4f;
    float _closeHintDelay = 0.5f;
    engine::Ref<IrisMasker> _irisMasker;
    engine::Ref<engine::SceneObject> _siteMaskGO;
    engine::Ref<engine::SceneObject> _buildButtonMaskGO;
    engine::Ref<engine::SceneObject> _closeButtonMaskGO;

    void Initialize() override;
    bool IsStepCompleted() override;
    bool CanClose() override { return IsTutorialBuildingBuilt(); }
    bool CanHideLotDetail() override { return IsTutorialBuildingBuilt(); }
    // Only the tutorial building's site opens; opening it takes the finger and the veil away.
    bool CanShowLotDetail(TownLot* site) override;
    void HandleBuildDescViewShown() override;
    void HandleAddPersonToBuilding(TownPerson* card, Building* building) override;
    void HandleBuildInitiated(Building* building) override;
    void HandleBuild(Building* building) override;
    void HandleClose() override { Complete(); }

    bool IsDragHintRunning() const { return dragHint.IsActive(); }

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    // The drag hint while a slot is open or the hammers fall short, else the finger on the build button.
    void BalloonHint();
    // Once the balloon's layout has settled.
    engine::Task<> DragHintAfterLayout(uint64_t ticket);
    void StartDragHint();
    void StopDragHint();
    void FadeBanner(float alpha);
    void HideBanner();
    void PointAt(engine::Vec3 at, const engine::Ref<engine::SceneObject>& mask);

    TweenSlot dragHint;
    TweenSlot closeHint;
    TweenSlot bannerFade;
    uint64_t dragHintTicket = 0;
};

}  // namespace kinloom
