#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Lifetime.h"
#include "sdk/core/SdkSettings.h"

namespace engine {
class Engine;
}

namespace sdk::review {

enum class ReviewErrorCode { NoError, StoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow, NoFlowRequested };
const char* ErrorName(ReviewErrorCode code);
std::optional<ReviewErrorCode> ErrorFromName(std::string_view name);

struct ReviewInfo {
    uint64_t id = 0;
};

// The platform's in-app review client. sdk.json "review": "request" and "launch" behaviours; a failing one
// answers with its scripted error name, or ErrorRequestingFlow / ErrorLaunchingFlow. Each request answers
// exactly once in a later frame while its owner lives, and is logged.
class ReviewManager {
public:
    static constexpr const char* kSection = "review";
    using RequestDone = std::function<void(std::optional<ReviewInfo> info, ReviewErrorCode error)>;
    using LaunchDone = std::function<void(ReviewErrorCode error)>;

    template <class O>
    void RequestReviewFlow(O& owner, RequestDone done) {
        RequestReviewFlow(engine::LifetimeOf(owner).GetWeak(), std::move(done));
    }
    template <class O>
    void LaunchReviewFlow(O& owner, ReviewInfo info, LaunchDone done) {
        LaunchReviewFlow(engine::LifetimeOf(owner).GetWeak(), info, std::move(done));
    }
    void RequestReviewFlow(engine::Lifetime::Weak owner, RequestDone done);
    void LaunchReviewFlow(engine::Lifetime::Weak owner, ReviewInfo info, LaunchDone done);

    // How many flows were launched successfully in this run.
    int Launched() const { return launched_; }

private:
    friend class StoreReview;
    ReviewManager();
    Behaviour request_;
    Behaviour launch_;
    uint64_t nextInfo_ = 1;
    uint64_t lastInfo_ = 0;
    int launched_ = 0;
};

// Makes review clients (an engine module; the clients live as long as the engine).
class StoreReview {
public:
    explicit StoreReview(engine::Engine& engine);
    ~StoreReview();
    static StoreReview& Current();
    ReviewManager& CreateClient();

private:
    std::unique_ptr<ReviewManager> client_;
};

}  // namespace sdk::review
