#pragma once
#include "engine/Lifetime.h"
#include "engine/task/Task.h"

namespace kinloom {

// The level's flows that put windows and advertisements between the play loop's steps: before play, before and
// after the victory window, after the lose window, and on giving up. Each flow here returns at once; the windows
// and advertisements they show come with the flows' own handler.
class LevelSceneFlowHandler {
public:
    // `lifetime` is the gameplay scope's: a flow under way ends with the scene.
    explicit LevelSceneFlowHandler(engine::Lifetime& lifetime) : lifetime_(&lifetime) {}
    engine::Lifetime& GetLifetime() { return *lifetime_; }

    engine::Task<> LevelStartFlow();
    engine::Task<> LevelEndFlow();
    engine::Task<> AfterVictory();
    engine::Task<> LevelLoseFlow();
    engine::Task<> LevelQuitFlow();

private:
    engine::Lifetime* lifetime_;
};

}  // namespace kinloom
