/*
 * Starts the game headlessly at several screen shapes and checks where views of the home tab land
 * on the screen. OpenHome prepares the config and player, runs until the menu has started, closes
 * the arrival popups and leaves the run and the home in an OldHome. The tests then turn views into
 * screen rectangles with OnScreen and compare them for overlap. Each size gets a fresh run, so
 * nothing carries over from one shape to the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/ScreenPoints.h"
#include "features/town/TownBuildButton.h"
#include "liveops/OfferButtons.h"
#include "menu/HomeManager.h"
#include "menu/HomeProgressNode.h"
#include "menu/MainMenuManager.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/TourCase.h"

using namespace kinloom;

namespace {

// The screen rectangle of a view, from its corners.
engine::Rect OnScreen(const engine::RectTransform& rect) {
    // Two opposite corners describe the whole rectangle only while the view is not rotated.
    const engine::Rect r = rect.GetRect();
    engine::Vec2 low, high;
    EXPECT_TRUE(engine::ui::LocalToScreenPoint(rect, {r.x, r.y}, low) && engine::ui::LocalToScreenPoint(rect, {r.x + r.width, r.y + r.height}, high))
        << rect.GetName();
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// A returning player at level 23 on the home tab, the offers shown on arrival closed.
struct OldHome {
    // Members are destroyed in reverse order, so the run ends before the folder it was given.
    testsupport::TempDir dir;
    std::optional<menutest::OldRoadRun> run;
    HomeManager* home = nullptr;
};

// Returns nothing so that it can use ASSERT; callers wrap it in ASSERT_NO_FATAL_FAILURE, since a
// failed ASSERT here leaves only this function and home stays null.
void OpenHome(OldHome& h, const char* size) {
    menutest::WriteOldGenerationConfig(h.dir / "old_config.json");
    testsupport::SeedTourPlayer(h.dir / "data", Language::English, 23);
    auto& run = h.run.emplace(h.dir / "data", h.dir / "old_config.json", size, 20261230);
    MainMenuManager* menu = nullptr;
    // The condition also assigns menu, so it is non-null once the wait succeeds.
    ASSERT_TRUE(run.StepUntil([&] { return (menu = run.Find<MainMenuManager>()) && menu->IsStartUpDone(); }, 60 * 30));
    std::vector<testsupport::WindowPoint> closes;
    testsupport::CloseHomeQueue(run, closes, 8, 1280);
    run.Step(60);
    h.home = menu->_homeManager.Get();
    ASSERT_TRUE(h.home);
}

// A returning player's home tab with its timed offers shown beside Play: no offer's button lies over a level of
// the path, at any screen shape.
TEST(OldHomeLayoutTest, TheHomeOffersStandClearOfThePathsLevels) {
    for (const char* size : {"720x1280", "540x960", "1280x720"}) {
        SCOPED_TRACE(size);
        OldHome h;
        ASSERT_NO_FATAL_FAILURE(OpenHome(h, size));
        auto& run = *h.run;
        std::vector<engine::Rect> offers;
        for (auto* holder : run.GetEngine().GetWorld().FindObjectsOfType<OfferButtonHolder>())
            if (holder->_placementName == "old_home")
                for (const auto& place : holder->_buttonContainers)
                    if (place && place->GetSceneObject().IsActiveInHierarchy()) offers.push_back(OnScreen(*place->GetSceneObject().GetRectTransform()));
        // Without this, an empty list would let the overlap loop below pass having compared
        // nothing.
        ASSERT_FALSE(offers.empty()) << "the home shows timed offers";
        HomeManager* home = h.home;
        for (const auto& node : home->_nodes) {
            ASSERT_TRUE(node && node->_rectTransform);
            const engine::Rect level = OnScreen(*node->_rectTransform);
            for (const auto& offer : offers)
                EXPECT_FALSE(level.Overlaps(offer)) << node->GetSceneObject().GetName() << " at y " << level.yMin() << ".." << level.yMax()
                                                    << ", an offer at y " << offer.yMin() << ".." << offer.yMax();
        }
        run.Quit();
    }
}

// The town tutorial's finger, shown to a player whose town can be built, touches the town button it points at.
TEST(OldHomeLayoutTest, TheTownFingerTouchesTheTownButton) {
    for (const char* size : {"720x1280", "1280x720"}) {
        SCOPED_TRACE(size);
        OldHome h;
        ASSERT_NO_FATAL_FAILURE(OpenHome(h, size));
        auto& run = *h.run;
        HomeManager* home = h.home;
        ASSERT_TRUE(home->_townFingerCursor && home->_townBuildButton);
        // Checked before measuring, as the rectangle of a hidden finger would say nothing about
        // what the player sees.
        ASSERT_TRUE(home->_townFingerCursor->IsActiveInHierarchy()) << "the town tutorial can run at this level";
        const engine::Rect finger = OnScreen(*home->_townFingerCursor->GetRectTransform());
        const engine::Rect button = OnScreen(*home->_townBuildButton->GetSceneObject().GetRectTransform());
        EXPECT_TRUE(finger.Overlaps(button)) << "finger at " << finger.Center().x << "," << finger.Center().y << ", town button at "
                                             << button.Center().x << "," << button.Center().y;
        // Screen y grows upwards here: a finger centred at y 300 under a button centred at y 380
        // passes, one at 400 fails even if the two overlap.
        EXPECT_LT(finger.Center().y, button.Center().y) << "under the button, pointing up at it";
        run.Quit();
    }
}

}  // namespace
