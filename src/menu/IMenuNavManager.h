#pragma once
#include "engine/Callback.h"

namespace kinloom {

// A tab manager of the old main menu. The initialised flag only ever goes to true, and the initialised
// callback comes in the same step. An implementation's HandleMenuActiveChanged does its own work first and
// then calls this one, which tells the listeners.
class IMenuNavManager {
public:
    virtual ~IMenuNavManager() = default;

    bool IsMenuNavManagerInitialized() const { return _isMenuNavManagerInitialized; }
    virtual void HandleMenuActiveChanged(bool activeStatus) { MenuActiveChangedCallback.Invoke(activeStatus); }

    engine::Callback<> MenuNavManagerInitializedCallback;
    engine::Callback<bool> MenuActiveChangedCallback;

protected:
    // Once: later calls do nothing.
    void SetMenuNavManagerInitialized() {
        if (_isMenuNavManagerInitialized) return;
        _isMenuNavManagerInitialized = true;
        MenuNavManagerInitializedCallback.Invoke();
    }

private:
    bool _isMenuNavManagerInitialized = false;
};

// A tab with a notification dot (challenge, stories, daily challenge).
class INotifMenuNavManager : public IMenuNavManager {
public:
    virtual bool HasNotif() const { return false; }
    engine::Callback<> HasNotifChangedCallback;
};

}  // namespace kinloom
