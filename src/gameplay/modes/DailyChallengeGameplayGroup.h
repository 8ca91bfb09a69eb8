#pragma once

namespace engine {
class SceneObject;
}

namespace kinloom {

class DefGameplayEntrancer;
class GameplayBooter;
class GameplayManager;
class GameplayUtil;

// The gameplay scene's daily-challenge group: its play loop, entrance and developer cheat on the main
// level's board and in-level interface (hearts, clues, dock, power-up bar, placed-persons bar, zoom slider,
// coins, the result and revive views), with the pre-interstitial overlay of `canvas`.
namespace DailyChallengeGameplayGroup {

// Under the booter's daily-challenge group; `mainLoop` and its utility and entrance are wired already.
engine::SceneObject& Build(GameplayBooter& booter, const GameplayManager& mainLoop, const GameplayUtil& mainUtil,
                           const DefGameplayEntrancer& mainEntrancer, engine::SceneObject& canvas);

}  // namespace DailyChallengeGameplayGroup

}  // namespace kinloom
