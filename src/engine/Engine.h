#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "engine/Random.h"

namespace engine {

class Time;
class World;
class SceneManager;
class Registry;
class Assets;
class Application;

// The phases of one frame, in the order they run.
enum class FramePhase {
    AdvanceTime,
    SampleInput,
    UIEvents,
    Physics,
    Update,  // Start of new components, then Update
    Tasks,
    Tweens,
    LateUpdate,
    Layout,
    EndOfFrame,
    Destroy,
    Render,
};
inline constexpr int kFramePhaseCount = 12;
const char* FramePhaseName(FramePhase phase);

namespace detail {
int NextModuleSlot();
template <class T>
int ModuleSlot() {
    static const int slot = NextModuleSlot();
    return slot;
}
}  // namespace detail

// Everything of one run: the scene tree, time, scenes, assets, the application loop and a registry of engine
// modules (task scheduler, tweens, input, ...). One exists at a time; tests make a fresh one per test.
// At its end: scene objects are destroyed, then reset hooks run (newest first), then its own lifetime ends,
// then modules are destroyed in reverse creation order.
class Engine {
public:
    struct Options {
        // Fixed 1/60 s frames (tests, --headless); otherwise frames take the real time that passed.
        bool fixedStep = true;
        // The run's generator starts from this seed; none: from the clock and the device.
        std::optional<uint64_t> seed;
    };

    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run; throws std::logic_error when there is none.
    static Engine& Current();
    static Engine* TryCurrent();

    const Options& GetOptions() const { return options_; }
    Time& GetTime() { return *time_; }
    World& GetWorld() { return *world_; }
    SceneManager& GetScenes() { return *scenes_; }
    Registry& GetRegistry() { return *registry_; }
    Assets& GetAssets() { return *assets_; }
    Application& GetApplication() { return *application_; }
    // The run's generator: every draw of the game comes from it (or from its Keys() stream), passed down by
    // the caller that draws, so one seed reproduces a run.
    Random& GetRandom() { return random_; }
    // Draws that change only how things look (the loading screen's shuffle, shakes, reward bursts): a stream
    // of its own from the same seed, so how many of them ran never moves the level's draws.
    Random& GetCosmeticRandom() { return cosmetic_; }
    // Reseeds both streams.
    void SeedRandom(uint64_t seed);
    // Ends when the engine ends (before modules are destroyed).
    Lifetime& GetLifetime() { return lifetime_; }

    // The module of type T, made as T(Engine&) (or T()) on first use. State of a run lives here: a
    // static that the game names is a thin accessor over its module, so it ends with the engine.
    // Once the engine's modules are being destroyed, making one is logged and refused (std::logic_error):
    // it would outlive the engine. Readers and clean-up code use FindModule / CurrentModule instead.
    template <class T>
    T& Module() {
        const int slot = detail::ModuleSlot<T>();
        if (slot < static_cast<int>(moduleSlots_.size()) && moduleSlots_[slot]) return *static_cast<T*>(moduleSlots_[slot]);
        RefuseModuleWhileEnding(typeid(T).name());
        std::unique_ptr<T> owned;
        if constexpr (!std::is_aggregate_v<T> && std::is_constructible_v<T, Engine&>) owned = std::make_unique<T>(*this);
        else owned = std::make_unique<T>();
        T* raw = owned.get();
        AddModule(slot, raw, [p = owned.release()]() { delete p; });
        return *raw;
    }
    // The current engine's module T if it was made; nullptr when it was not or no engine runs. Never makes one.
    template <class T>
    static T* CurrentModule() {
        Engine* engine = TryCurrent();
        return engine ? engine->FindModule<T>() : nullptr;
    }
    // For setters: the current engine's module T, made on first use. With no engine running (or one whose
    // modules are ending), "`what` is ignored" is logged under `tag` and the result is nullptr.
    template <class T>
    static T* CurrentModuleToWrite(std::string_view tag, std::string_view what) {
        Engine* engine = TryCurrent();
        if (!engine || engine->endingModules_) {
            IgnoredWithoutEngine(tag, what, engine != nullptr);
            return nullptr;
        }
        return &engine->Module<T>();
    }
    // The module of type T if it was made, else nullptr.
    template <class T>
    T* FindModule() const {
        const int slot = detail::ModuleSlot<T>();
        return slot < static_cast<int>(moduleSlots_.size()) ? static_cast<T*>(moduleSlots_[slot]) : nullptr;
    }

    // Runs `work` in every frame's `phase`, after the core's own work of that phase, until `owner` ends or the
    // connection is disconnected; by `order`, then by registration. A hook added during a phase first runs at
    // that phase's next run. Exceptions are caught and logged.
    template <OwnerLike O>
    Callback<>::Connection AddPhaseHook(FramePhase phase, O&& owner, std::function<void()> work, int order = 0) {
        return phases_[static_cast<int>(phase)].hooks.Add(owner, std::move(work), order);
    }
    void RunPhase(FramePhase phase);
    // The phase running now (Render when between frames).
    FramePhase GetCurrentPhase() const { return currentPhase_; }
    bool IsInFrame() const { return inFrame_; }

    // A static of the game registers here to be reset when this engine ends. Static form: the current
    // engine's (logged and ignored when there is none).
    void OnReset(std::function<void()> reset);
    static void AddResetHook(std::function<void()> reset);

    // The "before the first scene" initialisers, an explicit ordered list; RunInitializers runs each once,
    // in order; a throwing one is logged and the others still run.
    void AddInitializer(std::string name, std::function<void()> init);
    void RunInitializers();

private:
    friend class Application;
    struct Phase {
        Callback<> hooks;
        std::string where;  // names the phase in the log
    };
    void AddModule(int slot, void* module, std::function<void()> destroy);
    void RefuseModuleWhileEnding(const char* type) const;
    static void IgnoredWithoutEngine(std::string_view tag, std::string_view what, bool ending);
    void SetInFrame(bool inFrame) { inFrame_ = inFrame; }

    Options options_;
    Engine* previous_ = nullptr;
    std::array<Phase, kFramePhaseCount> phases_;
    FramePhase currentPhase_ = FramePhase::Render;
    bool inFrame_ = false;
    std::vector<std::function<void()>> resetHooks_;
    std::vector<std::pair<std::string, std::function<void()>>> initializers_;
    size_t initializersRun_ = 0;
    std::vector<void*> moduleSlots_;
    std::vector<std::pair<int, std::function<void()>>> moduleOrder_;
    bool endingModules_ = false;
    Lifetime lifetime_;
    Random random_;
    Random cosmetic_;

    std::unique_ptr<Time> time_;
    std::unique_ptr<Registry> registry_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Application> application_;
};

}  // namespace engine
