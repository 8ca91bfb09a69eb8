#include "platform/NotifManager.h"

#include "engine/Log.h"
#include "sdk/notifications/LocalNotifications.h"

namespace kinloom {

void NotifManager::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    engine::Log::Info("Notif", "Initialize");
    // The schedules themselves are the notifications' own; starting asks the device once.
    sdk::notifications::LocalNotifications::Current().RequestPermission();
}

void NotifManager::CheckToCancelAndRescheduleLocalNotif() { engine::Log::Info("Notif", "Reschedule asked; no schedules kept yet"); }

}  // namespace kinloom
