/*
 * Frames the whole level first, then runs the shared plain entrance with the zoom slider and the
 * power-up unlock added to it. The same zoom limits serve the camera's target size and the slider,
 * so the two agree.
 */
#include "gameplay/DefGameplayEntrancer.h"

#include "gameplay/GameplayManager.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/ZoomSliderView.h"

namespace kinloom {

CamOrthoLimits DefGameplayEntrancer::Limits() const {
    if (auto* loop = _gameplayManager.Get()) return {loop->CamOrthoMin(), loop->CamOrthoMax()};
    return {};
}

void DefGameplayEntrancer::SetZoomSlider(float orthoSize) {
    // Limits that leave no range keep the slider where it is.
    const CamOrthoLimits limits = Limits();
    if (limits.max > limits.min) EntranceSteps::SetZoomSlider(_zoomSliderView.Get(), limits, orthoSize);
}

void DefGameplayEntrancer::ConfigureInitialView() {
    if (auto* util = _gameplayUtil.Get()) util->ConfigurePowerupUnlockInitialView();
    if (const auto whole = FrameWholeLevel()) SetZoomSlider(whole->OrthoSize);
}

engine::tween::Sequence DefGameplayEntrancer::AnimateEntrance() {
    const auto entry = EntryOf();
    // Without an entry the caller still gets a sequence, only an empty one.
    if (!entry) return engine::tween::MakeSequence(*this);
    EntranceSteps::Plain plain = MakePlain(*entry);
    // Clamped before it is copied to dockOrthoSize, so both hold the limited size: with limits 8
    // and 16, a target of 20 becomes 16 in each.
    plain.target.OrthoSize = Limits().Clamp(plain.target.OrthoSize);
    plain.dockOrthoSize = plain.target.OrthoSize;
    plain.onZoom = [this](float s) { SetZoomSlider(s); };
    plain.afterShow = [this](engine::tween::Sequence& s) {
        EntranceSteps::JoinPowerupUnlock(s, _gameplayUtil.Get(), _levelManager, _powerupManager.Get(), _showDuration * 0.5f);
    };
    return EntranceSteps::AnimatePlain(*this, plain);
}

}  // namespace kinloom
