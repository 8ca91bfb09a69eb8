#pragma once

#include "engine/Ref.h"

namespace engine {
class SceneObject;
}

namespace kinloom {

class DefGameplayEntrancer;
class GameplayBooter;
class GameplayManager;
class GameplayUtil;
class OneShotAudioPlayer;

// The gameplay scene's story and story-graph groups: each a story loop on the scene's board and in-level
// interface, wired as the main level's loop is, with its own entrance, utility and sounds.
namespace StoryGameplayGroups {

// Under the booter's story and story-graph groups; `canvas` holds the interface the main loop uses.
// The main loop's board and in-level interface handed to another loop of the scene.
void CopySceneRefs(const GameplayManager& from, GameplayManager& to);
void CopyUtilRefs(const GameplayUtil& from, GameplayUtil& to);
// A player of the same cue under `sounds`: a player on an object that never runs would play only once.
engine::Ref<OneShotAudioPlayer> SoundLike(engine::SceneObject& sounds, const engine::Ref<OneShotAudioPlayer>& like);

void Build(GameplayBooter& booter, const GameplayManager& mainLoop, const GameplayUtil& mainUtil, const DefGameplayEntrancer& mainEntrancer,
           engine::SceneObject& canvas);

}  // namespace StoryGameplayGroups

}  // namespace kinloom
