#include "app/AtlasAddressableRef.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/task/Awaitables.h"

namespace kinloom {

engine::AssetHandle<SpriteAtlas>& AtlasAddressableRef::Load(const std::string& atlas) {
    auto it = atlases_.find(atlas);
    if (it == atlases_.end() || !it->second.IsValid())
        it = atlases_.insert_or_assign(atlas, engine::Assets::Current().LoadAsync<SpriteAtlas>(atlas)).first;
    return it->second;
}

engine::Task<std::optional<engine::Sprite>> AtlasAddressableRef::LoadSprite(engine::TaskOwner owner,
                                                                            AtlasAddress address) {
    co_return co_await LoadSprite(owner, address.o, address.subObject);
}

engine::Task<std::optional<engine::Sprite>> AtlasAddressableRef::LoadSprite(engine::TaskOwner owner, std::string atlas,
                                                                            std::string key) {
    // The handle lives in the module, so the condition reads it afresh at each check. The condition points at
    // the parameter in this frame rather than copying a string into the awaiter.
    engine::Engine::Current().Module<AtlasAddressableRef>().Load(atlas);
    const std::string* name = &atlas;
    co_await engine::WaitUntil([name] {
        auto& module = engine::Engine::Current().Module<AtlasAddressableRef>();
        auto it = module.atlases_.find(*name);
        return it == module.atlases_.end() || it->second.IsDone();
    });
    auto& module = engine::Engine::Current().Module<AtlasAddressableRef>();
    auto it = module.atlases_.find(atlas);
    std::shared_ptr<SpriteAtlas> loaded = it == module.atlases_.end() ? nullptr : it->second.Get();
    if (!loaded) {
        std::string status = it == module.atlases_.end() ? "Released" : engine::AssetStatusName(it->second.Status());
        if (it != module.atlases_.end()) module.atlases_.erase(it);  // a later call tries again
        throw std::runtime_error("[Atlas] Could not load atlas " + atlas + ": " + status);
    }
    co_return loaded->GetSprite(key);
}

}  // namespace kinloom
