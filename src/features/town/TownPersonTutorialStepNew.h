#pragma once
#include "features/town/TownPersonTutorialStep.h"

namespace kinloom {

// The person step of the lobby's town section: the same step, with the header and close button locked while
// it runs.
class TownPersonTutorialStepNew : public TownPersonTutorialStep {
protected:
    bool LocksWhileRunning() const override { return true; }
};

}  // namespace kinloom
