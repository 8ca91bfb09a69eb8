#pragma once
#include <string>

#include "features/stories_skins_shop/SimpleBaseSkin.h"

namespace kinloom {

// The newer generation's board background: a sprite name in the "background_skins" atlas.
struct SimpleBackgroundSkin : SimpleBaseSkin {
    std::string BackgroundSkinKey;

    kinloom::SkinType SkinType() const override { return kinloom::SkinType::Background; }
};

}  // namespace kinloom
