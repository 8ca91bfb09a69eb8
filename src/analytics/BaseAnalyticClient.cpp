/*
 * Turns a typed event call into one generic AnalyticEvent with JSON parameters. Each method
 * generated from the event table keeps an EventShape with the event's fixed part, converts its
 * arguments with the Value overloads, and hands the result through Emit to Send, where the client
 * decides what to do with it. The table's argument names become the JSON keys, so renaming one
 * there changes what the clients must look up.
 */
#include "analytics/BaseAnalyticClient.h"

#include <nlohmann/json.hpp>

#include <string_view>

#include "features/town/BuildingModel.h"
#include "game/GameItem.h"
#include "game/GameplayModeExtension.h"
#include "sdk/ads/AdTypes.h"

namespace kinloom {
using engine::Json;

namespace {

// How each argument type travels in an event's parameters.
Json Value(int v) { return v; }
Json Value(bool v) { return v; }
Json Value(float v) { return v; }
Json Value(const std::string& v) { return v; }
// A missing value travels as null, so its key is still present.
Json Value(std::optional<int> v) { return v ? Json(*v) : Json(nullptr); }
Json Value(std::optional<bool> v) { return v ? Json(*v) : Json(nullptr); }
// The saved form leaves out the temporary no-ads days, which analytics reports.
Json Value(const GameItem& v) {
    Json j = v.Serialize();
    j["temp_no_ads"] = v.TempNoAds();
    return j;
}
Json Value(StoryMode v) { return static_cast<int>(v); }
Json Value(GameplayMode v) { return GameplayModeExtension::GetAnalyticName(v); }
Json Value(PaymentType v) { return static_cast<int>(v); }
Json Value(EnergyUsageType v) {
    switch (v) {
    case EnergyUsageType::Quit: return "quit";
    case EnergyUsageType::Fail: return "fail";
    default: return "none";
    }
}
Json Value(const std::vector<int>& v) { return v; }
// An empty list gives an empty array rather than null. The attribution client reads unlocked-story
// counts by these two keys.
Json Value(const std::vector<std::pair<StoryMode, int>>& v) {
    Json counts = Json::array();
    for (const auto& [mode, count] : v) counts.push_back({{"storyMode", Value(mode)}, {"count", count}});
    return counts;
}
Json Value(const BuildingModel& v) {
    return {{"name", v.ModelName}, {"paymentType", Value(v.PaymentType)}, {"isExclusive", v.IsExclusive()}};
}
Json Value(const sdk::ads::AdInfo& v) { return v.ToJson(); }

// One event's fixed part: its name, play and stage, and its parameter keys read from the table's list of
// argument names ("(levelNum, levelMainType)").
struct EventShape {
    const char* name;
    AnalyticEvent::Play play;
    AnalyticEvent::Stage stage;
    std::vector<std::string> keys;

    EventShape(const char* n, AnalyticEvent::Play p, AnalyticEvent::Stage s, std::string_view names) : name(n), play(p), stage(s) {
        // A name ends at a comma or the closing parenthesis, so "(levelNum, levelMainType)" gives
        // two keys; "()" gives none, because empty names are dropped.
        std::string key;
        for (char c : names) {
            if (c == ',' || c == ')') {
                if (!key.empty()) keys.push_back(key);
                key.clear();
            } else if (c != '(' && c != ' ') {
                key += c;
            }
        }
    }

    // Pairs arguments with keys by position, left to right, so there must be at least as many keys
    // as arguments.
    template <class... A>
    AnalyticEvent Make(const A&... args) const {
        AnalyticEvent event{name, Json::object(), play, stage};
        size_t i = 0;
        ((event.params[keys[i++]] = Value(args)), ...);
        return event;
    }
};

}  // namespace

void BaseAnalyticClient::Emit(AnalyticEvent event) {
    Send(event);
}

// The shape is static, so the names are parsed once per event. lastEvent_ is set before the
// parameters are built, so it already names this event if Make or Send throws.
#define KINLOOM_ANALYTIC_DEFINE(event, play, stage, params, args)                                                 \
    void BaseAnalyticClient::event params {                                                                        \
        static const EventShape shape(#event, AnalyticEvent::Play::play, AnalyticEvent::Stage::stage, #args);      \
        lastEvent_ = shape.name;                                                                                   \
        Emit(shape.Make args);                                                                                     \
    }
KINLOOM_ANALYTIC_EVENTS(KINLOOM_ANALYTIC_DEFINE)
#undef KINLOOM_ANALYTIC_DEFINE

}  // namespace kinloom
