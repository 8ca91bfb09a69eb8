#include "scene_gameplay/LevelSceneFlowHandler.h"

namespace kinloom {

engine::Task<> LevelSceneFlowHandler::LevelStartFlow() { co_return; }

engine::Task<> LevelSceneFlowHandler::LevelEndFlow() { co_return; }

engine::Task<> LevelSceneFlowHandler::AfterVictory() { co_return; }

engine::Task<> LevelSceneFlowHandler::LevelLoseFlow() { co_return; }

engine::Task<> LevelSceneFlowHandler::LevelQuitFlow() { co_return; }

}  // namespace kinloom
