#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace testsupport {

// A fresh headless engine (fixed 1/60 s frames) for each test, ended when the test ends. Derive from it, or
// use HeadlessEngine in a test that needs more than one engine in turn.
class HeadlessEngine {
public:
    // Runs on each new engine before its initialisers (the game's registrations, say).
    using Prepare = void (*)(engine::Engine&);
    explicit HeadlessEngine(Prepare prepare = nullptr);
    ~HeadlessEngine();

    engine::Engine& GetEngine() { return *engine_; }
    engine::World& GetWorld() { return engine_->GetWorld(); }
    engine::Time& GetTime() { return engine_->GetTime(); }
    // Runs `frames` whole frames.
    void Step(int frames = 1);
    // Steps until `done` holds or `maxFrames` ran; true when it held.
    template <class F>
    bool StepUntil(F&& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Ends this engine and starts a new one.
    void Restart();
    // Ends this engine now (objects destroyed, statics reset, modules destroyed).
    void End();

private:
    void Start();

    Prepare prepare_;
    std::unique_ptr<engine::Engine> engine_;
    // A test that chose no data folder gets a fresh one, so nothing reaches the user's own.
    std::unique_ptr<class TempDir> dataDir_;
};

// The engine ends in TearDown, so members of a derived fixture outlive it (a journal that OnDestroy
// handlers still write to, say).
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() = default;
    explicit EngineFixture(HeadlessEngine::Prepare prepare) : headless_(prepare) {}
    void TearDown() override { headless_.End(); }

    engine::Engine& GetEngine() { return headless_.GetEngine(); }
    engine::World& GetWorld() { return headless_.GetWorld(); }
    engine::Time& GetTime() { return headless_.GetTime(); }
    void Step(int frames = 1) { headless_.Step(frames); }
    template <class F>
    bool StepUntil(F&& done, int maxFrames = 600) {
        return headless_.StepUntil(std::forward<F>(done), maxFrames);
    }
    engine::SceneObject& Create(std::string name, engine::SceneObject* parent = nullptr) {
        return engine::SceneObject::Create(std::move(name), parent);
    }
    void Restart() { headless_.Restart(); }

    HeadlessEngine headless_;
};

}  // namespace testsupport
