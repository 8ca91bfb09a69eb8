#pragma once
#include <utility>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/task/Awaitables.h"

// Awaitable forms of the core's asynchronous loads:
//   co_await engine::Await(SceneManager::Current().LoadSceneAsync("Lobby", LoadSceneMode::Additive));
//   auto handle = co_await engine::Await(assets.LoadAsync<Sprite>("coin"));  // Status(): found, not found, failed

namespace engine {

namespace detail {
// The load's callback lists want an owner: the engine's, since the completer is inert once the task is gone.
template <class Op, class Done>
void WhenLoadCompletes(Op& op, Done done) {
    if (!op.IsValid()) {
        done();
        return;
    }
    op.OnCompleted(Engine::Current().GetLifetime(), std::move(done));
}
}  // namespace detail

// Completes when the scene operation does (the task phase after the scene is built or unloaded); at once for an
// invalid or finished operation. Cancelling the await leaves the load running.
inline CallbackAwaiter<void> Await(SceneOperation operation, CancelToken token = {}) {
    return AwaitCompletion<void>(
        [operation](Completer<void> done) mutable { detail::WhenLoadCompletes(operation, [done] { done(); }); }, {},
        std::move(token));
}

// Completes with the handle once the load has ended, whatever its status.
template <class T>
CallbackAwaiter<AssetHandle<T>> Await(AssetHandle<T> handle, CancelToken token = {}) {
    return AwaitCompletion<AssetHandle<T>>(
        [handle](Completer<AssetHandle<T>> done) mutable {
            detail::WhenLoadCompletes(handle, [done, handle] { done(handle); });
        },
        {}, std::move(token));
}

}  // namespace engine
