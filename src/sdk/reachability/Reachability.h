#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Lifetime.h"

namespace engine {
class Engine;
}

namespace sdk {

// Network reachability, scripted: nothing leaves the machine. sdk.json "reachability": {"online": bool,
// "ping_ms": n | "none", "probe": "ok" | "error", "http_status": n}. A ping or GET answers once: by its time
// or by its time-out, whichever comes first.
class Reachability {
public:
    enum class Status { NotReachable = 0, ReachableViaCarrier = 1, ReachableViaLocalAreaNetwork = 2 };
    struct HttpResult {
        int status = 0;
        bool timedOut = false;
        std::string error;
    };

    explicit Reachability(engine::Engine& engine);
    static Reachability& Current();

    Status DeviceStatus() const;
    // The round trip in ms, or nothing (offline, probe error, time-out).
    void Ping(engine::Lifetime& owner, const std::string& host, int timeoutMs, std::function<void(std::optional<int>)> done);
    void HttpGet(engine::Lifetime& owner, const std::string& url, int timeoutMs, std::function<void(const HttpResult&)> done);

    // The endpoints the game probes (settings, never built in).
    std::string PingHost() const;
    std::string ProbeUrl() const;

private:
    bool Online() const;
    bool ProbeFails() const;
    std::optional<int> PingMs() const;
    int HttpStatus() const;
};

}  // namespace sdk
