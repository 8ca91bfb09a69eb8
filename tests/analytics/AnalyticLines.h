#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/analytics/AnalyticsSdks.h"
#include "sdk/core/EventLog.h"

namespace analyticstest {

// A value as the lines below write it: texts bare, numbers as JSON writes them.
inline std::string Plain(const engine::Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// The mobile analytics SDK's events, one "name k=v k=v" per event, in order.
inline std::vector<std::string> MobileLines() {
    std::vector<std::string> out;
    for (const auto& line : sdk::EventLog::Current().LinesOf(sdk::analytics::MobileAnalyticsSdk::kFile)) {
        std::string s = line["args"]["name"];
        for (const auto& [k, v] : line["args"]["parameters"].items()) s += " " + k + "=" + Plain(v);
        out.push_back(s);
    }
    return out;
}

// The game analytics SDK's events: "P Start level_007 [names] [score=N]", "D id [=value]", "E severity message".
inline std::vector<std::string> GameLines() {
    std::vector<std::string> out;
    for (const auto& line : sdk::EventLog::Current().LinesOf(sdk::analytics::GameAnalyticsSdk::kFile)) {
        const auto& a = line["args"];
        std::string s;
        if (line["op"] == "AddProgressionEvent") {
            s = "P " + a["status"].get<std::string>();
            for (const char* k : {"progression01", "progression02", "progression03"})
                if (a.contains(k)) s += " " + a[k].get<std::string>();
            if (a.contains("score")) s += " score=" + Plain(a["score"]);
        } else if (line["op"] == "AddDesignEvent") {
            s = "D " + a["eventId"].get<std::string>();
            if (a.contains("value")) s += " =" + Plain(a["value"]);
        } else if (line["op"] == "AddErrorEvent") {
            s = "E " + a["severity"].get<std::string>() + " " + a["message"].get<std::string>();
        } else {
            s = line["op"].get<std::string>();
        }
        out.push_back(s);
    }
    return out;
}

// One call on a fresh client and the lines it must send.
template <class Client>
struct Case {
    const char* name;
    std::function<void(Client&)> call;
    std::vector<std::string> sent;
};

// Each case on a new run (`restart`) with a new client; `lines` reads what its SDK received.
template <class Client, class Restart, class Lines>
void ExpectCases(const std::vector<Case<Client>>& cases, Restart restart, Lines lines) {
    for (const auto& c : cases) {
        restart();
        Client client;
        c.call(client);
        EXPECT_EQ(lines(), c.sent) << c.name;
    }
}

}  // namespace analyticstest
