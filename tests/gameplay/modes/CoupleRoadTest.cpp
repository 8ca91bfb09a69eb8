/*
 * Drives one couple level through two separate game runs that share a data folder, first to a win
 * and then to a loss. The first run clears level 1, joins the couples and quits on the win view
 * without continuing, so the saved progress still points at level 2. The second run therefore goes
 * straight from the menu into the same level, turns losing on and draws wrong pairs until the
 * level ends. The order of the two blocks matters, since the second depends on what the first left
 * on disk.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Json.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/FailResultView.h"
#include "gameplay/WinResultView.h"
#include "gameplay/modes/CoupleConnector.h"
#include "gameplay/modes/CoupleLevel.h"
#include "gameplay/modes/GameplayCoupleManager.h"
#include "level/board/Person.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "support/OldRoad.h"
#include "gameplay/modes/CoupleRoad.h"
#include "support/FileText.h"
#include "support/TempDir.h"

using namespace kinloom;

using namespace coupleroad;

namespace {

constexpr uint64_t kSeed = 20261227;

// Sends the drag through the midpoint, so a line from x = -2 to x = 2 also passes x = 0, then
// gives the game 90 steps to settle before the caller looks at the board again.
void Line(menutest::OldRoadRun& run, const Person& a, const Person& b) {
    const engine::Vec3 from = a.GetTransform().GetPosition(), to = b.GetTransform().GetPosition();
    run.Drag({run.ScreenOf(from), run.ScreenOf(from + (to - from) * 0.5f), run.ScreenOf(to)});
    run.Step(90);
}

bool OnBoard(const engine::Ref<Person>& p) { return p && p->GetSceneObject().IsActiveSelf(); }

TEST(CoupleRoadTest, FromTheHomeTabsPlayACoupleLevelIsWonByDragsAndWithLosingOnItIsLost) {
    testsupport::TempDir dir;
    WriteCoupleConfig(dir / "couple_config.json");
    const auto data = dir / "data";
    {
        menutest::OldRoadRun run(data, dir / "couple_config.json", "720x1280", kSeed);
        // Level 1, a main level, won on the way to the menu.
        WinLevelOneAndContinue(run);
        // A failed ASSERT inside the helper returns from the helper alone, so the test has to stop
        // itself here.
        if (HasFatalFailure()) return;

        CoupleLevel* level = PlayFromHome(run);
        ASSERT_NE(level, nullptr);
        EXPECT_FALSE(Find<GameplayCoupleManager>(run)->_canLose);
        // Each couple joined by a line; one that meets another card on its way snaps there and is tried again.
        const auto& persons = level->ActivePersons();
        // Partners sit at neighbouring indices: eight persons give 0-1, 2-3, 4-5 and 6-7. Writing
        // the bound as c + 1 < size() keeps an empty list from underflowing the unsigned size.
        // Pairs already off the board are skipped in later passes.
        for (int pass = 0; pass < 6 && !level->IsCompleted; ++pass)
            for (size_t c = 0; c + 1 < persons.size() && !level->IsCompleted; c += 2)
                if (OnBoard(persons[c]) && OnBoard(persons[c + 1])) Line(run, *persons[c], *persons[c + 1]);
        // A lost level is completed too, so IsWin is needed to tell the outcomes apart.
        ASSERT_TRUE(level->IsCompleted && level->IsWin);
        auto* win = Find<WinResultView>(run);
        ASSERT_TRUE(run.StepUntil([&] { return win->IsButtonShown(win->_actionButton); }, 60 * 20)) << "the couple level is won";
        // Left without continuing: the couple level stays the current one.
        run.Quit();
    }
    {
        menutest::OldRoadRun run(data, dir / "couple_config.json", "720x1280", kSeed + 1);
        CoupleLevel* level = PlayFromHome(run);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(GameManager::Current()->ProgressManager()->LevelNumber(), 2);
        Find<GameplayCoupleManager>(run)->_canLose = true;
        const auto& persons = level->ActivePersons();
        for (int tries = 0; tries < 20 && !level->IsCompleted; ++tries) {
            // The first person on the board and one who is not their partner.
            Person* a = nullptr;
            Person* b = nullptr;
            for (const auto& p : persons)
                if (OnBoard(p) && !a) a = p.Get();
            // There is no early exit, so b ends as the last match: with persons 0 to 5 on the
            // board and 0 paired with 1, a is 0 and b is 5.
            for (const auto& p : persons)
                if (a && OnBoard(p) && p.Get() != a && !level->IsPersonMatch(*a, *p)) b = p.Get();
            ASSERT_TRUE(a && b);
            Line(run, *a, *b);
        }
        ASSERT_TRUE(level->IsCompleted);
        EXPECT_FALSE(level->IsWin);
        auto* fail = Find<FailResultView>(run);
        ASSERT_TRUE(run.StepUntil([&] { return fail->ButtonsShown(); }, 60 * 10)) << "the couple level is lost";
        run.Quit();
    }
}

}  // namespace
