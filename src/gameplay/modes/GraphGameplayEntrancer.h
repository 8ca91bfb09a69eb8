#pragma once
#include "gameplay/modes/DailyChallengeGameplayEntrancer.h"

namespace kinloom {

// The story graph's entrance: the daily challenge's, for graph story levels, with the dock placed for the
// whole tree before it starts.
class GraphGameplayEntrancer : public DailyChallengeGameplayEntrancer {
protected:
    bool IsLevelKind(const Level& level) const override;
    const char* KindName() const override { return "story graph"; }
    bool DocksInInitialView() const override { return true; }
};

}  // namespace kinloom
