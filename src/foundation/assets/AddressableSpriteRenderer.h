#pragma once
#include <optional>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "foundation/assets/AddressableSpriteBase.h"

namespace engine {
class SpriteRenderer;
}

namespace kinloom {

// A world sprite renderer whose sprite comes from an atlas by key.
class AddressableSpriteRenderer : public AddressableSpriteBase {
public:
    engine::Ref<engine::SpriteRenderer> image;
    // Hide the renderer instead of logging when no sprite is found.
    bool turnOffIfNull = false;
    // Used before the bare-key retry.
    std::optional<engine::Sprite> fallbackIcon;
    engine::Color fallbackColor = engine::Color::White();

    // With `fallback`: the fallback icon, else the bare key, when the full key is missing; and the fallback
    // colour on whatever sprite it ends with.
    engine::Task<> SetImage(std::string imageKey) override;
};

}  // namespace kinloom
