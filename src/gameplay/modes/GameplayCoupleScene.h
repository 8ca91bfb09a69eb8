#pragma once

namespace engine {
class Registry;
class Scene;
}  // namespace engine

namespace kinloom {

// The old generation's couple scene: the couple board under a fixed camera, the couple play loop with its
// entrance, and the in-level interface of a main level without lives and power-ups, laid out for the
// 720x1280 reference screen.
class GameplayCoupleScene {
public:
    static void Register(engine::Registry& registry);
    static void Build(engine::Scene& scene);
};

}  // namespace kinloom
