#pragma once
#include <utility>

#include "engine/task/Awaitables.h"
#include "engine/task/CancelToken.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// `co_await tween;` resumes inside the tween step in which it completes, or inside the call that kills it,
// without an exception either way. Awaiting with a token: cancelling it kills the tween and the await throws
// OperationCanceled at the next task phase.
template <class Self>
CallbackAwaiter<void> Await(const TweenHandle<Self>& t, CancelToken token = {}) {
    Tween handle(t.Node());
    return AwaitCompletion<void>([handle](Completer<void> done) mutable { handle.OnFinished([done](bool) { done(); }); },
                                 [handle]() mutable { handle.Kill(); }, std::move(token));
}

template <class Self>
CallbackAwaiter<void> operator co_await(const TweenHandle<Self>& t) {
    return Await(t);
}

}  // namespace engine::tween
