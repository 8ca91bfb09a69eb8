#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Surface.h"

namespace engine {

// A procedural shape parsed from its key ("shape/rounded?r=24"); see Sprite.h for the keys.
struct ShapeSpec {
    enum class Kind { Rect, Rounded, Circle, Ring, Outline, Dashed, Gradient, Shadow, Triangle };
    Kind kind = Kind::Rect;
    float radius = 0;   // r
    float stroke = 4;   // w
    float blur = 16;    // blur
    float alpha = 0.35f;  // a (shadow strength)
    float dash = 16;    // dash (length of one dash of a dashed outline)
    float gap = 10;     // gap (between two dashes)
    Color from = Color::White(), to = Color::White();
    bool horizontal = false;

    // Null for a key that is not a shape key or is malformed.
    static std::optional<ShapeSpec> Parse(std::string_view key);
    // True when every pixel it makes is opaque (drawn without blending).
    bool Opaque() const {
        return kind == Kind::Rect ? from.a >= 1 : kind == Kind::Gradient && radius == 0 && from.a >= 1 && to.a >= 1;
    }
    // Rasterises at width x height; lengths of the key are multiplied by `scale` (screen pixels per sprite pixel).
    // The pixels come out multiplied by `tint`, byte for byte as surface::Tint would leave them.
    SurfacePtr Rasterize(int width, int height, float scale, Color tint = Color::White()) const;
};

// Parses "#RRGGBB" or "#RRGGBBAA" (the '#' optional).
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
