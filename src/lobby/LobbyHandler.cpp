/*
 * Gives the lobby's handlers their common construction and the flow that shows the reward window.
 * ShowRewardWindow obtains the window, fills it, plays its entrance and returns it with a request
 * that the caller can wait on.
 */
#include "lobby/LobbyHandler.h"

#include "app/GenericPopupRequest.h"
#include "engine/SceneObject.h"
#include "engine/di/LifetimeScope.h"
#include "engine/tween/TweenAwait.h"
#include "features/challenges/GenericRewardWindow.h"
#include "lobby/UIRoot.h"

namespace kinloom {

LobbyHandler::LobbyHandler(UIRoot* uiRoot, engine::MessageBus& bus) : uiRoot(uiRoot), bus(&bus) {}

UIRoot* LobbyHandler::UIRootOf(engine::di::LifetimeScope& scope) { return scope.TryResolve<UIRoot>(); }

engine::MessageBus& LobbyHandler::BusOf(engine::di::LifetimeScope& scope) { return scope.Resolve<engine::MessageBus>(); }

engine::Task<std::optional<LobbyHandler::ShownReward>> LobbyHandler::ShowRewardWindow(std::vector<SimpleGameItem> rewards,
                                                                                      std::string tag, std::string missing) {
    AddressableUI<GenericRewardWindow>* handle = uiRoot ? uiRoot->GenericReward() : nullptr;
    engine::Ref<GenericRewardWindow> window = co_await WindowOf(handle, tag, missing);
    // WindowOf has already logged the reason, so the caller only gets the empty result.
    if (!window) co_return std::nullopt;
    window->GetSceneObject().SetActive(true);
    co_await window->SetupView(rewards);
    std::shared_ptr<GenericPopupRequest> request = GenericPopupRequest::Request();
    // The callback holds its own share of the request, which therefore outlives this coroutine
    // even if the caller drops the result.
    engine::tween::Sequence show = window->AnimateShow([request] { request->OnFinished(); });
    co_await show;
    ShownReward shown{window, request};
    co_return shown;
}

}  // namespace kinloom
