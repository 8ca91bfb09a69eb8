#pragma once

namespace engine {
class SceneObject;
}

namespace kinloom {

class CurrencyView;
class TownManager;

// The parts of the home screen's town screen that the old town controller drives: the two backdrops, the
// track the towns stand on, the town's panel, the lock notice, the arrows, the balloons, the model choice
// and the coins that fly from a building to the counter.
struct OldTownScreen {
    // Into `screen`, over its tap backdrop and under its ribbon; `towns` is the panel the towns are laid out in.
    static void Build(engine::SceneObject& screen, engine::SceneObject& towns, TownManager& town);
    // The coin counter the coins fly to, and the spawner over everything that flies them.
    static void WireCoins(engine::SceneObject& canvas, TownManager& town, CurrencyView* counter);
    // The tutorial's veil, fingers and banner over the whole of `screen`, and its two steps; after the ribbon,
    // whose close button the last hint points at.
    static void BuildTutorial(engine::SceneObject& screen, TownManager& town);
};

}  // namespace kinloom
