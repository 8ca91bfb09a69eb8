#pragma once
#include <vector>

namespace testsupport {

// A start some hours after a claim of the login reward, and whether that start offers the next one: the wait
// runs from the recorded claim, whichever way the clock moved.
struct RestartAfterClaim {
    const char* name;
    double hoursAfterClaim;
    bool offered;
};

inline const std::vector<RestartAfterClaim>& RestartsAfterClaim() {
    static const std::vector<RestartAfterClaim> cases{
        {"a restart during the claim animation", 0, false},
        {"the clock set back an hour", -1, false},
        {"21 hours 59 minutes later", 21.0 + 59.0 / 60, false},
        {"22 hours later", 22, true},
        {"two days ahead", 48, true},
    };
    return cases;
}

}  // namespace testsupport
