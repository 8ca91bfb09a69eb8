#pragma once
#include "engine/Ref.h"

namespace engine {
class RectTransform;
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

class CalendarGiftPanel;
class OneShotAudioPlayer;

// The event town's gift panels drawn without art files: a dimmed screen, a cream card with a gift box that
// sways until it is tapped, the gift's items and the buttons that take them.
struct CalendarGiftViews {
    enum class Kind { BarGift, TownComplete };
    // What only one of the two panels has.
    struct Parts {
        engine::Ref<engine::ui::Button> claimButton;
        engine::Ref<engine::RectTransform> dummyBox;
        engine::Ref<engine::RectTransform> ribbon;
        engine::Ref<engine::RectTransform> badge;
        engine::Ref<OneShotAudioPlayer> completeSound;
    };
    static Parts Build(engine::SceneObject& root, CalendarGiftPanel& panel, Kind kind);
};

}  // namespace kinloom
