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
}  // namespace

int detail::NextModuleSlot() {
    static int next = 0;
    return next++;
}

const char* FramePhaseName(FramePhase phase) {
    static constexpr const char* names[kFramePhaseCount] = {"AdvanceTime", "SampleInput", "UIEvents", "Physics",
                                                            "Update",      "Tasks",       "Tweens",   "LateUpdate",
                                                            "Layout",      "EndOfFrame",  "Destroy",  "Render"};
    int i = static_cast<int>(phase);
    return i >= 0 && i < kFramePhaseCount ? names[i] : "?";
}

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) : options_(options), random_(options.seed ? Random(*options.seed) : Random()) {
    previous_ = CurrentSlot();
    if (previous_) Log::Warning("Engine", "a second engine was made while another lives; it becomes current");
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
        resetHooks_.pop_back();
        try {
            reset();
        } catch (...) {
            Log::Exception("engine reset hook", std::current_exception());
        }
    }
    lifetime_.End();
    while (!moduleOrder_.empty()) {
        auto [slot, destroy] = std::move(moduleOrder_.back());
        moduleOrder_.pop_back();
        moduleSlots_[slot] = nullptr;
        try {
            destroy();
        } catch (...) {
            Log::Exception("engine module teardown", std::current_exception());
        }
    }
    for (auto& list : hooks_) list.clear();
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

void Engine::AddModule(int slot, void* module, std::function<void()> destroy) {
    if (slot >= static_cast<int>(moduleSlots_.size())) moduleSlots_.resize(slot + 1, nullptr);
    moduleSlots_[slot] = module;
    moduleOrder_.emplace_back(slot, std::move(destroy));
}

PhaseHookId Engine::AddPhaseHook(FramePhase phase, std::function<void()> work, int order) {
    auto& list = hooks_[static_cast<int>(phase)];
    PhaseHookId id = nextHookId_++;
    Hook hook{id, order, std::move(work), {}, false, false};
    auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& h) { return o < h.order; });
    list.insert(at, std::move(hook));
    return id;
}

PhaseHookId Engine::AddPhaseHook(FramePhase phase, Lifetime& owner, std::function<void()> work, int order) {
    if (owner.Ended()) return 0;
    PhaseHookId id = AddPhaseHook(phase, std::move(work), order);
    for (auto& h : hooks_[static_cast<int>(phase)])
        if (h.id == id) {
            h.owner = owner.GetWeak();
            h.hasOwner = true;
        }
    owner.AddHook([id, alive = lifetime_.GetWeak(), this] {
        if (alive.Alive()) RemovePhaseHook(id);
    });
    return id;
}

void Engine::RemovePhaseHook(PhaseHookId id) {
    for (auto& list : hooks_)
        for (auto& h : list)
            if (h.id == id) {
                h.removed = true;
                h.work = nullptr;
                return;
            }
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
        default: break;
    }
    auto& list = hooks_[static_cast<int>(phase)];
    // Hooks added while running wait for the next run: only those present now run.
    std::vector<PhaseHookId> ids;
    ids.reserve(list.size());
    for (auto& h : list)
        if (!h.removed) ids.push_back(h.id);
    // Nothing is erased during the pass (removal only marks), so entries only ever move right and one forward
    // scan finds them all: linear in the number of hooks.
    size_t cursor = 0;
    for (PhaseHookId id : ids) {
        while (cursor < list.size() && list[cursor].id != id) ++cursor;
        if (cursor == list.size()) break;
        Hook& h = list[cursor];
        if (h.removed || (h.hasOwner && !h.owner.Alive()) || !h.work) continue;
        std::function<void()> work = h.work;  // a copy: the list may grow (and move) while it runs
        try {
            work();
        } catch (...) {
            Log::Exception(std::string("phase ") + FramePhaseName(phase), std::current_exception());
        }
    }
    std::erase_if(list, [](const Hook& h) { return h.removed || (h.hasOwner && !h.owner.Alive()); });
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
        auto [name, fn] = initializers_[initializersRun_++];
        try {
            fn();
        } catch (...) {
            Log::Exception("initializer " + name, std::current_exception());
        }
    }
}

}  // namespace engine
