#include <gtest/gtest.h>

#include <string>

#include "engine/DateTime.h"
#include "features/race/RaceData.h"
#include "features/race/RaceHomeButtonNew.h"
#include "foundation/util/DateTimeExtension.h"

namespace {

using kinloom::RaceData;
using kinloom::RaceHomeButtonNew;

// The button's text for each status: the time left counts to the race's end while it runs and to the end of
// the cooldown after it, never below zero.
TEST(RaceHomeButtonText, ShowsTheStatusOrTheTimeLeftOfTheRaceOrItsCooldown) {
    const engine::DateTime now(2026, 3, 14, 12, 0, 0);
    const int64_t epoch = kinloom::DateTimeExtension::ToEpoch(now);
    struct Case {
        const char* what;
        bool unlocked;
        int64_t startedAgo;  // 0: not joined
        bool ended;
        std::string text;
    } cases[] = {
        {"locked", false, 0, false, "Locked"},
        {"ready", true, 0, false, "Race!"},
        {"90 s left", true, 7200 - 90, false, "1:30"},
        {"two hours left", true, 1, false, "01:59:59"},
        {"time up", true, 7201, false, "Finished"},
        {"cooldown, 5 min left", true, 7200 + 600 - 300, true, "5:00"},
        {"cooldown over", true, 7200 + 601, true, "Race!"},
    };
    for (const Case& c : cases) {
        RaceData race;
        race._isUnlocked = c.unlocked;
        race._raceDuration = 2 * 3600;
        race._cooldownDuration = 600;
        race._startLevelNumber = 10;
        race._raceLevelCount = 5;
        race._isEnded = c.ended;
        if (c.startedAgo > 0) race.SetStartEpoch(epoch - c.startedAgo);
        EXPECT_EQ(RaceHomeButtonNew::StatusText(race, now), c.text) << c.what;
    }
}

}  // namespace
