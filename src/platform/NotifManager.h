#pragma once

namespace kinloom {

// The old generation's local notifications: started once, from the boot that reaches _bootStartCount.
class NotifManager {
public:
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    // After a claim changes what the player waits for. Nothing is scheduled from here yet: logged only.
    void CheckToCancelAndRescheduleLocalNotif();

    bool _isInitialized = false;
    // The first boot on which notifications start.
    int _bootStartCount = 2;
};

}  // namespace kinloom
