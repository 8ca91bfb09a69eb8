#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"

namespace kinloom {

class QuickBreakService;

// The idle quick break of the old generation: a player who has not touched the screen for the configured
// seconds sees the quick-break window, then an interstitial. Paused and resumed by named sources, and told
// whether a level scene is entered.
class IdleAdService {
public:
    engine::Lifetime& GetLifetime() { return _lifetime; }
    ~IdleAdService() { _lifetime.End(); }

    // Starts the idle check once the quick-break record asks for one; a later call tries again otherwise.
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    // Ends the idle check for the rest of the run and lets go of the game manager's events.
    void Dispose();
    // A pause per source: the idle check runs again once no source holds it. A pause holds at once, a resume
    // one frame later; the last request of a source wins. Callers do not wait for it.
    engine::Task<> SetPause(bool state, std::string from);
    bool IsPaused() const { return !_pausedBy.empty(); }
    bool IsPausedBy(const std::string& from) const { return _pausedBy.count(from) > 0; }
    // Seconds left before the idle quick break.
    double TimeUntilIdle() const;
    bool IsChecking() const { return _isChecking; }
    int IdleTime() const { return idle_time; }

    // The run's detector: the game manager's in the old generation; the newer one only pauses and resumes
    // one that never starts.
    static IdleAdService& Current();
    // The run's detector if there is one; never makes one (for owners that end).
    static IdleAdService* Find();
    // Lets go of a source's pause at once, for an owner that ends and has no frame left to wait for.
    void ResumeNow(const std::string& from);

    // Set by the play loops and the game core when a level scene is entered (false for the menus).
    static bool InLevel();
    static void SetInLevel(bool inLevel);

    // Waiting for the first input after the start.
    bool WaitForKey = false;
    // The quick breaks' rules and window; the game core's until replaced.
    QuickBreakService* quickBreakService = nullptr;

private:
    // Pauses while the app is in the background, an advertisement shows or a purchase runs.
    void SubscribeToPauses();
    void ApplyPause(bool state, const std::string& from);
    engine::Task<> IdleCheck(engine::CancelToken token);
    engine::Task<> RunIdleQuickBreak(engine::CancelToken token);
    QuickBreakService* Service() const;
    static bool NoAds();
    static bool InterstitialStartCooldown();
    static bool AnyInput();
    double Now() const;

    engine::Lifetime _lifetime;
    engine::CancelSource _cts;
    engine::DisposeBag _pauseSubscriptions;
    std::set<std::string> _pausedBy;
    // Per source, the number of its latest request: a resume still waiting for its frame yields to a later one.
    std::map<std::string, uint64_t> _pauseRequests;
    int idle_time = -1;
    bool idleInLevel = false;
    double lastActionTime = 0;
    bool _isInitialized = false;
    bool _isChecking = false;
};

}  // namespace kinloom
