#pragma once
#include <string>

#include "engine/Callback.h"

namespace kinloom {

// One interstitial advertisement manager of the old generation (the game core holds three: plain, waterfall
// control group and waterfall group). Its callback lists are raised for every interstitial it shows.
class IntAdManager {
public:
    explicit IntAdManager(std::string name = "IntAdManager") : _name(std::move(name)) {}
    virtual ~IntAdManager() = default;

    virtual void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }
    const std::string& Name() const { return _name; }
    const std::string& CurrentPlacement() const { return _currentPlacement; }

    engine::Callback<IntAdManager*> GlobalLoadCallback;
    engine::Callback<IntAdManager*> GlobalLoadFailCallback;
    engine::Callback<IntAdManager*> GlobalStartCallback;
    engine::Callback<IntAdManager*> GlobalShowCallback;
    engine::Callback<IntAdManager*> GlobalShowFailCallback;
    engine::Callback<IntAdManager*> GlobalEndCallback;
    engine::Callback<IntAdManager*> GlobalClickCallback;

    int _showCount = 0;
    float _cooldownInterval = 45;

protected:
    std::string _currentPlacement;

private:
    std::string _name;
    bool _isInitialized = false;
};

}  // namespace kinloom
