#pragma once
#include "engine/Lifetime.h"

namespace sdk::review {
class ReviewManager;
}

namespace kinloom {

// The in-app review prompt of the newer generation: asked after each win of main level 5.
class StoreReviewService {
public:
    static constexpr int kReviewLevelNumber = 5;

    StoreReviewService() = default;
    StoreReviewService(const StoreReviewService&) = delete;
    StoreReviewService& operator=(const StoreReviewService&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // Makes the platform's review client.
    void Initialize();
    static bool IsStoreReviewShowable(int levelNumber) { return levelNumber == kReviewLevelNumber; }
    // Requests the platform's flow and launches it when granted; nothing waits for it.
    void ShowStoreReview();
    // The flow both generations run: request, then launch; each error logged by its code's name.
    static void RunReviewFlow(sdk::review::ReviewManager* client, engine::Lifetime& owner);

private:
    sdk::review::ReviewManager* client = nullptr;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
