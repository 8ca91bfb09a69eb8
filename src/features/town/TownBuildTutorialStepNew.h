#pragma once
#include "features/town/TownBuildTutorialStep.h"

namespace kinloom {

// The build step of the lobby's town section: the same step, with the header and close button locked while
// it runs (the close button comes back once the building stands).
class TownBuildTutorialStepNew : public TownBuildTutorialStep {
protected:
    bool LocksWhileRunning() const override { return true; }
};

}  // namespace kinloom
