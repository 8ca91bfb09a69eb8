/*
 * Drives the game's home screen and its town screen in a real window and checks the screenshots
 * and the log. Each test first seeds a folder with a player's saved state, then runs the same
 * player headless as a twin, where objects can be looked up and tapped, and notes the window
 * points of those taps. It then seeds the windowed game's folder the same way and replays the
 * clicks by position alone. The points therefore hold only while twin and window share the config,
 * the seed, the size and the order of clicks. Fatal failures inside the helpers don't end a test
 * by themselves, so the tests check for them before going on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/Text.h"
#include "features/town/Building.h"
#include "features/town/BuildingChoiceItem.h"
#include "features/town/BuildingModel.h"
#include "features/town/BuildingDescView.h"
#include "features/town/TownChoiceView.h"
#include "features/town/TownLockBar.h"
#include "foundation/ui/TopRibbonCloseButton.h"
#include "features/town/Town.h"
#include "features/town/TownBuildButton.h"
#include "features/town/TownLot.h"
#include "features/town/TownManager.h"
#include "features/town/TownPersonalData.h"
#include "foundation/ui/MenuPopup.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/ProgressLevelData.h"
#include "menu/HomeManager.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "menu/OldTownPlay.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/PngImage.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;

namespace {

// Passed to the headless runs and to the windowed game alike, so that points found in one can be
// clicked in the other.
constexpr uint64_t kSeed = 20261230;

using testsupport::InWindow;

// Writes the prefs as a single JSON object with the level spliced in as a bare number: level 2
// gives {"PrefKey_LevelLinear":2,"PrefKey_CurrencyVersion":7}.
void SeedPlayer(const std::filesystem::path& data, int level) {
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear":)" + std::to_string(level) + R"(,"PrefKey_CurrencyVersion":7})");
}

// town1 with its cottage built, as the home screen's town reads it at start.
constexpr const char* kCottageBuilt =
    R"({"towns":[{"town_id":"town1","is_complete":false,"is_claimed":false,"buildings":[{"building_id":"house2",)"
    R"("is_built":true,"built_model_name":"","persons":[{"id":"aB3dE9xZ","portrait_name":"Woman_Light","person_name":"Anna"}]}],)"
    R"("birth_count":1}],"persons":[]})";

// A player past the town tutorial, whose town screen closes at once.
void SeedTutorialDone(const std::filesystem::path& data, int level) {
    SeedPlayer(data, level);
    // The file name comes from the game's own class, so the record follows along if that constant
    // changes.
    testsupport::WriteFile(data / kinloom::TownPersonalData::kFileName, kCottageBuilt);
}

// May return null. MenuStarted checks for that; the point helpers dereference the menu manager
// directly because they have already waited for MenuStarted to hold.
template <class T>
T* Find(menutest::OldRoadRun& run) {
    return run.GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
}

// False while the manager doesn't exist yet, so it can be polled from a run's very first step.
bool MenuStarted(menutest::OldRoadRun& run) {
    auto* menu = Find<kinloom::MainMenuManager>(run);
    return menu && menu->IsStartUpDone();
}

// The first main level of the shipped progression whose node is Hard, read from a headless start.
int FirstHardLevel(const std::filesystem::path& data, const std::filesystem::path& config) {
    // Level 2 because a level 1 player starts inside the level instead of at the menu, which is
    // what the wait below needs.
    SeedPlayer(data, 2);
    menutest::OldRoadRun probe(data, config, testsupport::kWindowSize, kSeed);
    // EXPECT and not ASSERT: gtest's fatal assertions return without a value, so they can't be
    // used in a function that returns int. A failed wait goes on to the null checks below. The
    // wait is capped at 60 * 30 = 1800 steps.
    EXPECT_TRUE(probe.StepUntil([&] { return MenuStarted(probe); }, 60 * 30));
    auto* gm = Find<kinloom::GameManager>(probe);
    if (!gm || !gm->ProgressManager()) return 0;
    // Tries levels 1 to 299 in rising order and returns at the first Hard one; a level without an
    // entry is skipped.
    for (int level = 1; level < 300; ++level)
        if (auto* entry = gm->ProgressManager()->GetProgressLevelData(level); entry && entry->NodeType() == kinloom::ProgressNodeType::Hard)
            return level;
    // Zero means nothing was found. It can't be mistaken for a level since the search starts at 1,
    // and the test asserts a result above 0.
    return 0;
}

using oldtown::ClosePopups;

// Where the taps land, from a headless run of the same player, seed and size: the popups the home queue shows
// first, the town button, the town screen's close and a point of the town screen's own backdrop.
struct HomePoints {
    // Kept in the order the twin closes the popups; the window must be clicked in that same order.
    std::vector<testsupport::WindowPoint> popupCloses;
    testsupport::WindowPoint townButton, townClose, backdrop;
};

// Returns void so that ASSERT can be used. A failed ASSERT leaves only this function, with the
// later points unset, which is why the caller checks HasFatalFailure before it uses them.
void ComputePoints(const std::filesystem::path& data, const std::filesystem::path& config, int level, HomePoints& points) {
    SeedTutorialDone(data, level);
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil([&] { return MenuStarted(twin); }, 60 * 30));
    ClosePopups(twin, points.popupCloses);
    kinloom::HomeManager& home = *Find<kinloom::MainMenuManager>(twin)->_homeManager;
    kinloom::HomePlayButton& play = *home._playButton;
    EXPECT_TRUE(play._borderImage && play._borderImage->IsEnabled()) << "the Hard level's play button wears its border";

    kinloom::TownManager& town = *home._townManager;
    ASSERT_TRUE(town.IsReady()) << "the first town is shown";
    points.townButton = InWindow(twin.ScreenOf(home._townBuildButton->_button));
    // The twin makes the tap itself, as the close button and the backdrop are measured with the
    // town screen open.
    twin.Tap(twin.ScreenOf(home._townBuildButton->_button));
    twin.Step(60);
    ASSERT_TRUE(home.IsOnTown());
    points.townClose = InWindow(twin.ScreenOf(town._closeButton));
    const engine::RectTransform& backdrop = *town._backgroundImage->GetSceneObject().GetRectTransform();
    const engine::Rect r = backdrop.GetRect();
    engine::Vec2 edge;
    // The point lies 6 units in from the backdrop's left edge at half its height. For a rect with
    // x = -200, y = -400 and height 800 that is (-194, 0), which is then turned into a screen
    // point.
    ASSERT_TRUE(engine::ui::LocalToScreenPoint(backdrop, {r.x + 6, r.y + r.height / 2}, edge));
    points.backdrop = InWindow(edge);
    // Closing the town here shows that the close button's point works before a window is opened
    // for it.
    twin.Tap(twin.ScreenOf(town._closeButton));
    twin.Step(60);
    ASSERT_FALSE(home.IsOnTown());
}

using HomeWindowTest = testsupport::WindowTest;

TEST_F(HomeWindowTest, APlayerAtAHardLevelOpensTheTownAndClosesItInARealWindow) {
    const auto config = OldConfig();
    // The probe, the twin and the windowed game each get their own folder, so what one run saves
    // doesn't leak into the next.
    const int level = FirstHardLevel(dir / "probe", config);
    ASSERT_GT(level, 0) << "the shipped progression has a Hard level";
    HomePoints points;
    ComputePoints(dir / "twin", config, level, points);
    if (HasFatalFailure()) return;

    // Same level and same town record as the twin had; a different player could meet other popups
    // or another layout, and the points would miss.
    SeedTutorialDone(data, level);
    const auto shots = testsupport::ShotsFolder("kinloom-home-window");
    // The colour at the town screen's backdrop point in a fresh screenshot.
    auto shot = [&](const char* name) -> uint32_t {
        const auto file = shots / name;
        EXPECT_TRUE(session.Screenshot(file)) << name;
        auto png = testsupport::PngImage::Load(file.string());
        EXPECT_FALSE(png.Empty()) << name;
        EXPECT_GT(png.ColourCount(8), 8u) << name << " is not blank";
        // An unreadable picture gives 0 instead of a pixel read; the EXPECT above has already
        // marked the test as failed.
        return png.Empty() ? 0 : png.Pixel(points.backdrop.x, points.backdrop.y);
    };

    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 4s);
    if (HasFatalFailure()) return;
    // The popups go first, as the twin found the town button only after closing them. The pause
    // gives the window time to settle before the next click.
    for (auto p : points.popupCloses) {
        ASSERT_TRUE(session.Click(p.x, p.y));
        std::this_thread::sleep_for(2s);
    }
    // Three colours are read at one and the same pixel: home, town, home again. The second must
    // differ from the first and the third must equal it exactly, so the point has to show
    // something plain and still in the home view.
    const uint32_t home = shot("01_home_hard.png");
    ASSERT_TRUE(session.Click(points.townButton.x, points.townButton.y));
    std::this_thread::sleep_for(2s);
    const uint32_t town = shot("02_town.png");
    EXPECT_NE(town, home) << "the town screen covers the home view";
    ASSERT_TRUE(session.Click(points.townClose.x, points.townClose.y));
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(shot("03_home_again.png"), home) << "closing the town brings the home view back";
    // The game is closed before its log is searched, so that lines written up to the end are
    // included.
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    EXPECT_EQ(testsupport::ReadFile(log).find("Init town load error!"), std::string::npos);
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace

namespace {

// Level 2 is enough here: the player starts at the menu, and the seeded record already has the
// cottage built.
void SeedTownPlayer(const std::filesystem::path& data) { SeedTutorialDone(data, 2); }

// The town screen's drawn things, from a headless twin: each shown emoji (models, props, site icons) by
// name, and a point of the town's ground away from all of them.
struct TownPoints {
    std::vector<testsupport::WindowPoint> popupCloses;
    testsupport::WindowPoint townButton, ground, farmSite;
    // A list of pairs and not a map, because several images can carry the same name and each one's
    // point is checked.
    std::vector<std::pair<std::string, testsupport::WindowPoint>> drawn;
};

void ComputeTownPoints(const std::filesystem::path& data, const std::filesystem::path& config, TownPoints& points) {
    SeedTownPlayer(data);
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil([&] { return MenuStarted(twin); }, 60 * 30));
    ClosePopups(twin, points.popupCloses);
    kinloom::HomeManager& home = *Find<kinloom::MainMenuManager>(twin)->_homeManager;
    kinloom::TownManager& manager = *home._townManager;
    ASSERT_TRUE(manager.IsReady());
    kinloom::Town* town = manager.FocusTown();
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->TownId, "town1");
    ASSERT_NE(town->GetBuilding("house2"), nullptr);
    EXPECT_TRUE(town->GetBuilding("house2")->IsBuilt()) << "the fixture record built the cottage";
    points.townButton = InWindow(twin.ScreenOf(home._townBuildButton->_button));
    // The town is opened before the images are gathered, so their points are those of the town
    // screen as the window will show it.
    twin.Tap(twin.ScreenOf(home._townBuildButton->_button));
    twin.Step(60);
    ASSERT_TRUE(home.IsOnTown());
    for (auto* image : town->GetSceneObject().GetComponentsInChildren<engine::ui::Image>(false)) {
        // With a start position of 0, rfind can match only at the very front, so this is a prefix
        // test: "emoji/house" gives 0 and is kept, while "ui/emoji/house" gives npos and is
        // skipped.
        if (image->GetSprite().key.rfind("emoji/", 0) != 0) continue;
        const std::string& name = image->GetSceneObject().GetName();
        points.drawn.push_back({name, InWindow(twin.ScreenOf(*image->GetSceneObject().GetRectTransform()))});
    }
    engine::SceneObject* ground = town->GetSceneObject().FindChild("Ground");
    ASSERT_NE(ground, nullptr);
    const engine::RectTransform& rect = *ground->GetRectTransform();
    engine::Vec2 corner;
    // 30 units in from the ground's left edge at half its height, to stay clear of the drawn
    // things.
    ASSERT_TRUE(engine::ui::LocalToScreenPoint(rect, {rect.GetRect().x + 30, rect.GetRect().y + rect.GetRect().height / 2}, corner));
    points.ground = InWindow(corner);
    // Lots without a building are passed over. The farm is the building with the id house1; its
    // lot is the one the window test clicks and then looks for in the log.
    for (const auto& lot : town->TownLots)
        if (lot->Building && lot->Building->BuildingId == "house1")
            points.farmSite = InWindow(twin.ScreenOf(*lot->GetSceneObject().GetRectTransform()));
}

// How many colours a small square around the point holds: an emoji has many, a flat fill one.
size_t ColoursAround(const testsupport::PngImage& png, testsupport::WindowPoint p, int radius = 10) {
    // Counts distinct pixel values in a square of side 2 * radius + 1, cut off at the picture's
    // borders. Radius 10 covers up to 21 x 21 = 441 pixels, radius 4 up to 81. At p.x = 3 with
    // radius 10, x runs from 0 to 13, so 14 columns are read instead of 21.
    std::set<uint32_t> colours;
    for (int y = std::max(0, p.y - radius); y <= std::min(png.Height() - 1, p.y + radius); ++y)
        for (int x = std::max(0, p.x - radius); x <= std::min(png.Width() - 1, p.x + radius); ++x) colours.insert(png.Pixel(x, y));
    return colours.size();
}

TEST_F(HomeWindowTest, TheTownButtonOpensTheFirstTownFromItsFileWithTheRecordsCottageBuilt) {
    const auto config = dir / "old_config.json";
    menutest::WriteOldGenerationConfig(config);
    TownPoints points;
    ComputeTownPoints(dir / "twin", config, points);
    if (HasFatalFailure()) return;
    const std::set<std::string> expected = {"Model_default", "Prop", "BuildIcon"};
    // The set folds repeated names together, since here it only matters that each expected kind
    // occurs at least once. The twin settles this before any window is opened.
    std::set<std::string> names;
    for (auto& [name, at] : points.drawn) names.insert(name);
    for (const std::string& name : expected) EXPECT_TRUE(names.count(name)) << name << " is shown";

    SeedTownPlayer(data);
    const auto shots = testsupport::ShotsFolder("kinloom-home-window");
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 4s);
    if (HasFatalFailure()) return;
    for (auto p : points.popupCloses) {
        ASSERT_TRUE(session.Click(p.x, p.y));
        std::this_thread::sleep_for(2s);
    }
    ASSERT_TRUE(session.Click(points.townButton.x, points.townButton.y));
    std::this_thread::sleep_for(2s);
    const auto file = shots / "04_town_from_file.png";
    ASSERT_TRUE(session.Screenshot(file));
    auto png = testsupport::PngImage::Load(file.string());
    ASSERT_FALSE(png.Empty());
    EXPECT_GT(png.ColourCount(8), 8u) << "not blank";
    // The smaller radius keeps the square within the bare ground; up to 3 colours are allowed
    // instead of exactly 1.
    EXPECT_LE(ColoursAround(png, points.ground, 4), 3u) << "the ground is a plain fill";
    for (auto& [name, at] : points.drawn)
        EXPECT_GT(ColoursAround(png, at), 12u) << name << " at " << at.x << "," << at.y << " is drawn";
    // Clicks on the open town reach the town camera: the farm's site picks the site, the ground the town.
    ASSERT_TRUE(session.Click(points.farmSite.x, points.farmSite.y));
    std::this_thread::sleep_for(1s);
    // The site has to be clicked before the ground, because the log is checked for the two
    // selections in that order.
    ASSERT_TRUE(session.Click(points.ground.x, points.ground.y));
    std::this_thread::sleep_for(1s);
    const auto tapped = shots / "05_town_tapped.png";
    ASSERT_TRUE(session.Screenshot(tapped));
    EXPECT_GT(testsupport::PngImage::Load(tapped.string()).ColourCount(8), 8u) << "not blank";
    ASSERT_TRUE(session.CloseWindow());
    // Waits up to 30 seconds for a clean exit code of 0 and prints the log if that fails. Only
    // after this is the log read, so both selections have had their chance to be written.
    EXPECT_EQ(session.WaitForExit(30s), 0) << testsupport::ReadFile(log);
    const std::string text = testsupport::ReadFile(log);
    EXPECT_EQ(text.find("Init town load error!"), std::string::npos);
    // Each find gives the position of the first match, so the smaller position is the earlier
    // line. npos is the largest size_t: a missing ground line would still satisfy the less-than
    // check, which is why both are also compared with npos.
    const size_t site = text.find("[TownCamera] Selected town lot Lot_house1");
    const size_t ground = text.find("[TownCamera] Selected town town1");
    EXPECT_NE(site, std::string::npos) << text;
    EXPECT_NE(ground, std::string::npos);
    EXPECT_LT(site, ground) << "in the order of the clicks";
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace

namespace {

// A player at level 16 with hammers, Anna already waiting in the cottage's slot: the cottage can be built and
// has a premium model.
constexpr const char* kCottageReady =
    R"({"towns":[{"town_id":"town1","is_complete":false,"is_claimed":false,"buildings":[{"building_id":"house2",)"
    R"("is_built":false,"built_model_name":"","persons":[{"id":"aB3dE9xZ","portrait_name":"Woman_Light","person_name":"Anna"}]}],)"
    R"("birth_count":1}],"persons":[]})";

// Like SeedPlayer but with 40 of the town currency, and with a record whose cottage is not built
// yet. Used for the locked player at level 2 and the building one at level 16.
void SeedBuilder(const std::filesystem::path& data, int level) {
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear":)" + std::to_string(level) +
                                      R"(,"PrefKey_CurrencyVersion":7,"PrefKey_TownCurrency":40})");
    testsupport::WriteFile(data / kinloom::TownPersonalData::kFileName, kCottageReady);
}

// The clicks of the walk through the town screen, found by a headless twin that makes the same ones.
struct WalkPoints {
    std::vector<testsupport::WindowPoint> popupCloses;
    // For a level of 15 or less only townButton is filled in; the points from cottage onwards need
    // an open town1.
    testsupport::WindowPoint townButton, cottage, build, pickDefault, townClose, next, prev;
};

// Plays the whole walk in the twin and asserts the state after each tap. Each point is taken just
// before its tap, so it belongs to the screen the window will show at that same stage. Adding or
// dropping a tap here means changing the clicks in the test too.
void ComputeWalk(const std::filesystem::path& data, const std::filesystem::path& config, int level, WalkPoints& points) {
    SeedBuilder(data, level);
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil([&] { return MenuStarted(twin); }, 60 * 30));
    ClosePopups(twin, points.popupCloses);
    kinloom::HomeManager& home = *Find<kinloom::MainMenuManager>(twin)->_homeManager;
    kinloom::TownManager& town = *home._townManager;
    ASSERT_TRUE(twin.StepUntil([&] { return town.IsReady(); }, 120));
    points.townButton = InWindow(twin.ScreenOf(home._townBuildButton->_button));
    twin.Tap(twin.ScreenOf(home._townBuildButton->_button));
    twin.Step(60);
    ASSERT_TRUE(home.IsOnTown());
    kinloom::Town& first = *town.FocusTown();
    ASSERT_EQ(first.TownId, "town1");
    // The bar must be shown exactly when the level is 15 or less: at level 2 both sides are true,
    // at level 16 both are false.
    ASSERT_EQ(town._lockBar->GetSceneObject().IsActiveSelf(), level <= 15) << "town1 opens after 15 levels";
    if (level <= 15) return;
    kinloom::TownLot* cottage = first.GetTownLot(first.GetBuilding("house2"));
    ASSERT_NE(cottage, nullptr);
    points.cottage = InWindow(twin.ScreenOf(*cottage->GetSceneObject().GetRectTransform()));
    twin.Tap(twin.ScreenOf(*cottage->GetSceneObject().GetRectTransform()));
    twin.Step(60);
    ASSERT_TRUE(town._buildDescView->IsShow) << "the site's balloon";
    points.build = InWindow(twin.ScreenOf(town._buildDescView->_actionButton));
    twin.Tap(twin.ScreenOf(town._buildDescView->_actionButton));
    twin.Step(90);
    // The build button must not build at once. If it did, the choice view searched below would
    // have nothing to offer and the pickDefault click would land on something else.
    ASSERT_FALSE(cottage->Building->IsBuilt()) << "two models: the choice first";
    // The tutorial's build step: its choice has no close button, the default model builds the cottage and
    // only then the screen closes; opened again, the town is free to leave.
    kinloom::BuildingChoiceItem* standard = nullptr;
    // Items can be null, inactive or without a model, so each is tested before its name is read.
    for (auto& item : town._buildingChoiceView->Items())
        if (item && item->GetSceneObject().IsActiveSelf() && item->Model() && item->Model()->ModelName == "default") standard = item.Get();
    ASSERT_NE(standard, nullptr);
    points.pickDefault = InWindow(twin.ScreenOf(standard->_pickNormalButton));
    twin.Tap(twin.ScreenOf(standard->_pickNormalButton));
    // A longer wait than after the other taps, as the cottage has to be built by the next line.
    twin.Step(150);
    ASSERT_TRUE(cottage->Building->IsBuilt());
    points.townClose = InWindow(twin.ScreenOf(town._closeButton));
    twin.Tap(twin.ScreenOf(town._closeButton));
    twin.Step(60);
    ASSERT_FALSE(home.IsOnTown()) << "the tutorial lets the player out once the cottage stands";
    // Opens the town again, since the buttons for the next and previous town are used with the
    // tutorial's step behind. The test clicks townClose and townButton at this same place in the
    // walk.
    twin.Tap(twin.ScreenOf(home._townBuildButton->_button));
    twin.Step(60);
    ASSERT_TRUE(home.IsOnTown());
    points.next = InWindow(twin.ScreenOf(town._nextTownButton));
    twin.Tap(twin.ScreenOf(town._nextTownButton));
    twin.Step(90);
    ASSERT_EQ(town.FocusTown()->TownId, "town2");
    EXPECT_EQ(town._lockBar->_descText->GetText(), "Complete previous town to unlock");
    // Measured while town2 is in focus, which is also when the window clicks it.
    points.prev = InWindow(twin.ScreenOf(town._prevTownButton));
    twin.Tap(twin.ScreenOf(town._prevTownButton));
    twin.Step(90);
    ASSERT_EQ(town.FocusTown()->TownId, "town1");
}

TEST_F(HomeWindowTest, ANewPlayerFindsTown1LockedAndAtLevel16OpensASiteItsModelChoiceAndTheNextTown) {
    const auto config = dir / "old_config.json";
    menutest::WriteOldGenerationConfig(config);
    const auto shots = testsupport::ShotsFolder("HomeWindowTest_OldTown_shots");
    auto shot = [&](const std::string& name) {
        // An ASSERT in a lambda leaves only the lambda, so the test body runs on after a failed
        // picture or click until the next HasFatalFailure check.
        const auto file = shots / name;
        ASSERT_TRUE(session.Screenshot(file)) << name;
        auto png = testsupport::PngImage::Load(file.string());
        ASSERT_FALSE(png.Empty()) << name;
        EXPECT_GT(png.ColourCount(8), 8u) << name << " is not blank";
    };
    auto click = [&](testsupport::WindowPoint p, std::chrono::milliseconds settle) {
        // A click that fails returns before the pause.
        ASSERT_TRUE(session.Click(p.x, p.y));
        std::this_thread::sleep_for(settle);
    };

    // At level 2 (a level 1 player starts inside that level): the town button shows town1 locked.
    WalkPoints fresh;
    // Gives only the popups and the town button, as the walk stops at the locked town; the level 2
    // half clicks nothing else.
    ComputeWalk(dir / "twin2", config, 2, fresh);
    if (HasFatalFailure()) return;
    SeedBuilder(data, 2);
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 4s);
    if (HasFatalFailure()) return;
    for (auto p : fresh.popupCloses) click(p, 2s);
    shot("01_home_level2.png");
    click(fresh.townButton, 2s);
    shot("02_town1_locked.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    // Level 16: town1 open; its cottage, the balloon, the model choice, the next town and back.
    WalkPoints walk;
    ComputeWalk(dir / "twin16", config, 16, walk);
    // HasFatalFailure looks at the whole test so far, so this also stops after a failed click or
    // picture in the level 2 half, not just after a failed ComputeWalk.
    if (HasFatalFailure()) return;
    // Seeds the folder of the level 2 run anew, so the second start meets a level 16 player with
    // the cottage unbuilt.
    SeedBuilder(data, 16);
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 4s);
    if (HasFatalFailure()) return;
    for (auto p : walk.popupCloses) click(p, 2s);
    click(walk.townButton, 2s);
    shot("03_town1_open.png");
    click(walk.cottage, 1500ms);
    shot("04_cottage_balloon.png");
    click(walk.build, 2s);
    shot("05_model_choice.png");
    // The longest pause of the walk, matching the twin's longer wait for the building.
    click(walk.pickDefault, 3s);
    shot("06_cottage_built.png");
    // Close and reopen as the twin did; the next button's point was taken after that second
    // opening.
    click(walk.townClose, 2s);
    click(walk.townButton, 2s);
    click(walk.next, 2s);
    shot("07_town2.png");
    click(walk.prev, 2s);
    shot("08_town1_again.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    // Started again, the cottage still stands.
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 4s);
    // Nothing is seeded before this start, so the town in the last picture comes from what the
    // game itself saved. The town button's point from the walk is used again, with no popups
    // clicked away first.
    if (HasFatalFailure()) return;
    shot("09_home_after_restart.png");
    click(walk.townButton, 2s);
    shot("10_town1_after_restart.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    const std::string text = testsupport::ReadFile(log);
    EXPECT_EQ(text.find("Init town load error!"), std::string::npos);
    EXPECT_EQ(text.find("Town Load Error"), std::string::npos);
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
