/*
 * Keeps prefabs, windows and scene builders in separate maps, so one key may stand in more than
 * one of them. Beside each map runs a list of its keys in order of first registration. Adding goes
 * through Put and lookup through Get, which keep the rules the same for all three.
 */
#include "engine/Registry.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {
template <class Map, class Value>
void Put(Map& map, std::vector<std::string>& order, std::string key, Value value, const char* kind) {
    if (key.empty()) {
        Log::Error("Registry", std::string("a ") + kind + " without a key was not registered");
        return;
    }
    auto it = map.find(key);
    if (it != map.end()) {
        Log::Warning("Registry", std::string(kind) + " '" + key + "' registered again; the new one replaces it");
        // Replaced in place: the key keeps its position in the order list, and pointers handed out
        // earlier now see the new value.
        it->second = std::move(value);
        return;
    }
    // The list copies the key before the map takes it by move.
    order.push_back(key);
    map.emplace(std::move(key), std::move(value));
}

template <class Map>
auto Get(const Map& map, std::string_view key) -> decltype(&map.begin()->second) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
}  // namespace

void Registry::AddPrefab(Prefab prefab) {
    // Copied first, because the prefab that holds the key is moved in the same call.
    std::string key = prefab.key;
    Put(prefabs_, prefabOrder_, std::move(key), std::move(prefab), "prefab");
}
const Prefab* Registry::FindPrefab(std::string_view key) const { return Get(prefabs_, key); }

void Registry::AddWindow(Prefab window) {
    window.uiRoot = true;
    std::string key = window.key;
    Put(windows_, windowOrder_, std::move(key), std::move(window), "window");
}
const Prefab* Registry::FindWindow(std::string_view key) const { return Get(windows_, key); }

void Registry::AddScene(std::string name, SceneBuilder build) {
    Put(scenes_, sceneOrder_, std::move(name), std::move(build), "scene");
}
const SceneBuilder* Registry::FindScene(std::string_view name) const { return Get(scenes_, name); }

// An unknown name changes nothing. Pointers from FindScene to a removed builder are no longer
// valid.
void Registry::RemoveScene(std::string_view name) {
    if (auto it = scenes_.find(name); it != scenes_.end()) scenes_.erase(it);
    std::erase(sceneOrder_, std::string(name));
}

}  // namespace engine
