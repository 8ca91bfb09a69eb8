/*
 * Counts down to an epoch second on the device clock, while engine time merely limits how often
 * the text is rewritten.
 */
#include "features/seasonal/EndCountdown.h"

#include <algorithm>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "foundation/util/DateTimeExtension.h"

namespace kinloom {

int64_t EndCountdown::Now() { return DateTimeExtension::ToEpoch(engine::DateTime::Now()); }

void EndCountdown::Start(int64_t end) {
    endTime = end;
    hasEnded = Now() >= endTime;
}

bool EndCountdown::Tick() {
    // An end of 0 means not started. The tick that reaches the end still returns true, so the
    // caller writes the empty text once.
    if (hasEnded || endTime == 0) return false;
    const auto second = static_cast<int64_t>(engine::Engine::Current().GetTime().TimeSeconds());
    if (second == lastSecond) return false;
    lastSecond = second;
    if (Now() >= endTime) hasEnded = true;
    return true;
}

std::string EndCountdown::ShortText() const {
    if (hasEnded) return {};
    return DateTimeExtension::ToPrettyShortTimeString(engine::TimeSpan::FromSeconds(double(std::max<int64_t>(0, endTime - Now()))));
}

}  // namespace kinloom
