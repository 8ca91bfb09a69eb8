/*
 * Formats a number with its short unit by fetching a translated pattern and filling in the value;
 * Two joins a pair of such parts with a space.
 */
#include "foundation/localisation/TimeUnits.h"

#include "engine/Format.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizerBase.h"

namespace kinloom {

std::string TimeUnits::Part(int64_t value, Unit unit) {
    struct Row {
        const char* id;
        const char* english;
    };
    // Indexed by the Unit value, so the rows must keep the enum's order: Minute is 2 and picks
    // "{0}m", which turns 5 into "5m".
    static constexpr Row kRows[] = {
        {"time.unit.day", "{0}d"}, {"time.unit.hour", "{0}h"}, {"time.unit.minute", "{0}m"}, {"time.unit.second", "{0}s"}};
    const Row& row = kRows[static_cast<int>(unit)];
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    const std::string format = localizer ? localizer->GetById(row.id, row.english) : std::string(row.english);
    return engine::Format(format, value);
}

std::string TimeUnits::Two(int64_t a, Unit first, int64_t b, Unit second, bool dropZeroSecond) {
    // Only the second part can go: 1 hour and 0 minutes gives "1h", but 0 hours and 5 minutes
    // stays "0h 5m".
    if (dropZeroSecond && b == 0) return Part(a, first);
    return Part(a, first) + " " + Part(b, second);
}

}  // namespace kinloom
