/*
 * Loads sprite atlases by name and answers sprite requests from one shared cache. Requests go
 * through AwaitLoaded, which starts a load if needed, polls Settle until the load has ended and
 * then asks TakeFailure for the outcome. atlases_ holds the load handles, cache_ the sprites and
 * loaded_ the names whose sprites are in the cache. A failed load is erased from atlases_ so that
 * the next request can start over.
 */
#include "app/AtlasAddressableRef.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/task/Awaitables.h"

namespace kinloom {

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";

std::string WithoutCloneSuffix(const std::string& name) {
    // One suffix is removed at most: "Tree(Clone)" becomes "Tree", and "Tree(Clone)(Clone)"
    // becomes "Tree(Clone)".
    if (name.size() >= kCloneSuffix.size() && name.ends_with(kCloneSuffix))
        return name.substr(0, name.size() - kCloneSuffix.size());
    return name;
}
}  // namespace

AtlasAddressableRef& AtlasAddressableRef::Current() { return engine::Engine::Current().Module<AtlasAddressableRef>(); }

bool AtlasAddressableRef::IsLoaded(std::string_view key) {
    auto* module = engine::Engine::CurrentModule<AtlasAddressableRef>();
    return module && module->loaded_.contains(key);
}

engine::AssetHandle<SpriteAtlas>& AtlasAddressableRef::Load(const std::string& atlas) {
    auto it = atlases_.find(atlas);
    // A valid handle is shared, so concurrent requests for one atlas wait on the same load.
    if (it == atlases_.end() || !it->second.IsValid())
        it = atlases_.insert_or_assign(atlas, engine::Assets::Current().LoadAsync<SpriteAtlas>(atlas)).first;
    return it->second;
}

bool AtlasAddressableRef::Settle(const std::string& atlas) {
    if (loaded_.contains(atlas)) return true;
    auto it = atlases_.find(atlas);
    // No entry means another waiter has already taken the failure and erased it; answering true
    // ends this wait too, and TakeFailure then reports "Released".
    if (it == atlases_.end()) return true;
    if (!it->second.IsDone()) return false;
    if (std::shared_ptr<SpriteAtlas> sprites = it->second.Get()) {
        sprites->ForEach([&](const std::string& name, const engine::Sprite& sprite) {
            cache_.insert_or_assign(AtlasAddress(atlas, WithoutCloneSuffix(name)), sprite);
        });
        // Marked after the sprites are stored. A load that ended with no atlas stays unmarked,
        // which TakeFailure reads as a failure.
        loaded_.insert(atlas);
    }
    return true;
}

std::optional<std::string> AtlasAddressableRef::TakeFailure(const std::string& atlas) {
    if (loaded_.contains(atlas)) return std::nullopt;
    auto it = atlases_.find(atlas);
    // The status is read before the erase, which invalidates the iterator.
    std::string status = it == atlases_.end() ? "Released" : engine::AssetStatusName(it->second.Status());
    if (it != atlases_.end()) atlases_.erase(it);
    return "Could not load atlas " + atlas + ": " + status;
}

engine::Task<std::optional<std::string>> AtlasAddressableRef::AwaitLoaded(engine::TaskOwner owner, std::string atlas) {
    if (!IsLoaded(atlas)) Current().Load(atlas);
    // The module is read afresh at each check; the condition points at the parameter in this frame rather
    // than copying a string into the awaiter.
    const std::string* name = &atlas;
    co_await engine::WaitUntil([name] { return Current().Settle(*name); });
    co_return Current().TakeFailure(atlas);
}

engine::Task<> AtlasAddressableRef::PreloadAtlasAsync(engine::TaskOwner owner, std::string key) {
    // A load in progress is not waited for here, unlike in LoadSprite.
    if (IsLoaded(key) || Current().atlases_.contains(key)) co_return;
    std::optional<std::string> failure = co_await AwaitLoaded(owner, key);
    if (failure) engine::Log::Error("Atlas", *failure);
}

engine::Task<std::optional<engine::Sprite>> AtlasAddressableRef::LoadSprite(engine::TaskOwner owner,
                                                                            AtlasAddress address) {
    std::optional<std::string> failure = co_await AwaitLoaded(owner, address.o);
    if (failure) throw std::runtime_error("[Atlas] " + *failure);
    // Fetched after the wait, so no reference into the module is held across the suspension.
    auto& cache = Current().cache_;
    auto it = cache.find(address);
    if (it == cache.end()) co_return std::nullopt;
    co_return it->second;
}

engine::Task<std::optional<engine::Sprite>> AtlasAddressableRef::LoadSprite(engine::TaskOwner owner, std::string atlas,
                                                                            std::string key) {
    co_return co_await LoadSprite(owner, AtlasAddress(std::move(atlas), std::move(key)));
}

}  // namespace kinloom
