#pragma once
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
}

namespace kinloom {

// Alpha fades of a UI group and of a graphic and colour changes of a graphic, linear, owned by their target. They start from the alpha the
// target has when they begin, so a hide that interrupts a show fades from where the show stood.
class FadeTweens {
public:
    static engine::tween::Tween GroupAlpha(engine::CanvasGroup& group, float alpha, float duration);
    static engine::tween::Tween GraphicAlpha(engine::Graphic& graphic, float alpha, float duration);
    // The whole colour, owned by `owner` (so its kill-all ends it).
    static engine::tween::Tween GraphicColor(engine::Component& owner, engine::Graphic& graphic, engine::Color color, float duration);
    // A filled image's fill amount, owned by `owner`.
    static engine::tween::Tween ImageFill(engine::Component& owner, engine::ui::Image& image, float fill, float duration);
};

}  // namespace kinloom
