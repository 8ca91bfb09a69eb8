/*
 * Builds and unloads scenes in the engine's World, either at once or through operations that
 * advance during task phases. An asynchronous request creates a State shared by the caller's
 * SceneOperation and operations_, and RunTaskPhase moves it from Waiting through Held and Built to
 * Done. Immediate and asynchronous loads both go through Build. pass_ counts task phases;
 * comparing it with an operation's completePass puts completion callbacks in a later phase than
 * the request or build behind them.
 */
#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

// Handles share this record, so a finished operation still answers queries after operations_ has
// dropped it. Loads of a known name start at Waiting; unloads and failed requests start at Built,
// because only their completion is left to run. sceneId stays 0 until a build succeeds.
struct SceneOperation::State {
    enum class Step { Waiting, Held, Built, Done };
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    bool allow = true;
    bool failed = false;
    float progress = 0;
    Step step = Step::Waiting;
    int64_t requestFrame = 0;
    int64_t completePass = 0;
    int sceneId = 0;
    Engine* engine = nullptr;
    Callback<> callbacks;
};

float SceneOperation::Progress() const { return state_ ? state_->progress : 0.f; }
bool SceneOperation::IsDone() const { return state_ && state_->step == State::Step::Done; }
bool SceneOperation::Failed() const { return state_ && state_->failed; }
bool SceneOperation::GetAllowActivation() const { return state_ && state_->allow; }
// Only flips the flag. RunTaskPhase reads it on a Held operation, so the scene is built in a task
// phase and not inside this call.
void SceneOperation::SetAllowActivation(bool allow) {
    if (state_) state_->allow = allow;
}
const std::string& SceneOperation::GetSceneName() const {
    static const std::string none;
    return state_ ? state_->name : none;
}
// The scene is looked up by id on each call, so one unloaded in the meantime gives nullptr.
// Comparing engines first keeps the id from being looked up in another engine's world, where the
// same number could belong to a different scene.
Scene* SceneOperation::GetScene() const {
    if (!state_ || !state_->sceneId || state_->unload) return nullptr;
    Engine* e = Engine::TryCurrent();
    return e == state_->engine ? e->GetWorld().FindSceneById(state_->sceneId) : nullptr;
}
// When the operation is already complete, `done` runs inside this call, and the returned
// connection is empty because nothing was added.
Callback<>::Connection SceneOperation::OnCompletedFor(Lifetime& owner, std::function<void()> done) {
    if (!state_ || owner.Ended()) return {};
    if (IsDone()) {
        done();
        return {};
    }
    return state_->callbacks.Add(owner, std::move(done));
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() { return Engine::Current().GetScenes(); }

// An exception from the builder or the scope is logged and the load goes on with whatever was
// made, so a non-null result does not prove that the builder finished.
Scene* SceneManager::Build(const std::string& name, LoadSceneMode mode) {
    const SceneBuilder* builder = engine_.GetRegistry().FindScene(name);
    if (!builder) {
        Log::Error("Scene", "no scene named '" + name + "' is registered");
        return nullptr;
    }
    World& world = engine_.GetWorld();
    if (mode == LoadSceneMode::Single) {
        // LoadedScenes returns its own vector, so the loop does not walk the world's list while
        // UnloadScene works on it. It leaves out the kept scene, which is how kept objects survive
        // a single load.
        std::vector<Scene*> others = LoadedScenes();
        for (Scene* s : others) world.UnloadScene(*s);
    }
    Scene* previous = world.GetActiveScene();
    Scene& scene = world.CreateScene(name);
    // The new scene is active while its builder runs, so root objects created there belong to it.
    // An additive load gives the role back to the earlier scene at the end.
    world.SetActiveScene(&scene);
    // Taken now because waking objects may unload the scene, after which `scene` can no longer be
    // used; the id still allows a lookup.
    int id = scene.GetId();
    {
        // The hold covers both the builder and OnBuilt, so the scope can prepare the objects
        // before any of them wakes. Moving OnBuilt out of this block would let Awake run first.
        BuildHold hold(world);
        try {
            (*builder)(scene);
        } catch (...) {
            Log::Exception("building scene " + name, std::current_exception());
        }
        if (SceneScope* scope = scene.GetScope()) {
            try {
                scope->OnBuilt(scene);
            } catch (...) {
                Log::Exception("injecting scene " + name, std::current_exception());
            }
        }
    }
    Scene* built = world.FindSceneById(id);
    if (!built) return nullptr;  // unloaded by its own objects
    if (SceneScope* scope = built->GetScope()) {
        try {
            scope->OnAwoken(*built);
        } catch (...) {
            Log::Exception("starting scene " + name, std::current_exception());
        }
    }
    if (mode == LoadSceneMode::Additive && previous && world.FindSceneById(previous->GetId()) == previous)
        world.SetActiveScene(previous);
    else
        world.SetActiveScene(built);
    Log::Info("Scene", "loaded " + name);
    return built;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { return Build(std::string(name), mode); }

// The name is checked at once, but the scene is built in a later task phase. An unknown name still
// gives a valid handle, already marked failed, whose callbacks run on completion.
SceneOperation SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode, bool allowActivation) {
    auto s = std::make_shared<SceneOperation::State>();
    s->name = std::move(name);
    s->mode = mode;
    s->allow = allowActivation;
    s->engine = &engine_;
    // RunTaskPhase needs a greater frame count than this, so a load requested in frame 10 leaves
    // Waiting in frame 11 at the earliest.
    s->requestFrame = engine_.GetTime().FrameCount();
    if (!engine_.GetRegistry().FindScene(s->name)) {
        Log::Error("Scene", "no scene named '" + s->name + "' is registered");
        s->failed = true;
        s->step = SceneOperation::State::Step::Built;
        s->completePass = pass_ + 1;
    }
    operations_.push_back(s);
    return SceneOperation(s);
}

SceneOperation SceneManager::UnloadSceneAsync(Scene& scene) {
    auto s = std::make_shared<SceneOperation::State>();
    // Copied before UnloadScene, since the scene must not be read afterwards.
    s->name = scene.GetName();
    s->unload = true;
    s->engine = &engine_;
    s->step = SceneOperation::State::Step::Built;
    s->completePass = pass_ + 1;
    engine_.GetWorld().UnloadScene(scene);
    s->progress = 1;
    operations_.push_back(s);
    return SceneOperation(s);
}

// A name that is not loaded gives a failed operation that completes at the next pass like a
// successful one, but with progress left at 0.
SceneOperation SceneManager::UnloadSceneAsync(std::string_view name) {
    if (Scene* scene = FindScene(name)) return UnloadSceneAsync(*scene);
    Log::Error("Scene", "cannot unload '" + std::string(name) + "': it is not loaded");
    auto s = std::make_shared<SceneOperation::State>();
    s->name = std::string(name);
    s->unload = true;
    s->failed = true;
    s->engine = &engine_;
    s->step = SceneOperation::State::Step::Built;
    s->completePass = pass_ + 1;
    operations_.push_back(s);
    return SceneOperation(s);
}

Scene* SceneManager::GetActiveScene() const { return engine_.GetWorld().GetActiveScene(); }
void SceneManager::SetActiveScene(Scene& scene) { engine_.GetWorld().SetActiveScene(&scene); }
Scene* SceneManager::FindScene(std::string_view name) const { return engine_.GetWorld().FindScene(name); }
Scene* SceneManager::FindSceneById(int id) const { return engine_.GetWorld().FindSceneById(id); }

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    World& world = engine_.GetWorld();
    for (auto& s : world.Scenes())
        if (!world.IsKeptScene(s.get())) out.push_back(s.get());
    return out;
}

