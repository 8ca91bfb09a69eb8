#pragma once
#include <functional>

#include "engine/task/Task.h"
#include "gameplay/WinResultData.h"

namespace kinloom {

class LevelSceneFlowHandler;
class UIRoot;

// The victory of both play loops of the gameplay scene, regular and couple.
struct VictoryFlow {
    // The victory window is made, the level-end flow runs, the window shows `data`, the after-victory flow runs,
    // then the window's buttons come. Without `flow` its steps are skipped; after every wait the flow stops once
    // `sceneGone` says the scene went meanwhile. Owned by `owner`.
    static engine::Task<> Show(engine::TaskOwner owner, UIRoot* uiRoot, LevelSceneFlowHandler* flow, WinResultData data,
                               std::function<bool()> sceneGone);
};

}  // namespace kinloom
