#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Callback.h"

namespace engine {

class Engine;
class Scene;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

// The handle of an asynchronous scene load or unload. A load held at its activation switch reaches progress
// 0.9 after at least one frame and stays there; once activation is allowed, the next task phase builds the
// scene (progress 1) and the one after completes the operation. An unload destroys the scene's objects at
// once and completes at the next task phase. Completion callbacks run on the frame loop, in the task phase.
class SceneOperation {
public:
    SceneOperation() = default;

    bool IsValid() const { return static_cast<bool>(state_); }
    float Progress() const;
    bool IsDone() const;
    // Done without doing its work (an unknown scene, a scene not loaded).
    bool Failed() const;
    bool GetAllowActivation() const;
    void SetAllowActivation(bool allow);
    const std::string& GetSceneName() const;
    // The loaded scene once built (nullptr before, on failure, or once unloaded).
    Scene* GetScene() const;
    // Runs `done` at completion (at once when already complete), unless `owner` ended first.
    template <OwnerLike O>
    Callback<>::Connection OnCompleted(O&& owner, std::function<void()> done) {
        return OnCompletedFor(LifetimeOf(owner), std::move(done));
    }

private:
    Callback<>::Connection OnCompletedFor(Lifetime& owner, std::function<void()> done);
    friend class SceneManager;
    struct State;
    explicit SceneOperation(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

// Scenes by their registered builders (Registry::AddScene): single and additive loads, unloads, kept objects
// and the active scene for new root objects.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    static SceneManager& Current();

    // Loads at once. Single: every other scene's objects are destroyed (kept ones stay), then the builder runs
    // with the new scene active, then its objects wake. nullptr (logged) for an unknown name.
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    SceneOperation LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single,
                                  bool allowActivation = true);
    SceneOperation UnloadSceneAsync(Scene& scene);
    SceneOperation UnloadSceneAsync(std::string_view name);

    Scene* GetActiveScene() const;
    void SetActiveScene(Scene& scene);
    Scene* FindScene(std::string_view name) const;
    Scene* FindSceneById(int id) const;
    // Loaded scenes in load order, without the kept scene.
    std::vector<Scene*> LoadedScenes() const;
    // Keeps the object's root across single loads.
    void Keep(SceneObject& object);

    // The core's work in the task phase.
    void RunTaskPhase();

private:
    Scene* Build(const std::string& name, LoadSceneMode mode);
    void Complete(SceneOperation::State& s);

    Engine& engine_;
    std::vector<std::shared_ptr<SceneOperation::State>> operations_;
    int64_t pass_ = 0;
};

}  // namespace engine
