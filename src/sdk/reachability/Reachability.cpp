/*
 * Answers pings and GETs from the "reachability" section of the settings instead of a network.
 * Both requests settle their result at the call, then schedule one delayed answer under the
 * caller's lifetime. Being offline or having a failing probe is decided before any round-trip time
 * counts.
 */
#include "sdk/reachability/Reachability.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "sdk/core/Answers.h"
#include "sdk/core/PlatformSettings.h"
#include "sdk/core/SdkSettings.h"

namespace sdk {
namespace json = engine::json;

namespace {
const engine::Json& Section() { return SdkSettings::Current().Section("reachability"); }
}  // namespace

Reachability::Reachability(engine::Engine&) {}
Reachability& Reachability::Current() { return engine::Engine::Current().Module<Reachability>(); }

bool Reachability::Online() const { return json::GetBool(Section(), "online", true); }
// Every text other than "ok" counts as a failing probe, a misspelt one too; an absent entry counts
// as "ok".
bool Reachability::ProbeFails() const { return json::GetString(Section(), "probe", "ok") != "ok"; }
int Reachability::HttpStatus() const { return json::GetInt(Section(), "http_status", 200); }

std::optional<int> Reachability::PingMs() const {
    auto it = Section().find("ping_ms");
    if (it == Section().end()) return 20;
    // "none" stands for a reply that never comes, which callers turn into a time-out; an absent,
    // negative or non-integer entry gives 20 instead.
    if (it->is_string() && it->get<std::string>() == "none") return std::nullopt;
    auto v = json::TryInt(*it);
    if (!v || *v < 0) {
        engine::Log::Error("SDK", "sdk.json reachability.ping_ms: expected milliseconds or \"none\"; the default is used");
        return 20;
    }
    return v;
}

Reachability::Status Reachability::DeviceStatus() const {
    return Online() ? Status::ReachableViaLocalAreaNetwork : Status::NotReachable;
}

std::string Reachability::PingHost() const { return PlatformSettings::Current().Get("reachability", "PingHost"); }
std::string Reachability::ProbeUrl() const { return PlatformSettings::Current().Get("reachability", "ProbeUrl"); }

void Reachability::Ping(engine::Lifetime& owner, const std::string& host, int timeoutMs,
                        std::function<void(std::optional<int>)> done) {
    std::optional<int> rtt = Online() && !ProbeFails() ? PingMs() : std::nullopt;
    // The comparison is strict: with ping_ms 50, a time-out of 100 answers 50 after 50 ms, while a
    // time-out of 50 answers nothing after 50 ms.
    if (rtt && *rtt < timeoutMs) {
        Answers::Current().After(owner, Delay::Ms(*rtt), [done, rtt] { done(rtt); });
        return;
    }
    // Offline or a failed probe answers at once; a slow or lost reply at the time-out.
    bool waits = Online() && !ProbeFails();
    Answers::Current().After(owner, Delay::Ms(waits ? timeoutMs : 0), [done] { done(std::nullopt); });
}

void Reachability::HttpGet(engine::Lifetime& owner, const std::string& url, int timeoutMs,
                           std::function<void(const HttpResult&)> done) {
    if (!Online() || ProbeFails()) {
        // Offline takes precedence in the error text when the probe is set to fail as well.
        HttpResult r{0, false, Online() ? "probe error" : "offline"};
        Answers::Current().After(owner, Delay::Now(), [done, r] { done(r); });
        return;
    }
    std::optional<int> rtt = PingMs();
    if (!rtt || *rtt >= timeoutMs) {
        Answers::Current().After(owner, Delay::Ms(timeoutMs), [done] { done(HttpResult{0, true, "time-out"}); });
        return;
    }
    // The status is passed on as it is set: a 404 still arrives with no error text and timedOut
    // false, so the caller has to look at the status itself.
    HttpResult r{HttpStatus(), false, {}};
    Answers::Current().After(owner, Delay::Ms(*rtt), [done, r] { done(r); });
}

}  // namespace sdk
