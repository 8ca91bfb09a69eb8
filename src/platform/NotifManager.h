#pragma once
#include <memory>

#include "engine/Lifetime.h"

namespace kinloom {

class LocalNotifManager;

// The old generation's notifications: the local reminders, started once per run (from the boot that reaches
// _bootStartCount, or when the old menu opens at _completeLevelNumber), and the push messages.
class NotifManager {
public:
    // With the phone controller, the pools of the resources and the calendar and Christmas schedulers.
    NotifManager();
    // With a local manager of the caller's.
    explicit NotifManager(std::unique_ptr<LocalNotifManager> localNotifManager);
    ~NotifManager();
    engine::Lifetime& GetLifetime() { return _lifetime; }

    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    int BootStartCount() const { return _bootStartCount; }
    int CompleteLevelNumber() const { return _completeLevelNumber; }
    // After a claim changes what the player waits for; only once the controller is up.
    void CheckToCancelAndRescheduleLocalNotif();
    void CancelAndRescheduleLocalNotif();
    LocalNotifManager& LocalNotif() { return *_localNotifManager; }

    bool _isInitialized = false;
    int _bootStartCount = 2;
    int _completeLevelNumber = 3;

private:
    void SubscribePush();

    std::unique_ptr<LocalNotifManager> _localNotifManager;
    engine::Lifetime _lifetime;
    engine::EndsLifetimeFirst _endsLifetime{_lifetime};
};

}  // namespace kinloom
