/*
 * Maps the sprite's draw mode to the image's type case by case, so the two enumerations need not
 * share numeric values.
 */
#include "foundation/util/ImageExtension.h"

namespace kinloom {

void ImageExtension::SetDrawType(engine::ui::Image& image, engine::SpriteDrawMode drawMode) {
    using Type = engine::ui::Image::Type;
    switch (drawMode) {
        case engine::SpriteDrawMode::Simple: image.SetType(Type::Simple); break;
        case engine::SpriteDrawMode::Sliced: image.SetType(Type::Sliced); break;
        case engine::SpriteDrawMode::Tiled: image.SetType(Type::Tiled); break;
        default: break;
    }
}

}  // namespace kinloom
