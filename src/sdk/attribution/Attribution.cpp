/*
 * Records attribution events and ad revenue as JSON lines, gated by a start that is answered
 * later. Both tracking calls build their line and pass it to one private writer, which writes,
 * queues or drops it by the two state flags. The start's delayed answer settles those flags and
 * either flushes the queue or clears it.
 */
#include "sdk/attribution/Attribution.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "sdk/core/Answers.h"
#include "sdk/core/EventLog.h"
#include "sdk/core/SdkSettings.h"

namespace sdk::attribution {
using engine::Json;

Json Event::ToJson() const {
    Json params = Json::object();
    // A key added twice keeps its later value, because the pairs are folded into one object.
    for (const auto& [k, v] : partnerParameters) params[k] = v;
    Json args{{"eventToken", token}};
    if (!params.empty()) args["partnerParameters"] = std::move(params);
    return {{"op", "TrackEvent"}, {"args", std::move(args)}};
}

Json AdRevenue::ToJson() const {
    return {{"op", "TrackAdRevenue"},
            {"args", {{"source", source}, {"revenue", revenue}, {"currency", currency}, {"adUnit", adUnit},
                      {"placement", placement}, {"network", network}}}};
}

Attribution& Attribution::Current() { return engine::Engine::Current().Module<Attribution>(); }

void Attribution::Start(const Config& config) {
    if (starting_ || initialized_) {
        engine::Log::Warning("Attribution", "Already started; the second start is ignored");
        return;
    }
    starting_ = true;
    if (!start_) start_ = SdkSettings::Current().For(kSection, "start");
    const bool fails = start_->NextFails();
    // The app token is a setting of the build: it is not written anywhere.
    Json start{{"op", "Start"},
               {"args", {{"environment", config.environment}, {"logLevel", config.logLevel},
                         {"allowSuppressLogLevel", config.allowSuppressLogLevel}, {"sendInBackground", config.sendInBackground}}}};
    // The outcome is drawn before waiting, and the callback works on copies of it and of the line.
    // With a "never" delay it does not run, so starting_ stays set and records keep queueing.
    Answers::Current().After(lifetime_, start_->delay, [this, fails, start] {
        // Cleared before the callbacks, so a failure handler can call Start again at once.
        starting_ = false;
        if (fails) {
            if (!waiting_.empty())
                engine::Log::Error("Attribution", std::to_string(waiting_.size()) + " records dropped: the start failed");
            waiting_.clear();
            engine::Log::Error("Attribution", "Start failed");
            OnInitializationFailed.InvokeLogged("attribution start failed");
            return;
        }
        initialized_ = true;
        // The start line goes first, then the queue; OnInitialized comes last, so records tracked
        // by its handlers follow the queued ones.
        EventLog::Current().Write(kFile, start);
        for (auto& line : waiting_) EventLog::Current().Write(kFile, line);
        waiting_.clear();
        OnInitialized.InvokeLogged("attribution started");
    });
}

void Attribution::Write(Json line) {
    if (initialized_) return EventLog::Current().Write(kFile, line);
    if (starting_) return waiting_.push_back(std::move(line));
    engine::Log::Warning("Attribution", "Not started; " + engine::json::GetString(line, "op") + " dropped");
}

void Attribution::TrackEvent(const Event& event) { Write(event.ToJson()); }
void Attribution::TrackAdRevenue(const AdRevenue& revenue) { Write(revenue.ToJson()); }

}  // namespace sdk::attribution
