#pragma once
#include <functional>
#include <optional>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "engine/task/Task.h"

namespace engine {
class Engine;
}

namespace kinloom {

// The connectivity probe loop of the run: a ping, with a page fetch as the fallback check, every 1.5 s
// through the reachability stand-in (whose settings name the endpoints). Two failed probes in a row declare
// the connection lost, the first good one declares it back; each event is raised only on a change.
class OfflineMonitor {
public:
    static constexpr int PING_TIMEOUT = 1000;  // milliseconds
    static constexpr int REQUEST_TIMEOUT = 2;  // seconds
    // A probe of its own in place of the reachability checks (tests).
    using Probe = std::function<engine::Task<bool>()>;

    explicit OfflineMonitor(engine::Engine&) {}
    OfflineMonitor(const OfflineMonitor&) = delete;
    OfflineMonitor& operator=(const OfflineMonitor&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // The run's monitor.
    static OfflineMonitor& Current();

    // Adding a handler starts the loop if it is not running yet; removing every handler does not stop it.
    template <engine::OwnerLike O, class F>
    engine::Callback<>::Connection AddOnConnectionLost(O&& owner, F&& handler) {
        auto c = onConnectionLost.Add(std::forward<O>(owner), std::forward<F>(handler));
        if (!isMonitoringRunning) StartMonitoring();
        return c;
    }
    template <engine::OwnerLike O, class F>
    engine::Callback<>::Connection AddOnConnectionRestored(O&& owner, F&& handler) {
        auto c = onConnectionRestored.Add(std::forward<O>(owner), std::forward<F>(handler));
        if (!isMonitoringRunning) StartMonitoring();
        return c;
    }

    bool connectionLost = false;
    void ResetFailedConnectionCount() { failedConnectionCount = 0; }
    int FailedConnectionCount() const { return failedConnectionCount; }
    bool IsMonitoringRunning() const { return isMonitoringRunning; }

    // Starts the loop once; the flag is set before the first probe, so a second request starts nothing.
    void StartMonitoring();
    // The resolver answered within PING_TIMEOUT, else the fallback check's answer.
    engine::Task<bool> PingHostAndroid();
    // The fallback page answered 200 within REQUEST_TIMEOUT.
    engine::Task<bool> RequestCheck();

    void SetProbe(Probe probe) { probe_ = std::move(probe); }

private:
    engine::Task<> MonitorLoop();
    engine::Task<bool> ProbeOnce();

    engine::Lifetime lifetime_;
    bool isMonitoringRunning = false;
    engine::Callback<> onConnectionLost;
    engine::Callback<> onConnectionRestored;
    int failedConnectionCount = 0;
    int connectionTrialsDelay = 1500;
    int maxConnectionFails = 2;
    std::optional<int> pingReply;
    Probe probe_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
