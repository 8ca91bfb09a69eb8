#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace kinloom {

class GameplayBooter;
class GameplayLifeTimeManager;
class HardLevelIntroView;
namespace GameplayGroupWiring {
struct Board;
struct MainViews;
struct UtilViews;
}  // namespace GameplayGroupWiring

// The generated-time group of the gameplay scene: the lives-and-time loop, its entrance and developer cheat,
// its own header (home button, level or placed-persons bar, clock over the hearts, coins), danger edges, intro
// card and the two revive offers, laid out for the 720x1280 reference screen over the board, clues, power-up
// bar, zoom slider and result views the scene shares.
struct LifeTimeGameplayGroup {
    const GameplayGroupWiring::Board& board;
    const GameplayGroupWiring::UtilViews& utilViews;
    // The main loop's revive view is not this loop's: it has its two offers.
    const GameplayGroupWiring::MainViews& mainViews;
    engine::SceneObject& canvas;
    HardLevelIntroView& hardIntro;
    GameplayBooter& booter;

    // The loop of the group (inactive until the booter chooses it); its views are handed to the booter.
    GameplayLifeTimeManager& Build(const char* name) const;
};

}  // namespace kinloom
