#include "sdk/analytics/AnalyticsSdks.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "sdk/core/EventLog.h"

namespace sdk::analytics {
using engine::Json;

GameAnalyticsSdk& GameAnalyticsSdk::Current() { return engine::Engine::Current().Module<GameAnalyticsSdk>(); }
PublisherAnalyticsSdk& PublisherAnalyticsSdk::Current() { return engine::Engine::Current().Module<PublisherAnalyticsSdk>(); }
MobileAnalyticsSdk& MobileAnalyticsSdk::Current() { return engine::Engine::Current().Module<MobileAnalyticsSdk>(); }

void GameAnalyticsSdk::Initialize(const std::string& gameKey) {
    if (initialized_) return;
    initialized_ = true;
    // The key is a setting of the build; it is not written anywhere.
    EventLog::Current().Write(kFile, Json{{"op", "Initialize"}, {"args", Json::object()}});
}

void GameAnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                                           const std::string& p3, std::optional<int> score) {
    static constexpr const char* names[] = {"Start", "Complete", "Fail"};
    Json args{{"status", names[static_cast<int>(status)]}, {"progression01", p1}};
    if (!p2.empty()) args["progression02"] = p2;
    if (!p3.empty()) args["progression03"] = p3;
    if (score) args["score"] = *score;
    EventLog::Current().Write(kFile, Json{{"op", "AddProgressionEvent"}, {"args", args}});
}

void GameAnalyticsSdk::AddDesignEvent(const std::string& id, std::optional<float> value) {
    Json args{{"eventId", id}};
    if (value) args["value"] = *value;
    EventLog::Current().Write(kFile, Json{{"op", "AddDesignEvent"}, {"args", args}});
}

void GameAnalyticsSdk::AddErrorEvent(const std::string& severity, const std::string& message) {
    EventLog::Current().Write(kFile, Json{{"op", "AddErrorEvent"}, {"args", {{"severity", severity}, {"message", message}}}});
}

void PublisherAnalyticsSdk::Call(const std::string& op, const Json& args) {
    EventLog::Current().Write(kFile, Json{{"op", op}, {"args", args}});
}

void MobileAnalyticsSdk::LogEvent(const std::string& name, const Json& parameters) {
    EventLog::Current().Write(kFile, Json{{"op", "LogEvent"}, {"args", {{"name", name}, {"parameters", parameters}}}});
}

}  // namespace sdk::analytics
