#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Callback.h"
#include "engine/Json.h"
#include "engine/Lifetime.h"
#include "platform/AdShowCount.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/analytics/Product.h"

namespace kinloom {

class AnalyticFrontEnd;

// The rewarded advertisements of the old generation: the placement of the last request, the show count
// shared by both generations, and callback lists for the SDK's rewarded events.
class RVAdManager {
public:
    static constexpr const char* kShowCountKey = "RVAdManager_ShowCount";

    RVAdManager() = default;
    virtual ~RVAdManager();
    engine::Lifetime& GetLifetime() { return _lifetime; }

    // Loads the show count. Once.
    virtual void Initialize();
    // The base keeps the placement, raises the start callback and answers true.
    virtual bool Show(const std::string& placement, std::function<void()> rewardCallback,
                      std::function<void()> hiddenCallback = {}, const std::optional<sdk::analytics::Reward>& reward = {},
                      const engine::Json& additionalData = {});
    virtual bool IsReady() const { return false; }

    bool IsInitialized() const { return _isInitialized; }
    const std::string& Name() const { return _name; }
    const std::string& CurrentPlacement() const { return _currentPlacement; }
    int ShowCount() const { return _showCount.Get(); }
    int UpdateWatchIntCounter(int value) { return _showCount.Add(value); }
    int SetWatchIntCounter(int value) { return _showCount.Set(value); }

    engine::Callback<RVAdManager*, const sdk::ads::AdInfo&> GlobalLoadCallback;
    engine::Callback<RVAdManager*> GlobalLoadFailCallback;
    engine::Callback<RVAdManager*> GlobalStartCallback;
    engine::Callback<RVAdManager*, const sdk::ads::AdInfo&> GlobalShowCallback;
    engine::Callback<RVAdManager*, const sdk::ads::AdInfo&> GlobalShowFailCallback;
    engine::Callback<RVAdManager*, const sdk::ads::AdInfo&> GlobalEndCallback;
    engine::Callback<RVAdManager*, const sdk::ads::AdInfo&> GlobalClickCallback;

    // The front end that hears the revenue of every advertisement shown (the game core sets it).
    AnalyticFrontEnd* _analyticManager = nullptr;

protected:
    std::string _currentPlacement;
    AdShowCount _showCount{kShowCountKey};

private:
    std::string _name = "RVAdManager";
    bool _isInitialized = false;
    engine::Lifetime _lifetime;
};

}  // namespace kinloom
