#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Scene;

// What a scene's builder may attach to the scene for its lifetime (the DI scope of the scene): told after the
// builder ran (before Awake), after the objects woke, and before the scene's objects are destroyed.
class SceneScope {
public:
    virtual ~SceneScope() = default;
    virtual void OnBuilt(Scene& scene) {}
    virtual void OnAwoken(Scene& scene) {}
    virtual void OnUnloading(Scene& scene) {}
};

// A loaded scene: a name and its root objects, in order.
class Scene {
public:
    Scene(int id, std::string name) : id_(id), name_(std::move(name)) {}

    int GetId() const { return id_; }
    const std::string& GetName() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    const std::vector<SceneObject*>& RootObjects() const { return roots_; }
    SceneScope* GetScope() const { return scope_.get(); }
    void SetScope(std::unique_ptr<SceneScope> scope) { scope_ = std::move(scope); }

private:
    friend class World;
    friend class SceneManager;
    int id_;
    std::string name_;
    bool loaded_ = true;
    std::vector<SceneObject*> roots_;
    std::unique_ptr<SceneScope> scope_;
};

}  // namespace engine
