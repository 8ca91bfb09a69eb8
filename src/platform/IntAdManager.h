#pragma once
#include <functional>
#include <string>

#include "engine/Callback.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Lifetime.h"
#include "game/GameplayMode.h"
#include "platform/AdShowCount.h"
#include "sdk/ads/AdTypes.h"

namespace kinloom {

class AnalyticFrontEnd;

// One interstitial advertisement manager of the old generation (the game core holds three: plain, waterfall
// control group and waterfall group, and asks the active one). It keeps the cooldown clock, the first-login
// start gate, the show count shared by both generations and the placement of the last request, and raises
// its callback lists for the SDK events of its own units.
class IntAdManager {
public:
    static constexpr const char* kShowCountKey = "IntAdManager_ShowCount";
    static constexpr const char* kFirstLoginTimeKey = "first_login_time";

    explicit IntAdManager(std::string name = "IntAdManager");
    virtual ~IntAdManager();
    engine::Lifetime& GetLifetime() { return _lifetime; }

    // Loads the show count (the concrete managers also listen to the SDK's events). Once.
    virtual void Initialize();
    // Counts the interstitial in the level's statistics, raises the start callback and keeps the placement.
    // `hiddenCallback` comes exactly once: when the advertisement has closed or failed to show, or at once
    // when none is shown (the base shows none).
    virtual bool Show(const std::string& placement, std::function<void()> hiddenCallback = {},
                      const engine::Json& additionalData = {});
    virtual bool IsReady() const { return false; }
    // Fewer seconds than the interval have passed since the last play (device clock).
    virtual bool IsCooldown() const;
    // The player's first login is less than the economy's interstitial start hours ago.
    virtual bool IsStartCooldown() const;
    void RecordPlay();
    // The rule both generations apply after a level: never under no-ads; other modes than Default pass at once
    // under the remote IntCDDefaultsOnly and otherwise test `currentLevel` in place of `completeLevelNumber`;
    // then no cooldown of `clocks` (none: never), `ready`, and at least `unlockLevel`.
    static bool IsShowableAfterLevel(const IntAdManager* clocks, bool ready, GameplayMode mode, int completeLevelNumber,
                                     int currentLevel, bool noAds, int unlockLevel);
    // The interval minus the seconds since the last play: negative once over.
    float CooldownTime() const;

    bool IsInitialized() const { return _isInitialized; }
    const std::string& Name() const { return _name; }
    const std::string& CurrentPlacement() const { return _currentPlacement; }
    float CooldownInterval() const { return _cooldownInterval; }
    void SetCooldownInterval(float value) { _cooldownInterval = value; }
    int ShowCount() const { return _showCount.Get(); }
    const engine::DateTime& LastPlayTime() const { return _lastPlayTime; }
    int UpdateWatchIntCounter(int value) { return _showCount.Add(value); }
    int SetWatchIntCounter(int value) { return _showCount.Set(value); }

    engine::Callback<IntAdManager*, const sdk::ads::AdInfo&> GlobalLoadCallback;
    engine::Callback<IntAdManager*> GlobalLoadFailCallback;
    engine::Callback<IntAdManager*> GlobalStartCallback;
    engine::Callback<IntAdManager*, const sdk::ads::AdInfo&> GlobalShowCallback;
    engine::Callback<IntAdManager*, const sdk::ads::AdInfo&> GlobalShowFailCallback;
    engine::Callback<IntAdManager*, const sdk::ads::AdInfo&> GlobalEndCallback;
    engine::Callback<IntAdManager*, const sdk::ads::AdInfo&> GlobalClickCallback;

    float _cooldownInterval = 45;
    // The front end that hears the revenue of every advertisement shown (the game core sets it).
    AnalyticFrontEnd* _analyticManager = nullptr;

protected:
    // The mediation SDK's interstitial events, each only for units `IsOwnUnit` accepts.
    void ListenToSdk();
    virtual bool IsOwnUnit(const std::string&) const { return false; }
    // The display, close, click and revenue events this manager takes as its own: those of its units.
    virtual bool IsOwnShow(const std::string& unitId) const { return IsOwnUnit(unitId); }
    virtual void OnSdkLoadFailed(const std::string& unitId);
    // Asks the publisher's ad layer; the continuation runs exactly once.
    bool ShowThroughLayer(const std::string& placement, std::function<void()> hiddenCallback,
                          const engine::Json& additionalData);

    std::string _currentPlacement;
    AdShowCount _showCount{kShowCountKey};
    engine::DateTime _lastPlayTime = engine::DateTime::FromUnixSeconds(0).WithKind(engine::DateTimeKind::Local);

private:
    std::string _name;
    bool _isInitialized = false;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
