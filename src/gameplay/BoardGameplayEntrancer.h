#pragma once
#include <optional>

#include "engine/Ref.h"
#include "gameplay/BaseGameplayEntrancer.h"
#include "level/camera/LevelCamSetting.h"

namespace engine {
class Camera;
}

namespace kinloom {

class BaseLevelArranger;
class GameplayDrawerDockView;
class HintView;
class Level;
class LevelManager;
class Sublevel;

// An entrance onto the board of a tree level: the level, the camera over it, the clues and the dock that
// every such entrance moves.
class BoardGameplayEntrancer : public BaseGameplayEntrancer {
public:
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<BaseLevelArranger> _levelArranger;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<HintView> _hintView;
    engine::Ref<GameplayDrawerDockView> _drawerDockView;

protected:
    // What an entrance into the first sublevel animates on.
    struct Entry {
        Level& level;
        Sublevel& first;
        engine::Camera& camera;
        BaseLevelArranger& arranger;
    };

    Level* CurrentLevel() const;
    // The scene's camera, else the main one.
    engine::Camera* CurrentCamera() const;
    // None without a level with sublevels, a camera or the arranger: such an entrance has nothing to show.
    std::optional<Entry> EntryOf(Level* level) const;
    std::optional<Entry> EntryOf() const { return EntryOf(CurrentLevel()); }
    // The camera on the whole tree; the setting used, or none without a level, a camera or the arranger.
    std::optional<LevelCamSetting> FrameWholeLevel() const;
};

}  // namespace kinloom
