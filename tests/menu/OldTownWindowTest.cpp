/*
 * Plays the town screen in a real window and judges it by screenshots, the log and what the game
 * saved. A test first plays a headless run to prepare a data folder, copies that folder for the
 * window and for a headless twin, and lets the twin make the planned clicks while their points are
 * noted. The window game then starts on its own copy with the same config and seed and repeats
 * those clicks blind, waiting in real time between them. The order prepare, copy, twin, window is
 * therefore fixed. Two tests finish by loading the window's folder headless to read the saved
 * town; the third ends with the level started from the popup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ui/Image.h"
#include "features/town/RecommendPlayPopup.h"
#include "features/town/Town.h"
#include "features/town/TownChoiceView.h"
#include "features/town/TownBuildButton.h"
#include "features/town/TownCompleteView.h"
#include "features/town/TownTutorialManager.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "menu/HomeManager.h"
#include "menu/MainMenuManager.h"
#include "menu/OldTownPlay.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/PngImage.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;
using testsupport::InWindow;
using testsupport::WindowPoint;

namespace {

// Every run, headless or in the window, gets this same seed, so that the window can be expected to
// meet what its twin met. A different seed in just one of them could make the noted points miss.
constexpr uint64_t kSeed = 20261231;

// A new player sixteen levels on with `hammers`, no town played yet.
void SeedNewTownPlayer(const std::filesystem::path& data, int hammers) {
    // The raw string stops right after the last colon, so the number and the closing brace
    // complete the JSON: 600 hammers end it with "PrefKey_TownCurrency":600}.
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear":16,"PrefKey_CurrencyVersion":7,"PrefKey_TownCurrency":)" +
                                      std::to_string(hammers) + "}");
}

// Needs the main menu to be loaded, as both pointers are dereferenced at once; callers get here
// only after MenuReady() has held.
HomeManager& Home(menutest::OldRoadRun& run) { return *run.Find<MainMenuManager>()->_homeManager; }

// A headless run of the data folder up to the open town screen: the home queue's popups closed (their close
// points kept), then the town button tapped (its point kept).
struct Opened {
    std::vector<WindowPoint> popupCloses;
    WindowPoint townButton;
};
void OpenTown(menutest::OldRoadRun& run, Opened& at) {
    ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
    // The order of the close points matters: the window clicks them one after the other in the
    // order they are stored here, without looking at what is on screen.
    testsupport::CloseHomeQueue(run, at.popupCloses);
    HomeManager& home = Home(run);
    ASSERT_TRUE(run.StepUntil([&] { return home._townManager->IsReady(); }, 240));
    // Read before the tap, while the button still shows. Two kinds of point are in use: Tap takes
    // the screen position, the window's Click takes what InWindow makes of it.
    at.townButton = InWindow(run.ScreenOf(home._townBuildButton->_button));
    run.Tap(run.ScreenOf(home._townBuildButton->_button));
    run.Step(90);
    ASSERT_TRUE(home.IsOnTown());
}

// A headless run of a new player's folder through the tutorial's cottage, the town screen closed after it.
void PastTheTutorial(menutest::OldRoadRun& run) {
    // This run only prepares a folder, so its points are dropped; the twin notes its own later.
    Opened ignored;
    OpenTown(run, ignored);
    // A failed ASSERT leaves only the function it stands in. Each caller of such a helper has to
    // ask for the fatal failure itself, or it would go on with a town that never opened.
    if (::testing::Test::HasFatalFailure()) return;
    oldtown::PlayTutorialCottage(run, *Home(run)._townManager);
}

// How many pixels of the box `halfW` x `halfH` around `p` are light (all channels above 200).
int LightPixels(const testsupport::PngImage& png, WindowPoint p, int halfW, int halfH) {
    // Without an image the count is 0, so a check for a minimum of light pixels fails instead of
    // passing on a missing screenshot.
    int n = 0;
    if (png.Empty()) return 0;
    // The box is cut at the image's edges: for p.y = 5 and halfH = 8 the rows run from 0 to 13,
    // not from -3.
    for (int y = std::max(0, p.y - halfH); y <= std::min(png.Height() - 1, p.y + halfH); ++y)
        for (int x = std::max(0, p.x - halfW); x <= std::min(png.Width() - 1, p.x + halfW); ++x) {
            const uint32_t c = png.Pixel(x, y);
            // The comparison adds 1 or 0. The limit is strict: a pixel 0xC9C9C9 (201 in each
            // channel) counts, 0xC8C8C8 (200) does not, and one dark channel is enough to leave a
            // pixel out.
            n += ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) > 200;
        }
    return n;
}

// Whether the square around `p` differs between two screenshots of the same size.
bool Differs(const testsupport::PngImage& a, const testsupport::PngImage& b, WindowPoint p, int radius = 12) {
    // A missing screenshot counts as no difference, so the tests that expect a change fail on it.
    if (a.Empty() || b.Empty()) return false;
    // The bounds come from `a` alone, which is why both images need the same size. One differing
    // pixel decides, with no tolerance, so anything that moves inside the square counts too. The
    // default radius of 12 looks at up to 25 x 25 pixels.
    for (int y = std::max(0, p.y - radius); y <= std::min(a.Height() - 1, p.y + radius); ++y)
        for (int x = std::max(0, p.x - radius); x <= std::min(a.Width() - 1, p.x + radius); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return true;
    return false;
}

// Adds the town's steps to the window fixture. `data` is the folder the window game plays on and
// the one read back afterwards; `dir` holds the prepared and twin folders beside it.
class OldTownWindowTest : public testsupport::WindowTest {
protected:
    const std::filesystem::path shots = testsupport::ShotsFolder("OldTownWindowTest_shots");

    // Gives back the picture as well as keeping it, so a step can be compared with an earlier one;
    // many calls only want the file for a person to look at.
    testsupport::PngImage Look(const std::string& name) { return Shot(shots, name, 8); }
    // The window game runs on its own real time and can't be stepped, so each click waits for the
    // screen to settle. A caller passes 0 ms when its own waiting or screenshots start at once.
    void Click(WindowPoint p, std::chrono::milliseconds settle) {
        ASSERT_TRUE(session.Click(p.x, p.y));
        std::this_thread::sleep_for(settle);
    }
    // For points noted as screen positions; those already noted as WindowPoint go to Click
    // directly, as converting twice would move them.
    void ClickScreen(engine::Vec2 p, std::chrono::milliseconds settle) { Click(InWindow(p), settle); }
    // The game started on the window's data folder, the home queue closed and the town button clicked.
    void StartAndOpenTown(const std::filesystem::path& config, const Opened& at) {
        // Relies on the window starting from the same state as the twin, since the popups are
        // closed by stored points and nothing checks that a popup was there.
        testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 4s);
        if (HasFatalFailure()) return;
        for (auto p : at.popupCloses) Click(p, 2s);
        Click(at.townButton, 2500ms);
    }
    // The game closed as a player closes it, then the same folder started headless to read what it saved: its
    // town screen once ready, or null after a failure.
    TownManager* CloseAndReadBack(const std::filesystem::path& config, std::unique_ptr<menutest::OldRoadRun>& after) {
        // The window game has to be gone before the headless run opens the same folder, or the two
        // would work on it together and the save might be read half done.
        CloseGame(log);
        if (HasFatalFailure()) return nullptr;
        // Its checks are not fatal, so a bad log marks the test as failed and the saved town is
        // still read.
        ExpectCleanLog();
        // The caller owns the run because the returned TownManager lives inside it; `after` must
        // be kept for as long as the pointer is used.
        after = std::make_unique<menutest::OldRoadRun>(data, config, testsupport::kWindowSize, kSeed);
        menutest::OldRoadRun& run = *after;
        if (!run.StepUntil([&] { return run.MenuReady(); }, 60 * 30)) return nullptr;
        TownManager* town = Home(run)._townManager.Get();
        // Waiting too long gives null rather than a failure here, so callers assert on the result.
        return run.StepUntil([&] { return town->IsReady(); }, 240) ? town : nullptr;
    }
    // The prepared folder copied as the window's data folder and as its headless twin's (returned).
    std::filesystem::path CopyToWindowAndTwin(const std::filesystem::path& prepared) {
        // Two copies are needed because the twin spends, builds and claims on its own; sharing one
        // folder would leave the window to start where the twin stopped. Files already in a target
        // are overwritten by those of the same name. The run that wrote `prepared` must have ended
        // before the call.
        const auto twin = dir / "twin";
        for (const auto& to : {data, twin})
            std::filesystem::copy(prepared, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        return twin;
    }
    void ExpectCleanLog() {
        const std::string text = testsupport::ReadFile(log);
        EXPECT_EQ(text.find("Init town load error!"), std::string::npos);
        EXPECT_EQ(text.find("Town Load Error"), std::string::npos);
    }
};

// The first open town's tutorial played in the window, on the folder a new player leaves after fifteen wins: the
// birth it gives, the drag of that person into the cottage's slot, the build; started again, the cottage still
// stands.
TEST_F(OldTownWindowTest, TheTutorialsBirthDraggedIntoTheCottageBuildsItAndItStandsAfterARestart) {
    const auto config = OldConfig();
    // Declared outside the block below because the twin fills them there and the window uses them
    // after the twin is gone.
    Opened opened;
    oldtown::CottagePoints cottage;
    WindowPoint nameBox;
    {
        // The folder a new player leaves after winning the first fifteen levels by drags, headless.
        const auto prepared = dir / "prepared";
        {
            // The inner block ends this run before its folder is copied.
            menutest::OldRoadRun newPlayer(prepared, config, testsupport::kWindowSize, kSeed);
            oldtown::WinLevelsUntil(newPlayer, 15);
            if (HasFatalFailure()) return;
        }
        const auto twinData = CopyToWindowAndTwin(prepared);
        menutest::OldRoadRun twin(twinData, config, testsupport::kWindowSize, kSeed);
        OpenTown(twin, opened);
        if (HasFatalFailure()) return;
        TownManager& town = *Home(twin)._townManager;
        ASSERT_TRUE(town._tutorialManager->IsRunning()) << "the first open town is the tutorial";
        // Also guards the front() below, which needs a person in the bar.
        ASSERT_EQ(town.BarPersons().size(), 1u) << "the tutorial's birth";
        nameBox = InWindow(oldtown::At(twin, *town.BarPersons().front()->_nameBox));
        // Plays the whole tutorial in the twin, writing each point into `cottage`, and leaves the
        // town closed, as the check after it confirms.
        oldtown::PlayTutorialCottage(twin, town, &cottage);
        if (HasFatalFailure()) return;
        ASSERT_FALSE(Home(twin).IsOnTown());
    }
    std::vector<WindowPoint> drag;
    // The drag was noted as screen positions, while DragAlong is given window points.
    for (engine::Vec2 p : cottage.drag) drag.push_back(InWindow(p));
    // The path starts on the person's card in the bar and ends in the cottage's slot, so its two
    // ends are also the places to compare later.
    const WindowPoint slot = drag.back(), card = drag.front();

    StartAndOpenTown(config, opened);
    if (HasFatalFailure()) return;
    // The picture before the first click; each later one is compared with the step before it.
    const auto born = Look("01_tutorial_birth.png");
    ClickScreen(cottage.site, 1500ms);
    const auto balloon = Look("02_tutorial_balloon.png");
    EXPECT_TRUE(Differs(born, balloon, slot)) << "the balloon with its empty slot opens over the town";
    // The box around the name is at most 61 x 17 pixels, and more than 10 of them must be light,
    // which a blank or dark name box would not give.
    EXPECT_GT(LightPixels(balloon, nameBox, 30, 8), 10) << "the bar card's name at " << nameBox.x << "," << nameBox.y << " stands out on its box";
    testsupport::DragAlong(session, drag);
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(1500ms);
    const auto dropped = Look("03_person_in_slot.png");
    // The same slot point serves twice: first the balloon must change it, now the dropped person
    // must. The card's point has to change in the same pair of pictures, which tells a real move
    // from a person shown in both places.
    EXPECT_TRUE(Differs(balloon, dropped, slot)) << "the person sits in the slot";
    EXPECT_TRUE(Differs(balloon, dropped, card)) << "and has left the bar";
    ClickScreen(cottage.build, 2s);
    Look("04_tutorial_model_choice.png");
    ClickScreen(cottage.pickDefault, 3s);
    Look("05_cottage_built.png");
    ClickScreen(cottage.close, 2s);
    Look("06_home_after_tutorial.png");
    // The log is checked before the second start, which is given the same log path.
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    ExpectCleanLog();

    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 4s);
    if (HasFatalFailure()) return;
    Look("07_home_after_restart.png");
    // This start clicks no popup closes and goes straight to the town button, using the point
    // noted before the tutorial was played.
    Click(opened.townButton, 2500ms);
    Look("08_town1_after_restart.png");
    std::unique_ptr<menutest::OldRoadRun> after;
    TownManager* read = CloseAndReadBack(config, after);
    ASSERT_NE(read, nullptr);
    TownManager& town = *read;
    Town* t1 = town.GetTown("town1");
    ASSERT_NE(t1, nullptr);
    // house2 is the building the tutorial calls the cottage.
    EXPECT_TRUE(t1->GetBuilding("house2")->IsBuilt()) << "the cottage built in the window still stands";
    EXPECT_FALSE(town.IsTutorialCanRun()) << "the tutorial stays done";
    std::cout << "screenshots in " << shots << "\n";
}

// Town1 played headless by taps and drags up to its last building, whose slots are filled but not built; in the
// window: that build, the completion, the reward box opened by a click, the coins in the counter and town2.
TEST_F(OldTownWindowTest, TheLastBuildOfTown1CompletesItAndTheRewardBoxClickedPaysTheCounterAndShowsTown2) {
    const auto config = OldConfig();
    const auto shortData = dir / "short";
    SeedNewTownPlayer(shortData, 600);
    std::string lastId;
    {
        menutest::OldRoadRun run(shortData, config, testsupport::kWindowSize, kSeed);
        PastTheTutorial(run);
        if (HasFatalFailure()) return;
        TownManager& town = *Home(run)._townManager;
        // Playing the tutorial closed the town screen, so it has to be opened again before
        // anything in it can be tapped.
        run.Tap(run.ScreenOf(Home(run)._townBuildButton->_button));
        run.Step(90);
        Town& t1 = *town.FocusTown();
        // Collected before the loop builds anything. IsBuilt() changes as the loop goes on, and
        // open.back() has to stay the same building from start to end.
        std::vector<Building*> open;
        for (const auto& b : t1.Buildings)
            if (!b->IsBuilt()) open.push_back(b.Get());
        // Two or more, so that at least one building goes through the full build and one is left
        // over. With A and B open, A is filled and built, B only filled.
        ASSERT_GE(open.size(), 2u);
        for (Building* b : open) {
            SCOPED_TRACE(b->BuildingId);
            oldtown::FillSlots(run, town, t1, *b);
            if (HasFatalFailure()) return;
            // Leaves after the slots are filled and before the build button is tapped, which is
            // exactly the state the window has to start from.
            if (b == open.back()) break;
            run.Tap(run.ScreenOf(town._buildDescView->_actionButton));
            run.Step(120);
            // A tap on build may finish the building at once or first ask for a model; in the
            // second case the default one is picked. If neither happens the assert below stops the
            // run.
            if (!b->IsBuilt())
                if (auto* standard = oldtown::DefaultModelItem(town)) {
                    run.Tap(run.ScreenOf(standard->_pickNormalButton));
                    run.Step(150);
                }
            ASSERT_TRUE(b->IsBuilt());
        }
        // Kept as an id because the Building objects end with this run; the twin looks its own one
        // up by it.
        lastId = open.back()->BuildingId;
        ASSERT_FALSE(t1.IsComplete());
        run.Quit();
    }
    const auto twinData = CopyToWindowAndTwin(shortData);

    // The twin makes the window's clicks first: the last site, its build, the box.
    Opened opened;
    engine::Vec2 site, build, box;
    // Stays empty when the twin's build needed no model choice; the window then skips that click
    // as well.
    std::optional<engine::Vec2> pick;
    WindowPoint counter;
    int coinsBefore = 0, coinsAfter = 0;
    {
        menutest::OldRoadRun twin(twinData, config, testsupport::kWindowSize, kSeed);
        OpenTown(twin, opened);
        if (HasFatalFailure()) return;
        TownManager& town = *Home(twin)._townManager;
        Town& t1 = *town.FocusTown();
        ASSERT_EQ(t1.TownId, "town1");
        EXPECT_FALSE(town._tutorialManager->IsRunning());
        Building& last = *t1.GetBuilding(lastId);
        // The site is found through the lot the building stands on, as the building itself is not
        // built yet.
        site = oldtown::SiteAt(twin, *t1.GetTownLot(&last));
        twin.Tap(site);
        twin.Step(60);
        ASSERT_TRUE(town._buildDescView->IsShow);
        ASSERT_TRUE(menutest::OldRoadRun::IsShown(town._buildDescView->_actionButton)) << "the saved slots are filled";
        build = twin.ScreenOf(town._buildDescView->_actionButton);
        twin.Tap(build);
        twin.Step(120);
        if (!last.IsBuilt())
            if (auto* standard = oldtown::DefaultModelItem(town)) {
                pick = twin.ScreenOf(standard->_pickNormalButton);
                twin.Tap(*pick);
                twin.Step(150);
            }
        ASSERT_TRUE(last.IsBuilt());
        TownCompleteView& view = *town._completeView;
        // The completion starts by itself after the last build. Only when the view holds this town
        // and the box button shows does the button's position mean anything.
        ASSERT_TRUE(twin.StepUntil([&] { return view.CurrentTown() == &t1 && menutest::OldRoadRun::IsShown(view._button); }, 60 * 10));
        box = twin.ScreenOf(view._button);
        counter = InWindow(oldtown::At(twin, *town._hardCurrencyView));
        // Current() gives the game now running, here the twin. The amounts are copied into plain
        // numbers so they can be compared after it has quit.
        coinsBefore = GameManager::Current()->CurrencyManager()->HardCurrency();
        twin.Tap(box);
        // The claim is over only when the town is no longer completing; the coins and the focused
        // town are read after that.
        ASSERT_TRUE(twin.StepUntil([&] { return !town.IsCompleting(); }, 60 * 10));
        twin.Step(120);
        coinsAfter = GameManager::Current()->CurrencyManager()->HardCurrency();
        ASSERT_GT(coinsAfter, coinsBefore) << "the claim pays";
        ASSERT_EQ(town.FocusTown()->TownId, "town2");
        twin.Quit();
    }

    StartAndOpenTown(config, opened);
    if (HasFatalFailure()) return;
    Look("11_town1_one_build_short.png");
    ClickScreen(site, 1500ms);
    Look("12_last_balloon_filled.png");
    if (pick) {
        ClickScreen(build, 2s);
        Look("13_last_model_choice.png");
        // No settling here, since the screenshots of the completion begin right away.
        ClickScreen(*pick, 0ms);
    } else {
        ClickScreen(build, 0ms);
    }
    // The completion in real time: the controls fade, the buildings bounce, fireworks, then the box.
    for (int i = 1; i <= 10; ++i) {
        // Ten pictures 300 ms apart follow at least the first 3 s of the completion; the 2 s after
        // the loop give the box time to stand still before it is clicked.
        std::this_thread::sleep_for(300ms);
        Look("14_completion_" + std::to_string(i) + ".png");
    }
    std::this_thread::sleep_for(2s);
    // The reference for both later checks: the box before its click and the counter before it is
    // paid.
    const auto closed = Look("18_reward_box_closed.png");
    Click(InWindow(box), 500ms);
    const auto opening = Look("19_reward_box_open.png");
    EXPECT_TRUE(Differs(closed, opening, InWindow(box), 30)) << "the click opens the box";
    std::this_thread::sleep_for(1200ms);
    Look("20_coins_burst.png");
    std::this_thread::sleep_for(4s);
    const auto paid = Look("21_counter_paid.png");
    // Compared with the picture from before the click, not with the coin burst, so the change
    // covers the whole payment.
    EXPECT_TRUE(Differs(closed, paid, counter, 20)) << "the counter at " << counter.x << "," << counter.y << " counts up";
    std::this_thread::sleep_for(4s);
    Look("22_town2.png");
    // What the window saved: town1 claimed, town2 in focus, the claim's coins in the wallet.
    std::unique_ptr<menutest::OldRoadRun> after;
    TownManager* read = CloseAndReadBack(config, after);
    ASSERT_NE(read, nullptr);
    TownManager& town = *read;
    EXPECT_TRUE(town.GetTown("town1")->IsClaimed());
    EXPECT_EQ(town.FocusTown()->TownId, "town2");
    // Equal to the coin, because the window and the twin began from copies of one folder and made
    // the same clicks.
    EXPECT_EQ(GameManager::Current()->CurrencyManager()->HardCurrency(), coinsAfter);
    std::cout << "screenshots in " << shots << "\n";
}

// After the tutorial, with hammers for one birth only: the birth choice with its special candidates, the
// regular one picked, then the add-person button short of hammers shows the recommend-play popup, whose play
// button starts the next level.
TEST_F(OldTownWindowTest, ABirthChoiceWithSpecialCandidatesThenAShortBirthRecommendsTheLevelAndItsPlayStartsIt) {
    const auto config = OldConfig();
    const auto prepData = dir / "prep";
    SeedNewTownPlayer(prepData, 40);
    {
        menutest::OldRoadRun run(prepData, config, testsupport::kWindowSize, kSeed);
        PastTheTutorial(run);
        if (HasFatalFailure()) return;
        TownManager& town = *Home(run)._townManager;
        Town& t1 = *town.GetTown("town1");
        // Taken after the tutorial, so it is the price the next birth will really have.
        const CostItem price = t1.GetBirthCost();
        ASSERT_EQ(price.Type, config::CostType::Hammers);
        ASSERT_GT(price.Amount, 0);
        ASSERT_GT(t1.GetBirthCost(t1.BirthCount + 1).Amount, 0) << "the second birth has a price";
        // The wallet gets exactly one birth's price: paying it leaves price - price = 0, and the
        // second birth, checked above to cost more than 0, can't be paid.
        GameManager::Current()->CurrencyManager()->SetTownCurrency(price.Amount, true);
        run.Quit();
    }
    const auto twinData = CopyToWindowAndTwin(prepData);

    Opened opened;
    engine::Vec2 add, pick, play;
    WindowPoint special;
    {
        menutest::OldRoadRun twin(twinData, config, testsupport::kWindowSize, kSeed);
        OpenTown(twin, opened);
        if (HasFatalFailure()) return;
        TownManager& town = *Home(twin)._townManager;
        ASSERT_FALSE(town._tutorialManager->IsRunning());
        // Tapped twice in each game: first for the birth choice, then, out of hammers, for the
        // popup.
        add = oldtown::At(twin, *town._addPersonButton->costTypeButton->actionButton);
        twin.Tap(add);
        twin.Step(60);
        TownBirthChoiceItem* regular = nullptr;
        TownBirthChoiceItem* paid = nullptr;
        for (const auto& item : town._birthChoiceView->Items()) {
            // Entries may be null and are passed over. IsAd() tells the special candidate from the
            // regular one; the last match of each kind is kept.
            if (!item) continue;
            if (item->IsAd()) paid = item.Get();
            else regular = item.Get();
        }
        ASSERT_NE(regular, nullptr);
        ASSERT_NE(paid, nullptr) << "the choice offers a special candidate";
        // A window point, since this place is only compared in screenshots; `pick` is clicked and
        // stays a screen position for ClickScreen.
        special = InWindow(oldtown::At(twin, *paid->_pickAdButton->actionButton));
        pick = oldtown::At(twin, *regular->_pickNormalButton);
        const size_t bar = town.BarPersons().size();
        twin.Tap(pick);
        twin.Step(120);
        // The birth must have happened, and so have been paid for, or the next tap would open
        // another choice instead of the popup.
        ASSERT_EQ(town.BarPersons().size(), bar + 1) << "the regular candidate is born";
        twin.Tap(add);
        twin.Step(60);
        RecommendPlayPopup& popup = *town._notEnoughHammerPopup;
        ASSERT_TRUE(menutest::OldRoadRun::IsShown(popup._playButton)) << "short of hammers";
        play = twin.ScreenOf(popup._playButton);
        twin.Tap(play);
        ASSERT_TRUE(twin.StepUntil([&] { return twin.Gameplay() != nullptr; }, 60 * 20)) << "play starts the level";
        twin.Quit();
    }

    StartAndOpenTown(config, opened);
    if (HasFatalFailure()) return;
    const auto before = Look("31_town_after_tutorial.png");
    ClickScreen(add, 1500ms);
    const auto choice = Look("32_birth_choice_special.png");
    EXPECT_TRUE(Differs(before, choice, special)) << "the special candidate's price at " << special.x << "," << special.y;
    ClickScreen(pick, 2500ms);
    Look("33_regular_born.png");
    ClickScreen(add, 1500ms);
    const auto recommend = Look("34_recommend_play.png");
    // Compared with the first town picture, in which neither the choice nor the popup is open.
    EXPECT_TRUE(Differs(before, recommend, InWindow(play), 20)) << "the popup's play button";
    ClickScreen(play, 0ms);
    // The log tells when the level is there, which can take longer than a fixed pause would allow;
    // the 3 s after it are only for the picture.
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded GameplayScene", 30s)) << "its play button starts the level";
    std::this_thread::sleep_for(3s);
    Look("35_level_started.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    ExpectCleanLog();
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
