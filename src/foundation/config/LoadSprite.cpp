#include "foundation/config/LoadSprite.h"

#include "engine/Assets.h"

namespace kinloom::config {

void LoadSprite(const sdk::liveops::AssetReference& asset, engine::Lifetime& owner,
                std::function<void(std::shared_ptr<engine::Sprite>)> onLoaded) {
    if (!asset.IsSet() || !onLoaded) return;
    auto handle = engine::Assets::Current().LoadAsync<engine::Sprite>(asset.key);
    // The handle rides in its own completion so the load lives until it ends; the callback list is
    // cleared when it runs, which breaks the cycle.
    handle.OnCompleted(owner, [handle, onLoaded = std::move(onLoaded)] { onLoaded(handle.Get()); });
}

}  // namespace kinloom::config
