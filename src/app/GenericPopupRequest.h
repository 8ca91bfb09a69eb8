#pragma once
#include <memory>

#include "engine/task/Awaitables.h"

namespace kinloom {

// A one-shot token with which a flow shows a popup and waits until it is closed: hand OnFinished to the popup as
// its close callback, then await WhenFinished.
//
//   auto request = GenericPopupRequest::Request();
//   window.Show([request] { request->OnFinished(); });
//   co_await request->WhenFinished();
//
// The wait is a wait of the awaiting flow, so it ends with that flow's owner (a handler of a scene's scope ends
// with the scene): a popup that is never closed never resumes a flow whose scene has gone.
class GenericPopupRequest : public std::enable_shared_from_this<GenericPopupRequest> {
public:
    static std::shared_ptr<GenericPopupRequest> Request();

    void OnFinished() { Finished = true; }
    // Completes once Finished is set, checked at the call and then once per frame. The request lives as long as
    // the wait. With a token, cancelling it ends the wait with OperationCanceled (else the flow's own token).
    engine::ConditionAwaiter WhenFinished(engine::CancelToken token = {});

    bool Finished = false;

private:
    GenericPopupRequest() = default;
};

}  // namespace kinloom
