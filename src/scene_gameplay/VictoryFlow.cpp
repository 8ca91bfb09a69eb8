/*
 * Plays the ending of a won level as one coroutine, each step waiting for the one before.
 */
#include "scene_gameplay/VictoryFlow.h"

#include <utility>

#include "engine/tween/TweenAwait.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/LevelSceneFlowHandler.h"
#include "scene_gameplay/VictoryWindow.h"

namespace kinloom {

engine::Task<> VictoryFlow::Show(engine::TaskOwner, UIRoot* uiRoot, LevelSceneFlowHandler* flow, WinResultData data,
                                 std::function<bool()> sceneGone) {
    auto* handle = uiRoot ? uiRoot->Victory() : nullptr;
    // Ends everything here, the level-end flow included.
    if (!handle) co_return;
    engine::Ref<VictoryWindow> window = co_await handle->GetAsync();
    if (sceneGone()) co_return;
    // Runs even if no window came; that is tested only afterwards.
    if (flow) co_await flow->LevelEndFlow();
    if (!window || sceneGone()) co_return;
    co_await window->AnimateShow(std::move(data));
    if (sceneGone()) co_return;
    if (flow) co_await flow->AfterVictory();
    // The window is tested again, as it may have gone during the wait.
    if (!window || sceneGone()) co_return;
    engine::tween::Tween buttons = window->AnimateShowButton();
    co_await buttons;
}

}  // namespace kinloom
