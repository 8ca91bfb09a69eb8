/*
 * Turns a failed atlas load into an empty result with a warning, so that callers can go on to
 * another key.
 */
#include "foundation/assets/AtlasSpriteLoad.h"

#include "app/AtlasAddressableRef.h"
#include "engine/Log.h"

namespace kinloom {

engine::Task<std::optional<engine::Sprite>> TryLoadAtlasSprite(engine::TaskOwner owner, std::string atlas,
                                                               std::string name) {
    std::string failure;
    try {
        co_return co_await AtlasAddressableRef::LoadSprite(owner, atlas, name);
    } catch (const engine::OperationCanceled&) {
        // Caught ahead of the general handler, so that a cancelled load is not taken for a missing
        // sprite.
        throw;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    engine::Log::Warning("Assets", failure);
    co_return std::nullopt;
}

}  // namespace kinloom
