#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "sdk/core/SdkSettings.h"

namespace engine {
class Engine;
}

namespace sdk::notifications {

enum class PermissionStatus { NotRequested, Pending, Granted, Denied };

struct Channel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    engine::DateTime fireTime;  // device local time
};

struct Entry {
    int id = 0;
    std::string channel;
    Notification notification;
};

// The device's local notifications, worked locally. sdk.json "notifications": "permission": behaviour (its
// delay, next frame by default; failing: denied). The scheduled and displayed notifications are kept in
// "<data>/notifications/scheduled.json", written atomically after each change; a fire time that passes
// (by the game clock) while the game runs moves its entry to the displayed ones. A save that would write
// what the file holds writes nothing.
class LocalNotifications {
public:
    static constexpr const char* kSection = "notifications";
    static constexpr const char* kFolder = "notifications";
    static constexpr const char* kFile = "scheduled.json";

    explicit LocalNotifications(engine::Engine& engine);
    ~LocalNotifications();
    static LocalNotifications& Current();

    // Asks once; Pending until the answer comes. A later call while answered changes nothing.
    void RequestPermission();
    PermissionStatus Permission() const;

    void RegisterChannel(const Channel& channel);
    const std::vector<Channel>& Channels() const;

    // Schedules on a registered channel and returns its id; 0 (logged) for an unknown channel.
    int SendNotification(const Notification& notification, const std::string& channelId);
    void CancelAllScheduled();
    void CancelAllDisplayed();
    const std::vector<Entry>& Scheduled() const;
    const std::vector<Entry>& Displayed() const;

    struct State;

    // While a hold lives, changes are kept in memory and written once when the last hold ends (a reschedule
    // cancels and schedules several at once).
    class SaveHold {
    public:
        explicit SaveHold(LocalNotifications& owner);
        ~SaveHold();
        SaveHold(const SaveHold&) = delete;
        SaveHold& operator=(const SaveHold&) = delete;

    private:
        State* state_;
    };
    [[nodiscard]] SaveHold HoldSaves() { return SaveHold(*this); }

private:
    std::unique_ptr<State> state_;
};

}  // namespace sdk::notifications
