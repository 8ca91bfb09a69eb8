/*
 * Gathers the entry, this component's durations and the arranger's framing into one value that a
 * derived entrancer can adjust before playing it.
 */
#include "gameplay/PlainGameplayEntrancer.h"

#include "level/camera/BaseLevelArranger.h"

namespace kinloom {

EntranceSteps::Plain PlainGameplayEntrancer::MakePlain(const Entry& entry) const {
    EntranceSteps::Plain plain{entry.level, entry.first, entry.camera, entry.arranger};
    plain.hints = _hintView.Get();
    plain.dock = _drawerDockView.Get();
    plain.target = entry.arranger.GetLevelCamSetting(entry.level, entry.first);
    // Read from the target, so it has to follow the line that sets it.
    plain.dockOrthoSize = plain.target.OrthoSize;
    plain.idleDuration = _idleDuration;
    plain.transitionDuration = _transitionDuration;
    plain.showDuration = _showDuration;
    return plain;
}

}  // namespace kinloom
