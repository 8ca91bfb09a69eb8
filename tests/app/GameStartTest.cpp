#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameStart.h"

namespace {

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
    EXPECT_NE(Parse({"--seed", "many"}, bad).value_or(0), 0) << "a seed that is no number stops the program";
}

}  // namespace
