/*
 * Follows the command line from its arguments to a started game: ParseStartOptions fills the
 * options, EngineOptionsFor turns them into engine settings, and StartGame applies the date to the
 * game clock. An empty result from parsing means carry on, while a value is the exit code to stop
 * with.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameStart.h"
#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "sdk/liveops/ConfigService.h"

namespace {

// The arguments are taken by value because argv points into the strings' own writable buffers. The
// program name is inserted before any pointer is taken, since the insertion moves the strings.
std::optional<int> Parse(std::vector<std::string> args, kinloom::StartOptions& o) {
    args.insert(args.begin(), "kinloom");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return kinloom::ParseStartOptions(static_cast<int>(argv.size()), argv.data(), o);
}

TEST(GameStartTest, CommandLineChoosesTheEngineOfTheRun) {
    kinloom::StartOptions plain;
    ASSERT_FALSE(Parse({}, plain));
    EXPECT_FALSE(kinloom::EngineOptionsFor(plain).seed);
    EXPECT_FALSE(kinloom::EngineOptionsFor(plain).fixedStep) << "a window run takes real time";

    kinloom::StartOptions seeded;
    ASSERT_FALSE(Parse({"--headless", "--seed", "42", "--size", "720x1280"}, seeded));
    EXPECT_EQ(kinloom::EngineOptionsFor(seeded).seed, 42u);
    EXPECT_TRUE(kinloom::EngineOptionsFor(seeded).fixedStep);
    EXPECT_EQ(seeded.size, "720x1280");

    kinloom::StartOptions bad;
    // With value_or(0) this fails both when parsing carries on and when it stops with exit code 0.
    EXPECT_NE(Parse({"--seed", "many"}, bad).value_or(0), 0) << "a seed that is no number stops the program";
}

// --now moves the run's game clock; a value that is no date stops the start instead of running on today.
TEST(GameStartTest, StartDateSetsTheGameClockOrStopsTheStart) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const auto data = std::filesystem::temp_directory_path() / ("kinloom-start-date-" + std::to_string(::getpid()));
    struct Case {
        const char* now;
        bool starts;
    };
    for (const Case& c : {Case{"2023-12-10T12:00:00Z", true}, Case{"2023-12-10 12:00", true}, Case{"garbage", false},
                          Case{"2023-13-01", false}, Case{"2023-12-10T25:00", false}}) {
        SCOPED_TRACE(c.now);
        std::filesystem::remove_all(data);
        kinloom::StartOptions o;
        const std::optional<int> refused = Parse({"--headless", "--data-dir", data.string(), "--now", c.now}, o);
        EXPECT_EQ(refused.has_value(), !c.starts) << "the command line refuses a date it cannot read";
        // A start given such a date by a caller other than the command line stops too.
        o.headless = true;
        o.dataDir = data.string();
        o.now = c.now;
        {
            engine::Engine engine(kinloom::EngineOptionsFor(o));
            EXPECT_EQ(kinloom::StartGame(engine, o), c.starts);
            if (c.starts) {
                // Both accepted spellings are measured against the same UTC instant, so a date
                // without a zone has to be read as UTC.
                const auto since = engine::Clock::Game().UtcNow() - *engine::DateTime::Parse("2023-12-10T12:00:00Z");
                EXPECT_GE(since.TotalSeconds(), 0);
                EXPECT_LT(since.TotalSeconds(), 600) << "the clock starts at the date and runs on";
            } else {
                const auto off = engine::Clock::Game().UtcNow() - engine::Clock::System().UtcNow();
                EXPECT_LT(std::abs(off.TotalSeconds()), 60) << "a refused date leaves the system clock";
            }
        }
        // The engine is destroyed by the end of the block above, before the global data folder and
        // command-line configuration are reset for the next date.
        engine::DataFolder::Reset();
        sdk::liveops::ConfigService::SetCommandLineConfig({});
    }
    std::filesystem::remove_all(data);
}

}  // namespace
