/*
 * Collects what a board entrance animates on and hands back nothing when a required part is
 * absent, so a concrete entrance has one result to check. Level, camera and arranger are looked up
 * afresh on every call; nothing is cached between calls.
 */
#include "gameplay/BoardGameplayEntrancer.h"

#include "gameplay/modes/EntranceSteps.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"

namespace kinloom {

Level* BoardGameplayEntrancer::CurrentLevel() const { return EntranceSteps::CurrentLevel(_levelManager); }

engine::Camera* BoardGameplayEntrancer::CurrentCamera() const { return EntranceSteps::CameraOf(_camera); }

std::optional<BoardGameplayEntrancer::Entry> BoardGameplayEntrancer::EntryOf(Level* level) const {
    engine::Camera* camera = CurrentCamera();
    BaseLevelArranger* arranger = _levelArranger.Get();
    if (!level || !camera || !arranger || level->Sublevels().empty()) return std::nullopt;
    // Entry holds plain references, so use it at once and don't keep it past the level's life.
    return Entry{*level, *level->Sublevels().front(), *camera, *arranger};
}

std::optional<LevelCamSetting> BoardGameplayEntrancer::FrameWholeLevel() const {
    Level* level = CurrentLevel();
    engine::Camera* camera = CurrentCamera();
    BaseLevelArranger* arranger = _levelArranger.Get();
    if (!level || !camera || !arranger) return std::nullopt;
    return EntranceSteps::FrameWholeLevel(*level, *arranger, *camera);
}

}  // namespace kinloom
