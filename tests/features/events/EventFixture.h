#pragma once
#include <cstdint>
#include <string>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "foundation/config/DataEditor.h"
#include "sdk/liveops/ConfigService.h"
#include "support/EngineFixture.h"

namespace eventtest {

// 7 February 2024 00:00 UTC, a 25-day window and a yearly repeat.
constexpr int64_t kStart = 1707264000;
constexpr int64_t kDay = 86400;
constexpr int64_t kFinish = kStart + 25 * kDay;
constexpr int64_t kYear = 365 * kDay;

// The three calendar and the three town-collect records, as an event's data points to them.
inline engine::Json EventRecords() {
    return engine::Json::parse(R"({
        "CalendarConfig": [{"id": "cal_cfg", "Name": "c"}],
        "CalendarVisuals": [{"id": "cal_vis", "Name": "c"}],
        "CalendarRewards": [{"id": "cal_rew", "Name": "c"}],
        "TownCollectConfig": [{"id": "town_cfg", "Name": "t"}],
        "TownCollectVisuals": [{"id": "town_vis", "Name": "t"}],
        "TownCollectRewards": [{"id": "town_rew", "Name": "t"}]})");
}

// A calendar event's data with its three records.
inline engine::Json CalendarData(const std::string& id, const std::string& key) {
    return {{"id", id}, {"EventType", 1}, {"EventKey", key}, {"Config", "cal_cfg"}, {"Visuals", "cal_vis"}, {"Rewards", "cal_rew"}};
}

inline engine::Json LiveEvent(const std::string& id, const std::string& data, int64_t start = kStart, int64_t finish = kFinish,
                              int64_t repeat = kYear) {
    return {{"id", id}, {"Name", id}, {"StartTime", start}, {"EndTime", finish}, {"Repeat", repeat}, {"EventData", data}};
}

// An engine whose game clock (and so the live-ops server clock) is the test's, over a configuration the test
// gives.
class EventEngineTest : public testsupport::EngineFixture {
protected:
    EventEngineTest() { engine::Clock::SetGame(&clock); }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Clock::SetGame(nullptr);
    }
    // `models` over the event records.
    static void LoadModels(engine::Json models) {
        engine::Json all = EventRecords();
        for (auto& [name, records] : models.items()) all[name] = records;
        auto& service = sdk::liveops::ConfigService::Instance();
        service.Models().SetDocument(engine::Json{{"models", all}});
        kinloom::DataEditor::PrepareGeneratedData();
    }
    void At(int64_t epoch) { clock.Set(engine::DateTime::FromUnixSeconds(epoch)); }
    static std::string Cache() { return engine::Prefs::Current().GetString("qel_event_cache"); }
    static void SetCache(const std::string& text) { engine::Prefs::Current().SetString("qel_event_cache", text); }

    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(kStart)};
};

}  // namespace eventtest
