#pragma once
#include <map>
#include <optional>
#include <string>

#include "app/AtlasAddress.h"
#include "app/SpriteAtlas.h"
#include "engine/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/task/Task.h"

namespace engine {
class Engine;
}

namespace kinloom {

// Sprites of atlases by name. An atlas is an asset of type SpriteAtlas under its name; it is loaded once per run
// and kept. A module of the engine: one load state per run.
class AtlasAddressableRef {
public:
    explicit AtlasAddressableRef(engine::Engine& engine) {}

    // Starts the atlas load unless it is loading or loaded, waits (checked once a frame) until it is in, and
    // answers the sprite of that name, or none when the atlas lacks it. An atlas that cannot be loaded fails
    // the task.
    static engine::Task<std::optional<engine::Sprite>> LoadSprite(engine::TaskOwner owner, AtlasAddress address);
    static engine::Task<std::optional<engine::Sprite>> LoadSprite(engine::TaskOwner owner, std::string atlas,
                                                                   std::string key);

private:
    engine::AssetHandle<SpriteAtlas>& Load(const std::string& atlas);
    std::map<std::string, engine::AssetHandle<SpriteAtlas>, std::less<>> atlases_;
};

}  // namespace kinloom
