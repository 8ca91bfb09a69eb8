/*
 * Builds the parts of one run in dependency order, publishes the engine through a process-wide
 * current pointer, and unwinds it all in the destructor. Between those two points the frame loop
 * drives it through RunPhase, which does the core work of a phase and then its hooks. Modules are
 * kept type-erased: a slot number per type finds the pointer, and a separate list remembers
 * creation order for teardown. Exceptions from reset hooks, module teardown and initializers are
 * logged here, so one failure does not stop the rest.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace {
Engine*& CurrentSlot() {
    static Engine* current = nullptr;
    return current;
}
// The cosmetic stream's seed is the run's seed with this salt, so the two streams differ.
constexpr uint64_t kCosmeticSalt = 0xC05E'7100'5A17'0001ull;

}  // namespace

// Slot numbers belong to the process, not to an engine: each type draws one on first use and keeps
// it for later engines.
int detail::NextModuleSlot() {
    static int next = 0;
    return next++;
}

// The names are matched to FramePhase by position, so a phase added or moved there must be added
// or moved here too.
const char* FramePhaseName(FramePhase phase) {
    static constexpr const char* names[kFramePhaseCount] = {"AdvanceTime", "SampleInput", "UIEvents", "Physics",
                                                            "Update",      "Tasks",       "Tweens",   "LateUpdate",
                                                            "Layout",      "EndOfFrame",  "Destroy",  "Render"};
    int i = static_cast<int>(phase);
    return i >= 0 && i < kFramePhaseCount ? names[i] : "?";
}

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options)
    : options_(options),
      random_(options.seed ? Random(*options.seed) : Random()),
      cosmetic_(options.seed ? Random(*options.seed ^ kCosmeticSalt) : Random()) {
    for (int p = 0; p < kFramePhaseCount; ++p)
        phases_[p].where = std::string("phase ") + FramePhaseName(static_cast<FramePhase>(p));
    previous_ = CurrentSlot();
    if (previous_) Log::Warning("Engine", "a second engine was made while another lives; it becomes current");
    // Set before the parts below are built, so Current() already finds this engine while their
    // constructors run.
    CurrentSlot() = this;
    time_ = std::make_unique<Time>();
    registry_ = std::make_unique<Registry>();
    world_ = std::make_unique<World>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
    assets_ = std::make_unique<Assets>(*this);
    application_ = std::make_unique<Application>(*this);
}

Engine::~Engine() {
    world_->DestroyAll();
    while (!resetHooks_.empty()) {
        auto reset = std::move(resetHooks_.back());
        // Taken off the list before it runs, so a hook that registers another one leaves the loop
        // intact and the new one runs next.
        resetHooks_.pop_back();
        try {
            reset();
        } catch (...) {
            Log::Exception("engine reset hook", std::current_exception());
        }
    }
    lifetime_.End();
    endingModules_ = true;
    while (!moduleOrder_.empty()) {
        auto [slot, destroy] = std::move(moduleOrder_.back());
        moduleOrder_.pop_back();
        // Cleared before the destructor runs, so a lookup from inside it gets nullptr for itself
        // and for modules already gone. With A made before B, B can still find A while it ends,
        // but A no longer finds B.
        moduleSlots_[slot] = nullptr;
        try {
            destroy();
        } catch (...) {
            Log::Exception("engine module teardown", std::current_exception());
        }
    }
    for (auto& p : phases_) p.hooks.Clear();
    application_.reset();
    assets_.reset();
    scenes_.reset();
    world_->DestroyAll();  // anything a module made while ending
    world_.reset();
    registry_.reset();
    time_.reset();
    CurrentSlot() = previous_;
}

Engine& Engine::Current() {
    if (Engine* e = CurrentSlot()) return *e;
    throw std::logic_error("no engine is running");
}

Engine* Engine::TryCurrent() { return CurrentSlot(); }

// Derives both streams as the constructor does, so SeedRandom(7) restarts the same draws as an
// engine made with seed 7.
void Engine::SeedRandom(uint64_t seed) {
    random_ = Random(seed);
    cosmetic_ = Random(seed ^ kCosmeticSalt);
}

void Engine::RefuseModuleWhileEnding(const char* type) const {
    if (!endingModules_) return;
    Log::Error("Engine", std::string("a module (") + type + ") was asked for while the engine's modules end; refused");
    throw std::logic_error("module made while the engine ends");
}

void Engine::IgnoredWithoutEngine(std::string_view tag, std::string_view what, bool ending) {
    Log::Warning(tag, std::string(ending ? "the engine is ending: " : "no engine runs: ") + std::string(what) + " is ignored");
}

void Engine::AddModule(int slot, void* module, std::function<void()> destroy) {
    // Slots can arrive out of order: slot 5 on a table of 2 grows it to 6, and 2 to 4 stay null,
    // meaning not made.
    if (slot >= static_cast<int>(moduleSlots_.size())) moduleSlots_.resize(slot + 1, nullptr);
    moduleSlots_[slot] = module;
    // Runs after the module's constructor has returned, so a module requested inside that
    // constructor is listed earlier and is destroyed later.
    moduleOrder_.emplace_back(slot, std::move(destroy));
}

void Engine::RunPhase(FramePhase phase) {
    currentPhase_ = phase;
    switch (phase) {
        case FramePhase::Update: world_->RunUpdate(); break;
        case FramePhase::Tasks:
            scenes_->RunTaskPhase();
            assets_->RunTaskPhase();
            break;
        case FramePhase::LateUpdate: world_->RunLateUpdate(); break;
        case FramePhase::Destroy: world_->RunDestroyPhase(); break;
        // The other phases have no core work here and consist of their hooks alone.
        default: break;
    }
    Phase& p = phases_[static_cast<int>(phase)];
    p.hooks.InvokeLogged(p.where);
}

void Engine::OnReset(std::function<void()> reset) { resetHooks_.push_back(std::move(reset)); }

void Engine::AddResetHook(std::function<void()> reset) {
    if (Engine* e = TryCurrent())
        e->OnReset(std::move(reset));
    else
        Log::Warning("Engine", "a reset hook was added with no engine running; ignored");
}

void Engine::AddInitializer(std::string name, std::function<void()> init) {
    initializers_.emplace_back(std::move(name), std::move(init));
}

void Engine::RunInitializers() {
    while (initializersRun_ < initializers_.size()) {
        // Copied, not referenced, because an initializer may add another and reallocate the list;
        // the loop then reaches the new one too. The index moves on before the call, so one that
        // throws is not run again.
        auto [name, fn] = initializers_[initializersRun_++];
        try {
            fn();
        } catch (...) {
            Log::Exception("initializer " + name, std::current_exception());
        }
    }
}

}  // namespace engine
