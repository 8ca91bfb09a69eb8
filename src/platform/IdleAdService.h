#pragma once
#include <set>
#include <string>

namespace kinloom {

// The idle interstitial of the old generation, as far as the game core drives it: started once, paused and
// resumed by named sources, and told whether a level scene is entered.
class IdleAdService {
public:
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }
    // A pause per source: the idle check runs again once no source holds it.
    void SetPause(bool state, const std::string& from);
    bool IsPaused() const { return !_pausedBy.empty(); }
    bool IsPausedBy(const std::string& from) const { return _pausedBy.count(from) > 0; }

    // Set by the play loops and the game core when a level scene is entered (false for the menus).
    static bool InLevel();
    static void SetInLevel(bool inLevel);

private:
    bool _isInitialized = false;
    std::set<std::string> _pausedBy;
};

}  // namespace kinloom
