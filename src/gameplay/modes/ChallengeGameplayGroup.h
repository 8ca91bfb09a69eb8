#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace kinloom {

class BaseReviveView;
class GameplayBooter;
namespace GameplayGroupWiring {
struct Board;
struct UtilViews;
}  // namespace GameplayGroupWiring

// The challenge group of the gameplay scene: its play loop, entrance and developer cheat, and its own header
// (home button, countdown bar with its stars, timer, extension button, coins), laid out for the 720x1280
// reference screen over the board the scene shares.
struct ChallengeGameplayGroup {
    const GameplayGroupWiring::Board& board;
    const GameplayGroupWiring::UtilViews& utilViews;
    engine::SceneObject& canvas;
    BaseReviveView& revive;
    GameplayBooter& booter;

    // The group object (inactive until the booter chooses it) and its header, both handed to the booter.
    engine::SceneObject& Build(const char* name) const;
};

}  // namespace kinloom
