#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "engine/DateTime.h"

namespace kinloom {

// What came of a launch, with an info text.
class LaunchResult {
public:
    enum class ResultType : int32_t {
        Success = 0,
        AlreadyRunning = 1,
        NoLevelConfig = 2,
        NoEnergy = 3,
        NoStoryLevel = 4,
        NoChallengeLevel = 5
    };

    ResultType Result = ResultType::Success;
    std::string Info;

    static LaunchResult Success() { return {ResultType::Success, {}}; }
    static LaunchResult AlreadyRunning() { return {ResultType::AlreadyRunning, {}}; }
    static LaunchResult NoLevelConfig(int level) { return {ResultType::NoLevelConfig, "level " + std::to_string(level)}; }
    // Kept for the energy gate; no launch returns it.
    static LaunchResult NoEnergy() { return {ResultType::NoEnergy, {}}; }
    static LaunchResult NoStoryLevel(std::string storyId) { return {ResultType::NoStoryLevel, std::move(storyId)}; }
    static LaunchResult NoDailyChallengeLevel(const engine::DateTime& date) { return {ResultType::NoChallengeLevel, date.ToString()}; }

    explicit operator bool() const { return Result == ResultType::Success; }
    // "Result: NoLevelConfig Info: level 12"
    std::string ToString() const;
};

}  // namespace kinloom
