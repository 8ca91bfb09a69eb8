#include "gameplay/modes/DailyChallengeGameplayEntrancer.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "features/challenges/DailyChallengeLevel.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/model/Level.h"

namespace kinloom {

bool DailyChallengeGameplayEntrancer::IsLevelKind(const Level& level) const { return dynamic_cast<const DailyChallengeLevel*>(&level); }

void DailyChallengeGameplayEntrancer::SetZoomSlider(float orthoSize) {
    EntranceSteps::SetZoomSlider(_zoomSliderView.Get(), CamOrthoLimits::Of(_gameplayManager), orthoSize);
}

void DailyChallengeGameplayEntrancer::ConfigureInitialView() {
    const auto whole = FrameWholeLevel();
    if (!whole) return;
    SetZoomSlider(whole->OrthoSize);
    if (DocksInInitialView())
        if (auto* dock = _drawerDockView.Get()) dock->RepositionDock(whole->OrthoSize);
}

engine::tween::Sequence DailyChallengeGameplayEntrancer::AnimateEntrance() {
    Level* level = CurrentLevel();
    if (level && !IsLevelKind(*level)) {
        engine::Log::Error("Entrance", engine::Format("The {0} entrance got a level of another kind", KindName()));
        level = nullptr;
    }
    const auto entry = EntryOf(level);
    if (!entry) return engine::tween::MakeSequence(*this);
    EntranceSteps::Plain plain = MakePlain(*entry);
    const float size = CamOrthoLimits::Of(_gameplayManager).Clamp(entry->arranger.GetLevelCamSetting(entry->level).OrthoSize);
    plain.target.OrthoSize = size;
    plain.dockOrthoSize = size;
    plain.onZoom = [this](float s) { SetZoomSlider(s); };
    return EntranceSteps::AnimatePlain(*this, plain);
}

}  // namespace kinloom
