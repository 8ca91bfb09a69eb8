#pragma once
#include <string>

namespace kinloom {

// The newer generation's panel skin of a tray: sprite names in the "panel_skins" atlas; offsets are pixels.
struct SimplePanelSkin {
    std::string PeoplePanelBgKey;
    std::string LineTopKey;
    float LineTopOffsetYPx = 0;
    std::string LineBotKey;
    float LineBotOffsetYPx = 0;
};

}  // namespace kinloom
