#pragma once
#include <string>

#include "features/stories_skins_shop/SimpleBaseSkin.h"

namespace kinloom {

// The newer generation's panel skin: the gameplay panel's background and sub-background, and the tray's
// background and two separator lines; sprite names in the "panel_skins" atlas, offsets in pixels.
struct SimplePanelSkin : SimpleBaseSkin {
    std::string BgSpriteKey;
    std::string SubBgSpriteKey;
    std::string PeoplePanelBgKey;
    std::string LineTopKey;
    float LineTopOffsetYPx = 0;
    std::string LineBotKey;
    float LineBotOffsetYPx = 0;

    SimplePanelSkin() = default;
    // The tray's part of the look.
    SimplePanelSkin(std::string peoplePanelBgKey, std::string lineTopKey, float lineTopOffsetYPx, std::string lineBotKey,
                    float lineBotOffsetYPx)
        : PeoplePanelBgKey(std::move(peoplePanelBgKey)), LineTopKey(std::move(lineTopKey)),
          LineTopOffsetYPx(lineTopOffsetYPx), LineBotKey(std::move(lineBotKey)), LineBotOffsetYPx(lineBotOffsetYPx) {}

    kinloom::SkinType SkinType() const override { return kinloom::SkinType::Panel; }
};

}  // namespace kinloom
