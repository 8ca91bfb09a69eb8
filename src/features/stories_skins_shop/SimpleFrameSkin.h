#pragma once
#include <string>

namespace kinloom {

// The newer generation's frame skin of a person card: sprite names in the "frame_skins" atlas.
struct SimpleFrameSkin {
    std::string FrameKey;
    float FrameScale = 1;
    std::string NameBoxKey;
    std::string NameHexColor;  // an HTML colour ("#RRGGBB" or a colour name)
};

}  // namespace kinloom
