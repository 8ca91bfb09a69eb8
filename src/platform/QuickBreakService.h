#pragma once

namespace kinloom {

// The quick-break advertisement of the old generation, as far as the game core starts it.
class QuickBreakService {
public:
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};

}  // namespace kinloom
