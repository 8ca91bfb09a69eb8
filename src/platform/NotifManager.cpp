/*
 * Starts the local reminders and listens for push messages, once per run. Initialize connects the
 * local manager's ready signal to a full reschedule, starts it, and subscribes to push messages as
 * soon as the publisher core is up. The two reschedule methods let the game renew the reminders
 * later.
 */
#include "platform/NotifManager.h"

#include "engine/Log.h"
#include "platform/LocalNotifManager.h"
#include "sdk/core/PlatformSettings.h"
#include "sdk/notifications/PushMessaging.h"
#include "sdk/publisher/PublisherCore.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Notif";
}

// Delegates to the other constructor first, so _localNotifManager exists before the controllers,
// pools and schedulers are put into it.
NotifManager::NotifManager() : NotifManager(std::make_unique<LocalNotifManager>()) {
    auto& settings = sdk::PlatformSettings::Current();
    _localNotifManager->_androidController = std::make_unique<AndroidLocalNotifController>(
        settings.Get("notifications", "SmallIconId"), settings.Get("notifications", "LargeIconId"));
    _localNotifManager->_editorController = std::make_unique<EditorLocalNotifController>();
    _localNotifManager->_iosController = std::make_unique<iOSLocalNotifController>();
    _localNotifManager->_notifPools = LocalNotifPool::LoadResource();
    _localNotifManager->_extraSchedulers.push_back(std::make_unique<CNYLocalNotifScheduler>());
    _localNotifManager->_extraSchedulers.push_back(std::make_unique<XmasLocalNotifScheduler>());
}

NotifManager::NotifManager(std::unique_ptr<LocalNotifManager> localNotifManager) : _localNotifManager(std::move(localNotifManager)) {}

// Defined here because the header only forward-declares LocalNotifManager, and unique_ptr needs
// the complete type to delete it.
NotifManager::~NotifManager() = default;

void NotifManager::Initialize() {
    if (_isInitialized) return;
    LocalNotifManager& local = *_localNotifManager;
    // Added before Initialize, so the signal is caught even if the controller is ready within that
    // call.
    local.InitializedCallback.Add(_lifetime, [&local] { local.CancelAndReschedule(); });
    local.Initialize();
    auto& core = sdk::PublisherCore::Current();
    // The core may have come up earlier, and waiting for a signal already given would leave push
    // unsubscribed; hence the two ways in.
    if (core.IsInitialized()) SubscribePush();
    else core.OnInitialized.Add(_lifetime, [this] { SubscribePush(); });
    _isInitialized = true;
}

void NotifManager::SubscribePush() {
    auto& push = sdk::notifications::PushMessaging::Current();
    // The token identifies the device: it is neither kept nor logged.
    push.OnTokenReceived.Add(_lifetime, [](const std::string&) {});
    push.OnMessageReceived.Add(_lifetime, [](const sdk::notifications::PushMessage& message) {
        engine::Log::Info(kTag, "Received a new message from: " + message.from);
    });
}

void NotifManager::CheckToCancelAndRescheduleLocalNotif() {
    // Does nothing before the controller is ready, as the ready signal triggers a reschedule of
    // its own; CancelAndRescheduleLocalNotif skips this check.
    if (_localNotifManager->IsInitialized()) _localNotifManager->CancelAndReschedule();
}

void NotifManager::CancelAndRescheduleLocalNotif() { _localNotifManager->CancelAndReschedule(); }

}  // namespace kinloom
