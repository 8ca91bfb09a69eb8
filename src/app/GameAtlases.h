#pragma once
#include <string_view>

namespace engine {
class Assets;
}

namespace kinloom {

// The sprite atlases of skins, skin icons, stories and flags, drawn from procedural shapes and the emoji font:
// "frame_skins", "panel_skins", "background_skins", "skin_icons", "story" and "flags" (a flag per language key
// of the language configuration).
class GameAtlases {
public:
    static constexpr std::string_view FrameSkins = "frame_skins";
    static constexpr std::string_view PanelSkins = "panel_skins";
    static constexpr std::string_view BackgroundSkins = "background_skins";
    static constexpr std::string_view SkinIcons = "skin_icons";
    static constexpr std::string_view Story = "story";
    static constexpr std::string_view Flags = "flags";

    static void AddTo(engine::Assets& assets);
};

}  // namespace kinloom
