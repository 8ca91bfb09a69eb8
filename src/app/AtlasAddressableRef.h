#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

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
// and its sprites are kept in one cache by (atlas, sprite). A sprite named "<name>(Clone)" is kept as "<name>".
// A module of the engine: one load state per run.
class AtlasAddressableRef {
public:
    explicit AtlasAddressableRef(engine::Engine&) {}

    // Starts the atlas load and waits for it; returns at once when the atlas is loading or loaded. A load that
    // fails is logged, and a later request loads again.
    static engine::Task<> PreloadAtlasAsync(engine::TaskOwner owner, std::string key);
    // Starts the atlas load unless it is loading or loaded, waits (checked once a frame) until it is in, and
    // answers the sprite of that name, or none when the atlas lacks it. An atlas that cannot be loaded fails
    // the task, and a later request loads again.
    static engine::Task<std::optional<engine::Sprite>> LoadSprite(engine::TaskOwner owner, AtlasAddress address);
    static engine::Task<std::optional<engine::Sprite>> LoadSprite(engine::TaskOwner owner, std::string atlas,
                                                                   std::string key);
    // The atlas's sprites are in the cache.
    static bool IsLoaded(std::string_view key);

private:
    static AtlasAddressableRef& Current();
    engine::AssetHandle<SpriteAtlas>& Load(const std::string& atlas);
    // Takes a finished load's sprites into the cache; true once the atlas is loaded or its load ended without it.
    bool Settle(const std::string& atlas);
    // After Settle: nothing when loaded, else the failure (the load is forgotten, so the next request retries).
    std::optional<std::string> TakeFailure(const std::string& atlas);
    // Loads when needed and waits; the failure, or nothing once loaded.
    static engine::Task<std::optional<std::string>> AwaitLoaded(engine::TaskOwner owner, std::string atlas);

    std::map<std::string, engine::AssetHandle<SpriteAtlas>, std::less<>> atlases_;
    std::unordered_map<AtlasAddress, engine::Sprite, AtlasAddress::Hasher> cache_;
    std::set<std::string, std::less<>> loaded_;
};

}  // namespace kinloom
