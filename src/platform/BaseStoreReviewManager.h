#pragma once
#include "engine/Lifetime.h"

namespace sdk::review {
class ReviewManager;
}

namespace kinloom {

// The store-review prompt of the old generation, a part of the game root.
class BaseStoreReviewManager {
public:
    virtual ~BaseStoreReviewManager() = default;
    engine::Lifetime& GetLifetime() { return _lifetime; }

    // When the root starts its tools: Initialize unless switched off.
    void Start() {
        if (_initializeOnStart) Initialize();
    }
    virtual void Initialize() {}
    // Asks the platform's prompt; nothing waits for it.
    virtual void ShowStoreReview() = 0;

    // The old loops' win step: asks when the root's gate lets the level number through.
    static void ShowOnWin(int levelNumber);

    bool _initializeOnStart = true;

private:
    engine::Lifetime _lifetime;

protected:
    engine::EndsLifetimeFirst _endsLifetime{_lifetime};
};

class DefStoreReviewManager : public BaseStoreReviewManager {
public:
    void Initialize() override;
    void ShowStoreReview() override;

private:
    sdk::review::ReviewManager* _reviewManager = nullptr;
};

class DummyStoreReviewManager : public BaseStoreReviewManager {
public:
    void ShowStoreReview() override {}
};

}  // namespace kinloom
