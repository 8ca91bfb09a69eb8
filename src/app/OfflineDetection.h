#pragma once
#include <utility>

#include "app/OfflineMonitor.h"

namespace kinloom {

// Whether the device can reach the internet, for both generations: a thin front over the run's monitor.
class OfflineDetection {
public:
    // Starts the monitor (through a handler that does nothing).
    static void Start() {
        auto& monitor = OfflineMonitor::Current();
        monitor.AddOnConnectionLost(monitor, [] {});
    }
    template <engine::OwnerLike O, class F>
    static engine::Callback<>::Connection OnConnectionLost(O&& owner, F&& handler) {
        return OfflineMonitor::Current().AddOnConnectionLost(std::forward<O>(owner), std::forward<F>(handler));
    }
    template <engine::OwnerLike O, class F>
    static engine::Callback<>::Connection OnConnectionRestored(O&& owner, F&& handler) {
        return OfflineMonitor::Current().AddOnConnectionRestored(std::forward<O>(owner), std::forward<F>(handler));
    }
    static bool ConnectionLost() { return OfflineMonitor::Current().connectionLost; }
};

}  // namespace kinloom
