#include "liveops/TimeUtils.h"

namespace kinloom {

std::string TimeUtils::FormatTime(int32_t s) {
    auto piece = [](int32_t value, const char* unit) { return std::to_string(value) + unit; };
    if (s >= 86400) return piece(s / 86400, "d ") + piece(s % 86400 / 3600, "h");
    if (s >= 3600) return piece(s / 3600, "h ") + piece(s % 3600 / 60, "m");
    return (s >= 60 ? piece(s / 60, "m ") : std::string()) + piece(s % 60, "s");
}

}  // namespace kinloom
