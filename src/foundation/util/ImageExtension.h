#pragma once
#include "engine/render/SpriteDraw.h"
#include "engine/ui/Image.h"

namespace kinloom {

class ImageExtension {
public:
    // Simple, sliced and tiled carry over from a sprite's draw mode; any other mode leaves the image as it is.
    static void SetDrawType(engine::ui::Image& image, engine::SpriteDrawMode drawMode);
};

}  // namespace kinloom
