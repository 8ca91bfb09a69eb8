#pragma once
#include <string>
#include <utility>

namespace kinloom {

// A coin price cannot be paid: the not-enough-coins window opens.
struct OpenOutOfCoinsSignal {
    OpenOutOfCoinsSignal(int missing, std::string placement) : Missing(missing), Placement(std::move(placement)) {}

    int Missing;
    std::string Placement;
};

}  // namespace kinloom
