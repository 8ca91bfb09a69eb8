#pragma once

namespace kinloom {

// The collected challenge stars, cached when the game core starts.
class GameChallengeStarManager {
public:
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};

}  // namespace kinloom