void SceneManager::Keep(SceneObject& object) { engine_.GetWorld().Keep(object); }

void SceneManager::Complete(SceneOperation::State& s) {
    // Set before the callbacks run, so they see IsDone() as true, and a callback registered from
    // inside one runs at once instead of joining the list being invoked.
    s.step = SceneOperation::State::Step::Done;
    if (!s.callbacks.Empty()) s.callbacks.InvokeOnce("scene operation " + s.name + " completion");
}

void SceneManager::RunTaskPhase() {
    ++pass_;
    using Step = SceneOperation::State::Step;
    // Builders and callbacks run below may start new operations and grow operations_. Looping over
    // a copy keeps the iteration valid and leaves the newcomers for the next pass.
    auto ops = operations_;
    for (auto& op : ops) {
        SceneOperation::State& s = *op;
        if (s.step == Step::Waiting && engine_.GetTime().FrameCount() > s.requestFrame) {
            s.step = Step::Held;
            s.progress = 0.9f;
        }
        // A separate `if`, so an operation that has just become Held can build in the same pass.
        // If that is pass 20, completePass becomes 21 and the callbacks run one phase later.
        if (s.step == Step::Held && s.allow) {
            Scene* scene = Build(s.name, s.mode);
            s.failed = !scene;
            s.sceneId = scene ? scene->GetId() : 0;
            s.progress = 1;
            s.step = Step::Built;
            s.completePass = pass_ + 1;
        } else if (s.step == Step::Built && pass_ >= s.completePass) {
            Complete(s);
        }
    }
    std::erase_if(operations_, [](auto& op) { return op->step == Step::Done; });
}

}  // namespace engine
