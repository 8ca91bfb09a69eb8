#pragma once
#include "engine/Component.h"

namespace kinloom {

// The star bar's claim-reward views of the old main menu (no tab of its own); for now nothing to claim.
class MenuClaimRewardManager : public engine::Component {
public:
    void Initialize() {}
};

}  // namespace kinloom
