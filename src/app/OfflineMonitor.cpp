/*
 * Watches connectivity with one endless coroutine that probes, updates the failure count and the
 * connectionLost flag, raises an event on a change and then waits. A probe is either the function
 * that was set or a chain: device status, then a ping, then a page request if the ping is missing
 * or slow. The first handler added starts the loop, and the state lives in the monitor's own
 * fields.
 */
#include "app/OfflineMonitor.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CancelToken.h"
#include "sdk/reachability/Reachability.h"

namespace kinloom {

OfflineMonitor& OfflineMonitor::Current() { return engine::Engine::Current().Module<OfflineMonitor>(); }

void OfflineMonitor::StartMonitoring() {
    if (isMonitoringRunning) return;
    isMonitoringRunning = true;
    MonitorLoop().Forget();
}

engine::Task<> OfflineMonitor::MonitorLoop() {
    // Runs until the run ends: the module's end destroys this frame.
    for (;;) {
        // Starts as false on each turn, so a probe that throws is handled as a failed one below.
        bool ok = false;
        try {
            engine::Task<bool> probe = ProbeOnce();
            ok = co_await probe;
        } catch (const engine::OperationCanceled&) {
            // Cancellation is not a connectivity result: it leaves the loop instead of being
            // counted. This handler must stay ahead of the general ones, which would swallow it.
            throw;
        } catch (const std::exception& e) {
            // A probe that raises counts as a failed one; the loop goes on.
            engine::Log::Warning("Offline", std::string("a connectivity probe failed with an error: ") + e.what());
        } catch (...) {
            engine::Log::Warning("Offline", "a connectivity probe failed with an error");
        }
        if (ok) {
            // The flag changes before the event is raised, so a handler that reads connectionLost
            // sees the new state.
            if (connectionLost) {
                connectionLost = false;
                onConnectionRestored.InvokeCatching();
            }
            failedConnectionCount = 0;
        } else {
            ++failedConnectionCount;
            // With a limit of 2, the first failure makes the count 1 and raises nothing, the
            // second raises the event, and a third makes it 3 but is stopped by the flag. A good
            // probe in between starts the count again.
            if (failedConnectionCount >= maxConnectionFails && !connectionLost) {
                connectionLost = true;
                onConnectionLost.InvokeCatching();
            }
        }
        // 1500 / 1000.0 gives 1.5 seconds; an integer divisor would cut it to 1. The wait begins
        // after the probe ends, so a slow probe lengthens the cycle.
        co_await engine::Delay(connectionTrialsDelay / 1000.0, engine::TimeKind::Unscaled);
    }
}

engine::Task<bool> OfflineMonitor::ProbeOnce() {
    // A probe that was set replaces the whole chain, including the device status check.
    if (probe_) {
        engine::Task<bool> own = probe_();
        co_return co_await own;
    }
    // No reachability at all: a failed probe without any request.
    if (sdk::Reachability::Current().DeviceStatus() == sdk::Reachability::Status::NotReachable) co_return false;
    engine::Task<bool> ping = PingHostAndroid();
    co_return co_await ping;
}

engine::Task<bool> OfflineMonitor::PingHostAndroid() {
    auto& net = sdk::Reachability::Current();
    engine::CompletionSource<std::optional<int>> reply;
    net.Ping(lifetime_, net.PingHost(), PING_TIMEOUT, [reply](std::optional<int> ms) mutable { reply.TrySetResult(ms); });
    pingReply = co_await reply;
    // A reply of 999 ms passes, while 1000 ms or no reply goes on to the page request.
    if (pingReply && *pingReply < PING_TIMEOUT) co_return true;
    engine::Task<bool> check = RequestCheck();
    co_return co_await check;
}

engine::Task<bool> OfflineMonitor::RequestCheck() {
    auto& net = sdk::Reachability::Current();
    engine::CompletionSource<int> status;
    // The constant is in seconds, so 2 becomes 2000 ms here.
    net.HttpGet(lifetime_, net.ProbeUrl(), REQUEST_TIMEOUT * 1000,
                [status](const sdk::Reachability::HttpResult& r) mutable { status.TrySetResult(r.status); });
    int code = co_await status;
    co_return code == 200;
}

}  // namespace kinloom
