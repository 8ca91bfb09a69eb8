#pragma once
#include "engine/Ref.h"
#include "foundation/assets/AddressableSpriteBase.h"

namespace engine::ui {
class Image;
}

namespace kinloom {

// A UI image whose sprite comes from an atlas by key.
class AddressableSprite : public AddressableSpriteBase {
public:
    engine::Ref<engine::ui::Image> image;

    // The full key; with `fallback`, the bare key when the full one is missing.
    engine::Task<> SetImage(std::string imageKey) override;
};

}  // namespace kinloom
