/*
 * Serves assets by key from type-erased loaders, at once or in a later task phase. Both routes end
 * in LoadErased, which tries the added entries first and then, for prefabs only, the Registry. An
 * asynchronous load waits in loads_ until RunTaskPhase reaches its pass.
 */
#include "engine/Assets.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"

namespace engine {

const char* AssetStatusName(AssetStatus status) {
    switch (status) {
        case AssetStatus::Loading: return "loading";
        case AssetStatus::Succeeded: return "succeeded";
        case AssetStatus::NotFound: return "not found";
        case AssetStatus::Failed: return "failed";
        case AssetStatus::Released: return "released";
    }
    return "?";
}

Assets::Assets(Engine& engine) : engine_(engine) {}

Assets& Assets::Current() { return Engine::Current().GetAssets(); }

void Assets::AddEntry(std::string key, std::type_index type, std::function<std::shared_ptr<void>()> load) {
    if (key.empty()) {
        Log::Error("Assets", "an asset without a key was not added");
        return;
    }
    // Adding a key again replaces the whole entry, cached asset included, so the next load runs
    // the new loader.
    entries_.insert_or_assign(std::move(key), Entry{type, std::move(load), nullptr});
}

bool Assets::Contains(std::string_view key) const {
    // True means only that the key is known: a Registry prefab asked for as another type still
    // ends as NotFound.
    if (entries_.count(key)) return true;
    const Registry& r = engine_.GetRegistry();
    return r.FindPrefab(key) || r.FindWindow(key);
}

void Assets::Unload(std::string_view key) {
    auto it = entries_.find(key);
    if (it != entries_.end()) it->second.cached.reset();
}

std::shared_ptr<void> Assets::LoadErased(std::string_view key, std::type_index type, AssetStatus& status) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        if (type == typeid(Prefab)) {
            const Registry& r = engine_.GetRegistry();
            const Prefab* p = r.FindPrefab(key);
            if (!p) p = r.FindWindow(key);
            if (p) {
                status = AssetStatus::Succeeded;
                // Each load gets its own copy, which is not cached, so Unload has no effect on it.
                return std::make_shared<Prefab>(*p);
            }
        }
        status = AssetStatus::NotFound;
        Log::Warning("Assets", "not found: " + std::string(key));
        return nullptr;
    }
    Entry& e = it->second;
    // The types must match exactly, since callers cast the void pointer back unchecked; a base
    // class is refused too.
    if (e.type != type) {
        status = AssetStatus::Failed;
        Log::Error("Assets", "'" + std::string(key) + "' is not of the type asked for");
        return nullptr;
    }
    // A failure is not remembered: cached stays null and the next load runs the loader again.
    if (!e.cached) {
        try {
            e.cached = e.load();
        } catch (...) {
            Log::Exception("loading asset " + std::string(key), std::current_exception());
        }
    }
    if (!e.cached) {
        status = AssetStatus::Failed;
        Log::Error("Assets", "failed: " + std::string(key));
        return nullptr;
    }
    status = AssetStatus::Succeeded;
    return e.cached;
}

std::shared_ptr<detail::AssetLoad> Assets::StartLoad(std::string key, std::type_index type) {
    auto l = std::make_shared<detail::AssetLoad>();
    l->key = std::move(key);
    l->type = type;
    // Started after pass 4, a load completes in pass 5; started by a callback during pass 5, it
    // waits for pass 6.
    l->completePass = pass_ + 1;
    loads_.push_back(l);
    return l;
}

void Assets::RunTaskPhase() {
    ++pass_;
    // Loaders and callbacks may start loads, which would invalidate iteration over loads_ itself.
    auto loads = loads_;
    std::erase_if(loads_, [&](auto& l) { return l->completePass <= pass_ || l->status != AssetStatus::Loading; });
    for (auto& l : loads) {
        // An earlier callback in this pass may have released this load.
        if (l->status != AssetStatus::Loading || l->completePass > pass_) continue;
        AssetStatus st;
        l->value = LoadErased(l->key, l->type, st);
        l->status = st;
        if (!l->callbacks.Empty()) l->callbacks.InvokeOnce("asset load " + l->key + " completion");
    }
}

}  // namespace engine
