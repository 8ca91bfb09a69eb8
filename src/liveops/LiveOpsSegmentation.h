#pragma once
#include <string>

namespace kinloom {

class LiveOpsService;

// Segment membership of the player, asked of the configuration service once it has finished starting.
class LiveOpsSegmentation {
public:
    explicit LiveOpsSegmentation(const LiveOpsService& liveOps) : liveOps_(liveOps) {}
    // False for every segment before the service's start has finished.
    bool IsInSegment(const std::string& segmentUnnyId) const;

private:
    const LiveOpsService& liveOps_;
};

}  // namespace kinloom
