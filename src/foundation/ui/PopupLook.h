#pragma once
#include "engine/Math.h"

namespace engine::ui {
class ViewBuilder;
}

namespace kinloom {

// The look the small popups share: a dimmed backdrop, a cream card on a soft shadow, a title, rounded
// buttons in the game's green.
struct PopupLook {
    static constexpr engine::Color Card{1.0f, 0.976f, 0.94f, 1};
    static constexpr engine::Color Ink{0.23f, 0.2f, 0.32f, 1};
    static constexpr engine::Color Accent{0.33f, 0.72f, 0.45f, 1};
    static constexpr engine::Color Dim{0.1f, 0.08f, 0.16f, 0.55f};
    static constexpr engine::Color Mark{0.98f, 0.76f, 0.2f, 1};

    // A soft shadow behind the builder's container, reaching `blur` past its edges and dropped a little.
    static void Shadow(engine::ui::ViewBuilder& b, float blur);
    // A card ("Content") of `size` in the middle of the container, with its shadow; left open.
    static void OpenCard(engine::ui::ViewBuilder& b, engine::Vec2 size);
};

}  // namespace kinloom
