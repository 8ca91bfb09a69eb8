#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Callback.h"
#include "engine/Json.h"
#include "engine/Lifetime.h"
#include "sdk/core/SdkSettings.h"

namespace engine {
class Engine;
}

namespace sdk::attribution {

struct Config {
    std::string appToken;
    std::string environment = "production";
    bool allowSuppressLogLevel = true;
    std::string logLevel = "info";
    bool sendInBackground = true;
};

// One event of the attribution service: its token and partner parameters in the order added.
struct Event {
    std::string token;
    std::vector<std::pair<std::string, std::string>> partnerParameters;
    explicit Event(std::string t) : token(std::move(t)) {}
    void AddPartnerParameter(std::string key, std::string value) {
        partnerParameters.emplace_back(std::move(key), std::move(value));
    }
    engine::Json ToJson() const;
};

struct AdRevenue {
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string adUnit;
    std::string placement;
    std::string network;
    explicit AdRevenue(std::string s) : source(std::move(s)) {}
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
    engine::Json ToJson() const;
};

// The attribution SDK, worked locally: each event and ad revenue record is a line of
// "<data>/logs/analytics/attribution.jsonl". Start takes effect once (a second call is logged and adds
// nothing); sdk.json "attribution": {"start": {delay, fail}} decides when it answers: OnInitialized (or
// OnInitializationFailed, after which Start may be called again). What is tracked while it starts waits
// and goes out in order once it has started; what is tracked before Start, or after a failed start, is
// dropped with a log line.
class Attribution {
public:
    static constexpr const char* kFile = "attribution.jsonl";
    static constexpr const char* kSection = "attribution";

    explicit Attribution(engine::Engine&) {}
    static Attribution& Current();

    void Start(const Config& config);
    bool IsInitialized() const { return initialized_; }
    engine::Callback<> OnInitialized;
    engine::Callback<> OnInitializationFailed;

    void TrackEvent(const Event& event);
    void TrackAdRevenue(const AdRevenue& revenue);

private:
    void Write(engine::Json line);

    bool starting_ = false;
    bool initialized_ = false;
    std::vector<engine::Json> waiting_;
    std::optional<Behaviour> start_;  // read once, so a script runs across starts
    engine::Lifetime lifetime_;
};

}  // namespace sdk::attribution
