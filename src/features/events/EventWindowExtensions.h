#pragma once
#include "features/events/StringHash.h"

namespace kinloom {

// The event window keys, and which of them an event occurrence dresses in its own asset.
struct EventWindowExtensions {
    static constexpr const char* CalendarEventWindow = "calendar_event";
    static constexpr const char* CalendarTutorialWindow = "calendar_tutorial";
    static constexpr const char* CalendarRewardWindow = "calendar_reward";
    static constexpr const char* CalendarTownMenu = "town_menu";
    static constexpr const char* CalendarTransitionWindow = "calendar_transition";
    static constexpr const char* CalendarWelcome = "calendar_welcome";
    static constexpr const char* TownCollectMain = "towncollect_event";
    static constexpr const char* TownInfo = "towncollect_info";
    // The one event key that brings its own windows.
    static constexpr const char* SuffixedEventKey = "cny";

    static bool HaveSuffix(const StringHash& eventKey, const StringHash& windowKey) {
        const bool suffixed = windowKey == StringHash(CalendarEventWindow) || windowKey == StringHash(CalendarTutorialWindow) ||
                              windowKey == StringHash(CalendarRewardWindow) || windowKey == StringHash(CalendarTownMenu);
        return suffixed && eventKey == StringHash(SuffixedEventKey);
    }
};

}  // namespace kinloom
