/*
 * Answers segment queries, checking the live-ops flag first so that the configuration service is
 * not asked too early.
 */
#include "liveops/LiveOpsSegmentation.h"

#include "liveops/LiveOpsService.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

bool LiveOpsSegmentation::IsInSegment(const std::string& segmentUnnyId) const {
    return liveOps_.IsInitialized && sdk::liveops::ConfigService::Instance().IsInSegment(segmentUnnyId);
}

}  // namespace kinloom
