#pragma once
#include <string>

namespace kinloom {

// The gate that lets a popup placement show every n-th try of the run. It does not count: callers count the
// try themselves (HomePopupData::CountPlacement), as a rule right after asking.
class PopupService {
public:
    // True for a repeat below 1, for a placement never counted, and when the count is a multiple of `repeat`.
    static bool CanShow(const std::string& placement, int repeat);
};

}  // namespace kinloom
