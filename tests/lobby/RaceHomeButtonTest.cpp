/*
 * Drives one home button through eight race states and checks its text, description, dot and icons
 * after each UpdateView. The table gives each race as seconds since its start, counted back from
 * one fixed time. All rows share the same button, so a row also checks that what the row before it
 * showed has been replaced, or kept where the table says so.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/DateTime.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Text.h"
#include "features/race/RaceData.h"
#include "features/race/RaceHomeButtonNew.h"
#include "foundation/util/DateTimeExtension.h"
#include "support/GameEngineFixture.h"

namespace {

using kinloom::RaceData;
using kinloom::RaceHomeButtonNew;

class RaceHomeButtonTest : public testsupport::GameEngineFixture {};

// The button's icon, line and dot for each status; the times count to the race's end while it runs and to the
// end of the cooldown after it.
TEST_F(RaceHomeButtonTest, ShowsOneIconTheStatusOrTheTimeLeftAndTheDotWhenThereIsSomethingToDo) {
    engine::SceneObject& canvas = engine::SceneObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    RaceHomeButtonNew& button = RaceHomeButtonNew::Build(canvas);
    button.AnimateShow();
    const engine::DateTime now(2026, 3, 14, 12, 0, 0);
    const int64_t epoch = kinloom::DateTimeExtension::ToEpoch(now);
    struct Case {
        const char* what;
        bool unlocked;
        int64_t startedAgo;  // 0: not joined
        bool ended;
        bool desc;
        std::string text;  // "-": as it was
        bool dot;
        const char* icon;
    } cases[] = {
        {"ready", true, 0, false, true, "READY", true, "cooldown"},
        {"locked", false, 0, false, false, "-", false, "cooldown"},
        {"4h 59m left", true, 1, false, true, "4h 59m", false, "flag"},
        {"last second", true, 17'999, false, true, "1s", false, "flag"},
        {"time up", true, 18'001, false, true, "FINISHED", true, "finished"},
        {"cooldown, 5 min left", true, 18'000 + 600 - 300, true, true, "5m", false, "cooldown"},
        {"cooldown at its end", true, 18'000 + 600, true, true, "", false, "cooldown"},
        {"cooldown over", true, 18'000 + 601, true, true, "READY", true, "cooldown"},
    };
    // The text after the previous row, which the "-" row is compared with: the locked race follows
    // the ready one, so READY must still be in the label while the description object is inactive.
    std::string last;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaceData race;
        race._isUnlocked = c.unlocked;
        race._raceDuration = 18'000;
        race._cooldownDuration = 600;
        race._startLevelNumber = 10;
        race._raceLevelCount = 5;
        race._isEnded = c.ended;
        // The race ends at an age of 18000 s and its cooldown at 18600 s: 17999 leaves 1 s, 18300
        // leaves 300 s or 5m, 18600 still counts as cooldown with an empty text, and 18601 is
        // READY. An age of 0 leaves the start unset.
        if (c.startedAgo > 0) race.SetStartEpoch(epoch - c.startedAgo);
        button.UpdateView(race, now);
        EXPECT_EQ(button.descGO->IsActiveSelf(), c.desc);
        EXPECT_EQ(button.statusText->GetText(), c.text == "-" ? last : c.text);
        EXPECT_EQ(button.notifDot->IsActiveSelf(), c.dot);
        EXPECT_EQ(button.flagIcon->IsActiveSelf(), std::string(c.icon) == "flag");
        EXPECT_EQ(button.cooldownIcon->IsActiveSelf(), std::string(c.icon) == "cooldown");
        EXPECT_EQ(button.finishedIcon->IsActiveSelf(), std::string(c.icon) == "finished");
        last = button.statusText->GetText();
    }
}

}  // namespace
