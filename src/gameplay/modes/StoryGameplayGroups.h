#pragma once

namespace engine {
class SceneObject;
}

namespace kinloom {

class DefGameplayEntrancer;
class GameplayBooter;
class GameplayManager;
class GameplayUtil;

// The gameplay scene's story and story-graph groups: each a story loop on the scene's board and in-level
// interface, wired as the main level's loop is, with its own entrance, utility and sounds.
namespace StoryGameplayGroups {

// Under the booter's story and story-graph groups; `canvas` holds the interface the main loop uses.
void Build(GameplayBooter& booter, const GameplayManager& mainLoop, const GameplayUtil& mainUtil, const DefGameplayEntrancer& mainEntrancer,
           engine::SceneObject& canvas);

}  // namespace StoryGameplayGroups

}  // namespace kinloom
