#include "platform/StoreReviewService.h"

#include "engine/Log.h"
#include "sdk/review/StoreReview.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "StoreReview";
}

void StoreReviewService::Initialize() {
    if (!client) client = &sdk::review::StoreReview::Current().CreateClient();
}

void StoreReviewService::ShowStoreReview() {
    Initialize();
    using sdk::review::ReviewErrorCode;
    client->RequestReviewFlow(lifetime_, [this](std::optional<sdk::review::ReviewInfo> info, ReviewErrorCode error) {
        if (!info || error != ReviewErrorCode::NoError) {
            engine::Log::Warning(kTag, std::string("The review flow was not granted: ") + sdk::review::ErrorName(error));
            return;
        }
        client->LaunchReviewFlow(lifetime_, *info, [](ReviewErrorCode launched) {
            if (launched != ReviewErrorCode::NoError)
                engine::Log::Warning(kTag, std::string("The review flow did not launch: ") + sdk::review::ErrorName(launched));
        });
    });
}

}  // namespace kinloom
