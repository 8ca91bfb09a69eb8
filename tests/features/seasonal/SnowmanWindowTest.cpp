/*
 * Plays one seasonal visit twice: first headless, to learn where each button lies on screen, then
 * in a real window, where clicks go to those points. The two runs match only because they share
 * the seed, the config, the date and the seeded prefs; a change to one must be made to the other.
 * The window run cannot look into the game's objects, so it waits on the log and on fixed pauses,
 * and its result is judged from the files saved at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "features/seasonal/MenuXmas23Manager.h"
#include "features/seasonal/SnowmanPartViews.h"
#include "features/seasonal/Xmas23Popup.h"
#include "features/seasonal/Xmas23TutorialPopup.h"
#include "foundation/ui/TopRibbonCloseButton.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/GameManager.h"
#include "menu/HomeManager.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;

namespace {

constexpr uint64_t kSeed = 20231210;
constexpr const char* kNow = "2023-12-10T12:00:00Z";

using Pixel = testsupport::WindowPoint;
using testsupport::InWindow;

// A player past level 1 with 60 candy canes from levels, today's login reward taken.
void SeedPlayer(const std::filesystem::path& data) {
    // The claim timestamp is the instant both runs start from, so changing kNow moves the prefs
    // along with the clocks.
    const int64_t now = kinloom::DateTimeExtension::ToEpoch(*engine::DateTime::Parse(kNow));
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear":3,"PrefKey_EventCurrency":60,"PrefKey_DailyReward_ClaimCount":1,)"
                                  R"("PrefKey_DailyReward_LastClaimTimestamp":)" + std::to_string(now) + "}");
}

// Where the road's clicks land, from a headless run of the same start on the same date.
struct RoadPoints {
    Pixel snowman, tutorialClose, buy, item, close;
    std::vector<testsupport::ClosedOffer> arrivalOffers;
};

// Presses through the visit headless and notes each widget's position just before its press. The
// result leaves through a reference because ASSERT macros need a void function; a failure returns
// early with points half filled, so the caller must ask HasFatalFailure before using them.
void ComputeRoad(const std::filesystem::path& data, const std::filesystem::path& config, RoadPoints& points) {
    SeedPlayer(data);
    engine::ManualClock clock(*engine::DateTime::Parse(kNow));
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed, &clock);
    ASSERT_TRUE(twin.StepUntil([&] { return twin.MenuReady(); }, 60 * 30));
    // The offers closed here are listed, and the window run closes the same list.
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &points.arrivalOffers));
    auto* home = twin.Find<kinloom::HomeManager>();
    ASSERT_TRUE(home && home->_xmas23Button);
    points.snowman = InWindow(twin.ScreenOf(home->_xmas23Button->_button));
    ASSERT_TRUE(twin.TapWhenShown(home->_xmas23Button->_button));
    kinloom::Xmas23Popup* popup = nullptr;
    // The condition assigns popup itself, so a successful wait also leaves the pointer set for the
    // lines below.
    ASSERT_TRUE(twin.StepUntil([&] { return (popup = home->_menuXmas23Manager->Popup()) != nullptr; }, 120));
    twin.Step(90);
    points.tutorialClose = InWindow(twin.ScreenOf(popup->_tutorialPopup->_closeButton));
    ASSERT_TRUE(twin.TapWhenShown(popup->_tutorialPopup->_closeButton));
    twin.Step(60);
    points.buy = InWindow(twin.ScreenOf(popup->_snowmanBuyButton->_button));
    ASSERT_TRUE(twin.TapWhenShown(popup->_snowmanBuyButton->_button));
    twin.Step(150);
    auto* xmas = kinloom::GameManager::Current()->Xmas23Manager();
    // With exactly one part owned, front() below can only be the part just bought.
    ASSERT_EQ(xmas->GetOwnedSnowmanPartCount(), 1);
    kinloom::SnowmanPartItem* item = popup->FindItem(xmas->Data().OwnedSnowmanPartIds().front());
    ASSERT_TRUE(item);
    // The last two points are only measured, not pressed: the twin ends with its part still on the
    // snowman.
    points.item = InWindow(twin.ScreenOf(item->_button));
    points.close = InWindow(twin.ScreenOf(popup->_closeButton->_closeButton));
}

using SnowmanWindowTest = testsupport::WindowTest;

// On 10 December 2023 in a real window: the snowman button opens the builder, the tutorial closes, a buy puts a
// part on the snowman, a click on it in the grid takes it off, and close returns to the home screen.
TEST_F(SnowmanWindowTest, TheSnowmanButtonOpensTheBuilderWhereAPartIsBoughtAndTakenOff) {
    const auto config = OldConfig();
    RoadPoints road;
    // The twin plays in a folder of its own, so its purchase does not reach the record that the
    // window run writes and the checks read.
    ComputeRoad(dir / "twin", config, road);
    if (HasFatalFailure()) return;

    SeedPlayer(data);
    const auto shots = testsupport::ShotsFolder("SnowmanWindowTest_shots");
    testsupport::WindowGame start = Game(config, kSeed);
    start.now = kNow;
    auto shot = [&](const char* name) { Shot(shots, name, 300); };

    testsupport::StartInWindow(session, start, log);
    if (HasFatalFailure()) return;
    // This line in the log tells that the home scene is loaded; the later steps have no such
    // signal here and get a fixed pause each.
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded MainMenuScene", 60s));
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(4s);
    shot("01_home_with_snowman_button.png");
    ASSERT_TRUE(session.Click(road.snowman.x, road.snowman.y));
    std::this_thread::sleep_for(3s);
    shot("02_tutorial.png");
    ASSERT_TRUE(session.Click(road.tutorialClose.x, road.tutorialClose.y));
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(session.Click(road.buy.x, road.buy.y));
    std::this_thread::sleep_for(3s);
    shot("03_bought.png");
    ASSERT_TRUE(session.Click(road.item.x, road.item.y));
    std::this_thread::sleep_for(1500ms);
    shot("04_taken_off.png");
    ASSERT_TRUE(session.Click(road.close.x, road.close.y));
    std::this_thread::sleep_for(2s);
    shot("05_home_again.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    // Read only after the game was closed, so the checks see what a next start would load.
    const engine::Json record = engine::Json::parse(testsupport::ReadFile(data / "Xmas23.dat"));
    EXPECT_EQ(record["owned_sm_part_ids"].size(), 1u) << "one part bought";
    // Stops the test before index 0 is read from an empty list, which the EXPECT above would let
    // through.
    ASSERT_EQ(record["owned_sm_part_ids"].size(), 1u);
    // Other kinds may keep their entries; what counts is that no kind still holds the bought id.
    for (const auto& [kind, id] : record["used_sm_part_id_map"].items())
        EXPECT_NE(id, record["owned_sm_part_ids"][0]) << kind << ": taken off again";
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / "prefs.json"));
    // 60 canes were seeded and 55 are left, so the one part cost 5. The default of 0 makes a
    // missing key fail too.
    EXPECT_EQ(prefs.value("PrefKey_EventCurrency", 0), 55);
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
