#include "sdk/liveops/ViewAssetLoader.h"

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/task/LoadAwaitables.h"

namespace sdk::liveops {

bool ViewAssetLoader::IsCatalogueName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

void ViewAssetLoader::Load(engine::Lifetime& owner, const std::string& name, Done done) {
    if (auto it = loaded_.find(name); it != loaded_.end()) {
        if (!owner.Ended()) done(it->second);
        return;
    }
    Fetch(owner.GetWeak(), name, IsCatalogueName(name), std::move(done)).Forget();
}

engine::Task<> ViewAssetLoader::Fetch(engine::Lifetime::Weak owner, std::string name, bool isCatalogueName, Done done) {
    Template found;
    if (isCatalogueName) {
        engine::AssetHandle<engine::Prefab> handle = co_await engine::Await(engine::Assets::Current().LoadAsync<engine::Prefab>(name));
        found = handle.Get();
        // A missing one is remembered too: the catalogue is complete once the game has registered it.
        loaded_.insert_or_assign(name, found);
        if (!found) engine::Log::Warning("[LiveOps] No view template \"" + name + "\" (" + engine::AssetStatusName(handle.Status()) + ")");
    } else {
        // Never looked up: a name that reaches outside the catalogue is as good as missing.
        engine::Log::Error("[LiveOps] A view template is named by a catalogue key, not a path: \"" + name + "\"");
        loaded_.insert_or_assign(name, nullptr);
        co_await engine::NextFrame();
    }
    if (owner.Alive()) done(found);
}

}  // namespace sdk::liveops
