#pragma once
#include <cstdint>
#include <string>

namespace kinloom {

// The countdown text of the live-ops timers (shop slots, offer buttons and popups, the no-ads badge).
struct TimeUtils {
    // At most two units: "1d 1h", "5h 0m", "2m 5s", "45s"; a negative number gives only its seconds ("-5s").
    // Unlike IntExtension::FormatTime it keeps a zero second unit ("5h 0m") and writes "0s" for 0.
    static std::string FormatTime(int32_t seconds);
};

}  // namespace kinloom
