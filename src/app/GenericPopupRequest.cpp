/*
 * Makes popup tokens that are always shared-owned, as WhenFinished needs for shared_from_this;
 * make_shared cannot reach the private constructor.
 */
#include "app/GenericPopupRequest.h"

namespace kinloom {

std::shared_ptr<GenericPopupRequest> GenericPopupRequest::Request() {
    return std::shared_ptr<GenericPopupRequest>(new GenericPopupRequest());
}

engine::ConditionAwaiter GenericPopupRequest::WhenFinished(engine::CancelToken token) {
    return engine::WaitUntil([self = shared_from_this()] { return self->Finished; }, std::move(token));
}

}  // namespace kinloom
