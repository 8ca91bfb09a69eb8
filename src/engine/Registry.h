#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Prefab.h"

namespace engine {

class Scene;

// Builds a scene's objects into `scene` (the active scene while it runs); it may attach a SceneScope.
using SceneBuilder = std::function<void(Scene& scene)>;

// The explicit registry of prefabs, scenes and windows: the game's one registration call (each folder's
// Register(engine::Registry&) in turn) fills it, for main.cpp and the test fixtures alike; the key lists let a
// test walk everything registered. A second registration of a key replaces the first, with a warning.
class Registry {
public:
    void AddPrefab(Prefab prefab);
    const Prefab* FindPrefab(std::string_view key) const;
    const std::vector<std::string>& PrefabKeys() const { return prefabOrder_; }

    // Windows are prefabs opened by key at run time (always with a UI root).
    void AddWindow(Prefab window);
    const Prefab* FindWindow(std::string_view key) const;
    const std::vector<std::string>& WindowKeys() const { return windowOrder_; }

    void AddScene(std::string name, SceneBuilder build);
    const SceneBuilder* FindScene(std::string_view name) const;
    // Tests take a scene away to see what its absence does.
    void RemoveScene(std::string_view name);
    const std::vector<std::string>& SceneNames() const { return sceneOrder_; }

private:
    std::map<std::string, Prefab, std::less<>> prefabs_, windows_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::vector<std::string> prefabOrder_, windowOrder_, sceneOrder_;
};

}  // namespace engine
