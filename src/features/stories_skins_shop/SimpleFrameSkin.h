#pragma once
#include <string>

#include "features/stories_skins_shop/SimpleBaseSkin.h"

namespace kinloom {

// The newer generation's frame skin of a person card: sprite names in the "frame_skins" atlas.
struct SimpleFrameSkin : SimpleBaseSkin {
    std::string FrameKey;
    float FrameScale = 1;
    std::string NameBoxKey;
    std::string NameHexColor;  // an HTML colour ("#RRGGBB" or a colour name); ignored when it does not parse

    SimpleFrameSkin() = default;
    SimpleFrameSkin(std::string frameKey, float frameScale, std::string nameBoxKey, std::string nameHexColor)
        : FrameKey(std::move(frameKey)), FrameScale(frameScale), NameBoxKey(std::move(nameBoxKey)),
          NameHexColor(std::move(nameHexColor)) {}

    kinloom::SkinType SkinType() const override { return kinloom::SkinType::Frame; }
};

}  // namespace kinloom
