/*
 * Checks the lenient reading of JSON: a value of the wrong type or out of range gives the caller's
 * default and one warning, while a missing key gives the default silently. Parsing reports failure
 * through an empty result and an error text instead of throwing, and limits nesting. The tables
 * pair a key with a check to run, and a log capture around each check counts what it wrote.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>

#include "engine/Json.h"
#include "engine/Log.h"

using namespace engine;

TEST(Json, AWrongTypeGivesTheDefaultAndOneLogLine) {
    const Json j = Json::parse(R"({"coins": "many", "lives": 3, "speed": 1.5, "name": 7, "on": 1,
                                   "list": {}, "map": [], "whole": 2.0, "big": 99999999999})");
    struct Case {
        // The reads are stored as functions so that each runs in the loop below, inside its own
        // capture; results computed while the table is built would log before any capture exists.
        std::function<bool()> check;
        const char* key;
    };
    // Each default differs from what a loose conversion would give: 1.5 read as an int has to give
    // 4, not a truncated 1, and the number 1 is not taken for true.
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
        // Exactly one entry in all, and the next line shows that this one is the warning naming
        // the key.
        EXPECT_EQ(log.Entries().size(), 1u) << c.key;
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("[Json] ") + c.key), 1) << c.key;
    }
    Log::SetConsoleEnabled(true);

    LogCapture quiet;
    EXPECT_EQ(json::GetInt(j, "lives"), 3);
    // 2.0 has no fraction and so counts as an int, unlike 1.5 above; the big number is refused as
    // an int but fits 64 bits.
    EXPECT_EQ(json::GetInt(j, "whole"), 2);
    EXPECT_EQ(json::GetInt64(j, "big"), 99999999999);
    EXPECT_FLOAT_EQ(json::GetFloat(j, "speed"), 1.5f);
    EXPECT_FLOAT_EQ(json::GetFloat(j, "lives"), 3.0f);
    EXPECT_EQ(json::GetInt(j, "absent", 9), 9);
    // Looking up a key in an array counts as a missing key, not as a wrong type.
    EXPECT_EQ(json::GetString(Json::array(), "absent", "d"), "d");
    EXPECT_TRUE(quiet.Entries().empty()) << "a missing key is not an error";
}

TEST(Json, ParseNeverThrowsAndKeepsOrder) {
    std::string error;
    EXPECT_FALSE(json::Parse("{\"a\":", &error));
    EXPECT_FALSE(error.empty());
    auto j = json::Parse(R"({"z":1,"a":2})");
    ASSERT_TRUE(j);
    // Keys come out in the order they were read; sorted ones would put a first.
    EXPECT_EQ(json::Dump(*j), R"({"z":1,"a":2})");
}

TEST(Json, ANumberOutOfTheFieldsRangeGivesTheDefaultAndALogLine) {
    // The values sit just past a limit: two63 is one more than the largest int64, wraps is 2^32 +
    // 5 and would turn into 5 if cut to 32 bits, and 1e39 is too big for a float but not for a
    // double.
    const Json j = Json::parse(R"({"e19": 1e19, "neg19": -1e19, "two63": 9223372036854775808, "d63": 9.3e18,
                                   "wraps": 4294967301, "e39": 1e39, "neg39": -1e39,
                                   "imax": 2147483647, "imin": -2147483648, "fmax": 3.4e38, "i64min": -9223372036854775808,
                                   "d53": 9007199254740992.0})");
    struct Case {
        const char* key;
        std::function<bool()> check;
    };
    // The default of 7 cannot be mistaken for a wrapped 5. AsInt and AsFloat take the value
    // itself, so the key is passed only to name it in the log.
    const Case refused[] = {
        {"e19", [&] { return json::GetInt(j, "e19", 7) == 7; }},
        {"e19", [&] { return json::GetInt64(j, "e19", 7) == 7; }},
        {"neg19", [&] { return json::GetInt64(j, "neg19", 7) == 7; }},
        {"two63", [&] { return json::GetInt64(j, "two63", 7) == 7; }},
        {"d63", [&] { return json::GetInt64(j, "d63", 7) == 7; }},
        {"wraps", [&] { return json::GetInt(j, "wraps", 7) == 7; }},
        {"e39", [&] { return json::GetFloat(j, "e39", 0.5f) == 0.5f; }},
        {"neg39", [&] { return json::GetFloat(j, "neg39", 0.5f) == 0.5f; }},
        {"e19", [&] { return json::AsInt(j["e19"], 7, "e19") == 7; }},
        {"e39", [&] { return json::AsFloat(j["e39"], 0.5f, "e39") == 0.5f; }},
    };
    Log::SetConsoleEnabled(false);
    for (const auto& c : refused) {
        LogCapture log;
        EXPECT_TRUE(c.check()) << c.key;
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("[Json] ") + c.key + ": "), 1) << c.key;
        EXPECT_EQ(log.Count("out of range"), 1) << c.key;
    }
    Log::SetConsoleEnabled(true);

    // The limits themselves are still accepted, without a log line.
    LogCapture quiet;
    EXPECT_EQ(json::GetInt(j, "imax"), 2147483647);
    // Written as a subtraction because 2147483648 on its own does not fit an int.
    EXPECT_EQ(json::GetInt(j, "imin"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(json::GetFloat(j, "fmax"), 3.4e38f);
    EXPECT_EQ(json::GetInt64(j, "i64min"), INT64_MIN);
    // 2^53 written as a double: a whole number within range reads as an integer whatever its
    // notation.
    EXPECT_EQ(json::GetInt64(j, "d53"), int64_t{1} << 53);
    EXPECT_DOUBLE_EQ(json::GetDouble(j, "e39"), 1e39);
    EXPECT_TRUE(quiet.Entries().empty());
}

TEST(Json, NestingPastTheLimitIsRefusedWithAReason) {
    auto nested = [](int depth, std::string_view inner = "") {
        return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
    };
    // The limit is inclusive, and an object counts as a level like an array: one object around
    // kMaxDepth - 1 arrays just fits.
    EXPECT_TRUE(json::Parse(nested(json::kMaxDepth)));
    EXPECT_TRUE(json::Parse("{\"a\":" + nested(json::kMaxDepth - 1) + "}"));
    // One level too many shows an off-by-one error; 100000 shows that very deep input is refused
    // with the same message.
    for (int depth : {json::kMaxDepth + 1, 100000}) {
        std::string error;
        EXPECT_FALSE(json::Parse(nested(depth), &error)) << depth;
        // The message spells the limit out, so a change of kMaxDepth has to change this text too.
        EXPECT_EQ(error, "nested deeper than 512 levels") << depth;
    }
    // Brackets inside strings, escaped quotes included, are text, not nesting.
    const std::string brackets(2000, '[');
    // Taking the escaped quote for the end of the string would count the 2000 brackets after it as
    // levels and refuse a text that is only three deep.
    EXPECT_TRUE(json::Parse(nested(3, "\"\\\"" + brackets + "\"")));
    // A text the parser refuses part way through is refused either way, without building the deep part.
    EXPECT_FALSE(json::Parse("[1," + nested(100000) + "x"));
}
