#pragma once

namespace kinloom {

// The store-review prompt of the old generation.
class BaseStoreReviewManager {
public:
    virtual ~BaseStoreReviewManager() = default;
    virtual void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};

}  // namespace kinloom
