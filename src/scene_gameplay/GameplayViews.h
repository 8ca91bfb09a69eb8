#pragma once

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace kinloom {

class CoupleGameplayView;
class IngameHeaderArea;
class LevelBackground;
class RegularGameplayView;

// The gameplay scene's views as the scene lays them out at 720x1280, each under the canvas it is given.
class GameplayViews {
public:
    static IngameHeaderArea& BuildHeader(engine::SceneObject& canvas);
    static RegularGameplayView& BuildRegularView(engine::SceneObject& canvas);
    static CoupleGameplayView& BuildCoupleView(engine::SceneObject& canvas);
    // On a canvas of its own that `camera` draws behind the board.
    static LevelBackground& BuildBackground(engine::Camera& camera);
};

}  // namespace kinloom
