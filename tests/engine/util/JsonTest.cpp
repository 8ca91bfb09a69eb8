#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"

using namespace engine;

TEST(Json, AWrongTypeGivesTheDefaultAndOneLogLine) {
    const Json j = Json::parse(R"({"coins": "many", "lives": 3, "speed": 1.5, "name": 7, "on": 1,
                                   "list": {}, "map": [], "whole": 2.0, "big": 99999999999})");
    struct Case {
        std::function<bool()> check;
        const char* key;
    };
    const Case wrong[] = {
        {[&] { return json::GetInt(j, "coins", 10) == 10; }, "coins"},
        {[&] { return json::GetInt(j, "speed", 4) == 4; }, "speed"},
        {[&] { return json::GetInt(j, "big", 5) == 5; }, "big"},
        {[&] { return json::GetFloat(j, "coins", 2.5f) == 2.5f; }, "coins"},
        {[&] { return json::GetString(j, "name", "x") == "x"; }, "name"},
        {[&] { return !json::GetBool(j, "on", false); }, "on"},
        {[&] { return json::GetArray(j, "list").empty(); }, "list"},
        {[&] { return json::GetObject(j, "map").empty(); }, "map"},
    };
    Log::SetConsoleEnabled(false);
    for (const auto& c : wrong) {
        LogCapture log;
        EXPECT_TRUE(c.check()) << c.key;
        EXPECT_EQ(log.Entries().size(), 1u) << c.key;
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("[Json] ") + c.key), 1) << c.key;
    }
    Log::SetConsoleEnabled(true);

    LogCapture quiet;
    EXPECT_EQ(json::GetInt(j, "lives"), 3);
    EXPECT_EQ(json::GetInt(j, "whole"), 2);
    EXPECT_EQ(json::GetInt64(j, "big"), 99999999999);
    EXPECT_FLOAT_EQ(json::GetFloat(j, "speed"), 1.5f);
    EXPECT_FLOAT_EQ(json::GetFloat(j, "lives"), 3.0f);
    EXPECT_EQ(json::GetInt(j, "absent", 9), 9);
    EXPECT_EQ(json::GetString(Json::array(), "absent", "d"), "d");
    EXPECT_TRUE(quiet.Entries().empty()) << "a missing key is not an error";
}

TEST(Json, ParseNeverThrowsAndKeepsOrder) {
    std::string error;
    EXPECT_FALSE(json::Parse("{\"a\":", &error));
    EXPECT_FALSE(error.empty());
    auto j = json::Parse(R"({"z":1,"a":2})");
    ASSERT_TRUE(j);
    EXPECT_EQ(json::Dump(*j), R"({"z":1,"a":2})");
}
