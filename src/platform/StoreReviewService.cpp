/*
 * Requests a review flow from the platform and launches it in a second asynchronous step.
 * RunReviewFlow is static and takes its client and owner, so it needs no instance of this service.
 */
#include "platform/StoreReviewService.h"

#include "engine/Log.h"
#include "sdk/review/StoreReview.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "StoreReview";
}

void StoreReviewService::Initialize() {
    // The client is made once and kept; before that, ShowStoreReview only logs an error.
    if (!client) client = &sdk::review::StoreReview::Current().CreateClient();
}

void StoreReviewService::ShowStoreReview() { RunReviewFlow(client, lifetime_); }

void StoreReviewService::RunReviewFlow(sdk::review::ReviewManager* client, engine::Lifetime& owner) {
    using sdk::review::ReviewErrorCode;
    if (!client) {
        engine::Log::Error(kTag, "A store review was asked without a review client; nothing shown");
        return;
    }
    // The answer may come after the owner has ended, so the launch gets a weak handle.
    client->RequestReviewFlow(owner, [client, weak = owner.GetWeak()](std::optional<sdk::review::ReviewInfo> info, ReviewErrorCode error) {
        // Both are tested because info is dereferenced below, whatever the error code says.
        if (!info || error != ReviewErrorCode::NoError) {
            engine::Log::Error(kTag, sdk::review::ErrorName(error));
            return;
        }
        client->LaunchReviewFlow(weak, *info, [](ReviewErrorCode launched) {
            if (launched != ReviewErrorCode::NoError) engine::Log::Error(kTag, sdk::review::ErrorName(launched));
        });
    });
}

}  // namespace kinloom
