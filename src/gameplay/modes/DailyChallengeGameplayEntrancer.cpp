#include "gameplay/modes/DailyChallengeGameplayEntrancer.h"

#include <algorithm>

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
    // The whole tree's zoom, yet never closer than the first stage needs (the whole tree's margins are smaller
    // than a stage's), within the loop's limits; the stage is framed in its own band at that zoom, so it clears
    // the tray, and where it cannot fit under the limit it keeps its every slot above the tray.
    const float whole = entry->arranger.GetLevelCamSetting(entry->level).OrthoSize;
    const float size = CamOrthoLimits::Of(_gameplayManager).Clamp(std::max(whole, plain.target.OrthoSize));
    plain.target = entry->arranger.GetLevelCamSetting(entry->level, entry->first, size);
    plain.dockOrthoSize = size;
    plain.onZoom = [this](float s) { SetZoomSlider(s); };
    return EntranceSteps::AnimatePlain(*this, plain);
}

}  // namespace kinloom
