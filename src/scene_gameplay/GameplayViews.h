#pragma once

namespace engine {
class Camera;
class SceneObject;
namespace ui {
class ViewBuilder;
}
}  // namespace engine

namespace kinloom {

class CoupleGameplayView;
class FadeInOutLooper;
class GameplayTimerBox;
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
    // The clock box and the low-time edges the timed views share, where the builder is.
    static GameplayTimerBox& BuildTimerBox(engine::ui::ViewBuilder& b);
    static FadeInOutLooper& BuildTimeDanger(engine::ui::ViewBuilder& b);
};

}  // namespace kinloom
