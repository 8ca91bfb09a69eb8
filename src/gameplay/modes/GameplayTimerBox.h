#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace kinloom {

class CountdownTimer;
class SkinPanel;

// The countdown box of a timed level: the time left, and a freeze bar that empties while a freeze runs, with
// its frost shown for as long as there is freeze left.
class GameplayTimerBox : public engine::Component {
public:
    // May be unset.
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Ref<CountdownTimer> _timer;
    engine::Ref<engine::ui::Image> _freezeBar;
    engine::Ref<engine::SceneObject> _freezeDecor;

    CountdownTimer* Timer() const;
    void UpdateFreezeBar(float pct);
    void ApplySkin(const SkinPanel& panelSkin);
    void SetActive(bool on);
};

}  // namespace kinloom
