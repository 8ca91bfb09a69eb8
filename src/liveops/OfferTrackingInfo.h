#pragma once
#include <cstdint>
#include <string>

namespace kinloom {

// The mission counters of one game event's offers: which activation is shown (a mission) and how often
// it was shown (attempts).
struct OfferTrackingInfo {
    int32_t UnnyId = 0;
    int32_t MissionCounter = 1;
    int32_t AttemptCounter = 0;
    std::string InstanceId;
};

}  // namespace kinloom
