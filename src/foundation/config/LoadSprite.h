#pragma once
#include <functional>

#include "engine/Lifetime.h"
#include "engine/render/Sprite.h"
#include "sdk/liveops/ServiceModels.h"

namespace kinloom::config {

// Loads the sprite an asset reference of the configuration names and hands it over when the load completes
// (a null sprite when the catalogue has none). Without a reference nothing is loaded and `onLoaded` never
// runs; nor does it once `owner` has ended.
void LoadSprite(const sdk::liveops::AssetReference& asset, engine::Lifetime& owner,
                std::function<void(std::shared_ptr<engine::Sprite>)> onLoaded);

}  // namespace kinloom::config
