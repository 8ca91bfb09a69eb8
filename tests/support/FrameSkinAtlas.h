#pragma once
#include <memory>

#include "app/SpriteAtlas.h"
#include "engine/Assets.h"
#include "engine/render/Sprite.h"

namespace testsupport {

// A "frame_skins" atlas of two sprites: a frame "gold" and a name box "plate".
inline void AddFrameSkinAtlas() {
    auto atlas = std::make_shared<kinloom::SpriteAtlas>();
    atlas->Add("gold", engine::Sprite::Shape("shape/outline?r=30&w=10"));
    atlas->Add("plate", engine::Sprite::Shape("shape/rounded?r=8"));
    engine::Assets::Current().AddValue<kinloom::SpriteAtlas>("frame_skins", atlas);
}

}  // namespace testsupport
