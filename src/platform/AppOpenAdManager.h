#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Callback.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Lifetime.h"
#include "sdk/ads/AdTypes.h"

namespace kinloom {

class AnalyticFrontEnd;

// The app-open advertisements of the old generation, shown when the player comes back to the game. The
// cooldown is kept per key (the game core asks for "app_open_resume"); nothing is persisted.
class AppOpenAdManager {
public:
    AppOpenAdManager() = default;
    virtual ~AppOpenAdManager();
    engine::Lifetime& GetLifetime() { return _lifetime; }

    virtual void Initialize() { _isInitialized = true; }
    // The base raises the start callback, keeps the placement and answers true.
    virtual bool Show(const std::string& placement, std::function<void()> hiddenCallback = {},
                      const engine::Json& additionalData = {});
    virtual bool IsReady() const { return false; }
    // Fewer seconds than the interval since the last play of `placement` (device clock).
    virtual bool IsCooldown(const std::string& placement) const;
    // 1970-01-01 00:00 for a key never played.
    engine::DateTime GetLastPlay(const std::string& key) const;
    void RecordPlay(const std::string& key);

    bool IsInitialized() const { return _isInitialized; }
    const std::string& Name() const { return _name; }
    float CooldownInterval() const { return _cooldownInterval; }
    void SetCooldownInterval(float value) { _cooldownInterval = value; }
    const std::string& CurrentPlacement() const { return _currentPlacement; }
    // How many of its ads were reported on screen in this run.
    int DisplayCount() const { return _displayCount; }

    engine::Callback<AppOpenAdManager*, const sdk::ads::AdInfo&> GlobalLoadCallback;
    engine::Callback<AppOpenAdManager*> GlobalLoadFailCallback;
    engine::Callback<AppOpenAdManager*> GlobalStartCallback;
    engine::Callback<AppOpenAdManager*, const sdk::ads::AdInfo&> GlobalShowCallback;
    engine::Callback<AppOpenAdManager*, const sdk::ads::AdInfo&> GlobalShowFailCallback;
    engine::Callback<AppOpenAdManager*, const sdk::ads::AdInfo&> GlobalEndCallback;
    engine::Callback<AppOpenAdManager*, const sdk::ads::AdInfo&> GlobalClickCallback;

    float _cooldownInterval = 90;
    // The front end that hears the revenue of every advertisement shown (the game core sets it).
    AnalyticFrontEnd* _analyticManager = nullptr;

protected:
    std::string _currentPlacement;
    int _displayCount = 0;

private:
    std::string _name = "AppOpenAdManager";
    std::map<std::string, engine::DateTime> _lastPlay;
    bool _isInitialized = false;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
