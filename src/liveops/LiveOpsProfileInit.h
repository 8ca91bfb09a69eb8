#pragma once
#include <functional>
#include <optional>

#include "engine/Lifetime.h"
#include "game/ProgressionMode.h"

namespace kinloom {

class LiveOpsService;

// Pushes the game's facts into the live-ops player profile once the profile and the configuration objects are
// ready, and again each time either reports ready: the payment flags (only when one differs from the
// profile), the purchase counters, the experiment values, the level, the first-login time of a new player
// and, once per installation, the move of a legacy temporary no-ads period into the no-ads service. Each
// generation hands it its own sources of the game state.
class LiveOpsProfileInit {
public:
    struct Sources {
        // Each answers none while the game cannot tell (its manager is not there).
        std::function<std::optional<bool>()> isAllSkinsUnlocked;
        // Unlock-all-stories bought, or else every story unlocked.
        std::function<std::optional<bool>()> isAllStoriesUnlocked;
        std::function<std::optional<bool>()> isNoAdsPurchased;
        std::function<std::optional<int>()> levelNumber;
        // The newer generation settles its own mode from the remote one and answers it; the old one has none.
        std::function<std::optional<ProgressionMode>()> settleProgressionMode;
    };

    LiveOpsProfileInit();
    explicit LiveOpsProfileInit(Sources sources);
    LiveOpsProfileInit(const LiveOpsProfileInit&) = delete;
    LiveOpsProfileInit& operator=(const LiveOpsProfileInit&) = delete;
    engine::Lifetime& GetLifetime() { return _lifetime; }

    // Runs the step now and on every later ready event of the live-ops service (once; again while the
    // service is not there yet).
    void Start();
    // The step itself; it does nothing until the profile and the configuration objects are ready.
    void RunProfileStep();

    // Recompute a fact from the sources, or take the caller's value, and write it when it differs.
    void UpdateIsAllSkinsUnlocked();
    void UpdateIsAllStoriesUnlocked();
    void UpdateIsNoAdsPurchased();
    void UpdateIsNoAdsPurchased(bool value) { Update(Fact::NoAds, value); }
    void UpdateIsAllStoriesUnlocked(bool value) { Update(Fact::Stories, value); }
    void UpdateIsAllSkinsUnlocked(bool value) { Update(Fact::Skins, value); }
    void SetProgressionMode(ProgressionMode mode);

    // The last value of each fact the game gave (written once the profile is ready).
    std::optional<bool> IsNoAdsPurchased() const { return _isNoAdsPurchased; }
    std::optional<bool> IsAllStoriesUnlocked() const { return _isAllStoriesUnlocked; }
    std::optional<bool> IsAllSkinsUnlocked() const { return _isAllSkinsUnlocked; }
    // Profile fields written so far (a value the profile holds already writes nothing).
    int Writes() const { return _writes; }

    // Unix seconds a stored time may hold: from 1970 to the end of year 9999.
    static constexpr int64_t kLastUnixSecond = 253'402'300'799;

private:
    enum class Fact { Skins, Stories, NoAds };
    std::optional<bool>& Known(Fact fact);
    const std::function<std::optional<bool>()>& Source(Fact fact) const;
    // From the source, else the last value given.
    void Recompute(Fact fact);
    void Update(Fact fact, bool value);
    void Write(Fact fact, bool value);
    void MigrateNoAds();
    void RecordFirstLogin();
    static bool ProfileReady();

    Sources _sources;
    std::optional<bool> _isNoAdsPurchased, _isAllStoriesUnlocked, _isAllSkinsUnlocked;
    int _writes = 0;
    bool _attached = false;
    bool _migrationWaits = false;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
