#pragma once
#include <cstdint>

namespace kinloom {

// How main levels are laid out and played.
enum class ProgressionMode : int32_t {
    Normal = 0,
    BlendChallenge = 10,
    BlendHard = 12,
    Time = 15,
    TimeAndBlendChallenge = 20,
    GeneratedTime = 25,
    Unknown = 999  // no mode chosen
};

}  // namespace kinloom
