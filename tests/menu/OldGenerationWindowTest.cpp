/*
 * Plays the game in a real 540x960 window with mouse clicks and drags, and checks the results in
 * its logs and saved files. A real window can't be asked where its buttons are, so a headless twin
 * with the same seed, layout and configuration goes the same way first and records each tap point
 * in window pixels. The window then replays those points in the same order, with pauses in real
 * time where the twin counted steps. Twin and window need separate data folders in the same
 * starting state, or the recorded points no longer match what is on screen.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/localisation/Language.h"
#include "foundation/localisation/LanguageItem.h"
#include "foundation/localisation/LanguagePopup.h"
#include "foundation/localisation/Localizer.h"
#include "features/events/CalendarMenuManager.h"
#include "features/events/CalendarTutorialPopup.h"
#include "features/events/CalendarTownButton.h"
#include "features/events/CalendarEventButton.h"
#include "game/GameCurrencyManager.h"
#include "sdk/debug/OptionsPanel.h"
#include "engine/SceneObject.h"
#include "features/events/EventPersonalData.h"
#include "features/events/CalEventClaimView.h"
#include "features/events/CalendarEventWindow.h"
#include "features/events/GameCalendarManager.h"
#include "features/events/CalendarWelcomeWindow.h"
#include "features/events/EventWindow.h"
#include "game/GameManager.h"
#include "engine/ui/Button.h"
#include "gameplay/WinResultView.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "menu/HomeManager.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "menu/SettingPopup.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "sdk/core/EventLog.h"
#include "support/EventSlotPlay.h"
#include "support/FileText.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;

namespace {

// Twin and window must share this seed: with another one the cards could lie elsewhere and the
// recorded drags would miss them.
constexpr uint64_t kSeed = 20261227;

using Pixel = testsupport::WindowPoint;

// Screen points (bottom-left origin) as window pixels (top-left origin).
using testsupport::InWindow;
// Converts a whole drag path point by point. The using declaration above is needed for the inner
// call, which would otherwise find only this overload for paths.
std::vector<Pixel> InWindow(const std::vector<engine::Vec2>& path) {
    std::vector<Pixel> out;
    for (auto p : path) out.push_back(InWindow(p));
    return out;
}

// Waits until `file` holds `what` at least `times` times; false after `bound`.
bool WaitForText(const std::filesystem::path& file, const std::string& what, int times, std::chrono::seconds bound) {
    // The count matters when one log covers two starts: the second menu is then the second
    // matching line, and waiting for one line would return at once. Note that the bound comes
    // before the count in the call.
    return testsupport::WaitForLine(file, what, bound, times);
}

// May return an inactive object, or null when the world has none of that type.
template <class T>
T* Find(menutest::OldRoadRun& run) {
    return run.GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
}

// Where the road's taps and drags land in a 540x960 window, computed by a headless run of the same level,
// seed and layout.
struct RoadPoints {
    // The path of one drop that costs a heart, as pixels from the card to the slot.
    std::vector<Pixel> wrongDrag;
    // One path for each winning move, in the order played; each one holds only for the board that
    // the moves before it left.
    std::vector<std::vector<Pixel>> winningDrags;
    // The win view's action button and the menu's play button.
    Pixel winAction, play;
    // The offers the menu shows on the return, closed.
    std::vector<testsupport::ClosedOffer> returnOffers;
};

// `atMenu` goes on from the menu the win opened.
void ComputeRoad(const std::filesystem::path& data, const std::filesystem::path& config, RoadPoints& points,
                 const std::function<void(menutest::OldRoadRun&)>& atMenu = {}) {
    // The twin writes to its own folder, so the window's player is still a new one when the real
    // game starts.
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntilPlayable());
    // The wrong drop comes first here because the window also makes it first; the winning moves
    // are worked out on the board that follows it.
    auto wrong = twin.NextMove(false);
    ASSERT_TRUE(wrong.first && wrong.second);
    // The path is taken before the move is played, while the card still lies where the drag has to
    // begin.
    points.wrongDrag = InWindow(twin.DragPath(*wrong.first, *wrong.second));
    twin.Play(wrong);
    auto* win = Find<kinloom::WinResultView>(twin);
    for (int moves = 0; moves < 100 && !(win && win->IsButtonShown(win->_actionButton)); ++moves) {
        auto right = twin.NextMove(true);
        // A pair without a card adds no path. The path is stored before the drop, since the drop
        // changes the positions.
        if (right.first) points.winningDrags.push_back(InWindow(twin.DragPath(*right.first, *right.second)));
        // If the move couldn't be played, the twin waits 30 steps and asks for a move again, up to
        // the loop's limit of 100 rounds.
        if (!twin.Play(right, 60)) twin.Step(30);
        win = Find<kinloom::WinResultView>(twin);
    }
    ASSERT_TRUE(twin.StepUntil([&] { return win && win->IsButtonShown(win->_actionButton); }, 60 * 20));
    points.winAction = InWindow(twin.ScreenOf(win->_actionButton));
    twin.Tap(twin.ScreenOf(win->_actionButton));
    ASSERT_TRUE(twin.StepUntil([&] { auto* m = Find<kinloom::MainMenuManager>(twin); return m && m->IsStartUpDone(); }, 60 * 20));
    // Closes what the menu offers on arrival and records it, so that the window can close the same
    // offers before it taps play, whose position is read only afterwards.
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 60, &points.returnOffers));
    points.play = InWindow(twin.ScreenOf(Find<kinloom::HomePlayButton>(twin)->_button));
    // Runs while the twin is still alive and on the menu, so a caller can go on from this state
    // without playing level 1 again.
    if (atMenu) atMenu(twin);
}

// Level 1 of a new player's first start in the window: a wrong drop, the winning drags, then the win's action
// until the menu opens. Fatal on failure.
void WinLevelOne(testsupport::WindowSession& session, const RoadPoints& road, const std::filesystem::path& data,
                 const std::filesystem::path& log, const std::function<void(const char*)>& shot) {
    // Progress in the window is followed through the event logs the game writes, as its objects
    // live in another process.
    const auto mobile = data / sdk::EventLog::kFolder / "mobile.jsonl";
    const auto game = data / sdk::EventLog::kFolder / "game.jsonl";
    ASSERT_TRUE(WaitForText(mobile, R"("level_start","parameters":{"level":"main_1")", 1, 60s)) << "level 1 opens first";
    // The log line only tells that the level has started; the pause gives the board time to settle
    // before the first drag.
    std::this_thread::sleep_for(4s);
    shot("01_level1.png");

    // Must come before the winning drags, as it did in the twin.
    testsupport::DragAlong(session, road.wrongDrag);
    std::this_thread::sleep_for(2s);
    shot("02_wrong_drop.png");
    for (const auto& path : road.winningDrags) {
        testsupport::DragAlong(session, path);
        // The next path starts where the twin saw the card at rest, so the last drop gets time to
        // finish.
        std::this_thread::sleep_for(1500ms);
    }
    ASSERT_TRUE(WaitForText(game, R"("Complete","progression01":"level_001")", 1, 30s)) << "the winning drags win level 1";
    std::this_thread::sleep_for(5s);
    shot("03_won.png");
    // The button comes after the rewards' fly-in, later on a slow machine: tapped again until the menu opens.
    bool menu = false;
    // Six taps with up to 5 seconds of waiting each give the button about 30 seconds to react. The
    // loop stops at the first sign of the menu scene in the log, so no further tap lands on the
    // menu.
    for (int tap = 0; tap < 6 && !menu; ++tap) {
        ASSERT_TRUE(session.Click(road.winAction.x, road.winAction.y));
        menu = WaitForText(log, "loaded MainMenuScene", 1, 5s);
    }
    ASSERT_TRUE(menu) << "the win's action opens the menu";
    // The offers have to go first, because they would take the clicks meant for the menu under
    // them.
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.returnOffers)) << testsupport::ReadFile(log);
}

using OldGenerationWindowTest = testsupport::WindowTest;

// Covers the new player's way in two starts of the window: level 1, the menu and level 2 first,
// then a boot that must open the menu directly. The saved files are read after the second close.
TEST_F(OldGenerationWindowTest, ANewPlayerPlaysLevelOneInARealWindowAndComesBackToTheMenu) {
    const auto config = OldConfig();
    RoadPoints road;
    ComputeRoad(dir / "twin", config, road);
    // A fatal assertion inside a helper leaves only that helper, so the test has to ask for it and
    // stop; otherwise it would click on points that were never filled in.
    if (HasFatalFailure()) return;

    const auto shots = testsupport::ShotsFolder("kinloom-old-window");
    const auto mobile = Mobile();
    const auto game = data / sdk::EventLog::kFolder / "game.jsonl";
    // The same start description serves both starts, so the second one gets the same configuration
    // and seed.
    const testsupport::WindowGame start = Game(config, kSeed);
    auto shot = [&](const char* name) { Shot(shots, name); };

    testsupport::StartInWindow(session, start, log);
    if (HasFatalFailure()) return;
    WinLevelOne(session, road, data, log, shot);
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(3s);
    shot("04_menu.png");
    ASSERT_TRUE(session.Click(road.play.x, road.play.y));
    ASSERT_TRUE(WaitForText(mobile, R"("level_start","parameters":{"level":"main_2")", 1, 30s)) << "play opens level 2";
    std::this_thread::sleep_for(3s);
    shot("05_level2.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    testsupport::StartInWindow(session, start, log);
    if (HasFatalFailure()) return;
    // The first start already logged this scene once, after the win, so the second boot is seen by
    // the second line.
    ASSERT_TRUE(WaitForText(log, "loaded MainMenuScene", 2, 60s)) << "the second start boots to the menu";
    std::this_thread::sleep_for(3s);
    shot("06_second_start.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame());

    // Read after the game is closed. Fallbacks of 0 make a missing key fail, as 2 is expected for
    // both.
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    EXPECT_EQ(prefs.value("PrefKey_LevelLinear", 0), 2);
    EXPECT_EQ(prefs.value("PrefKey_BootCount", 0), 2);
    const std::string records = testsupport::ReadFile(game);
    // The positions in the log give the order of events. A missing record yields npos, the largest
    // size_t, so a missing first or second record breaks the chain of comparisons; a missing third
    // one would pass as "later" and is therefore tested on its own.
    const size_t start1 = records.find(R"("Start","progression01":"level_001")"), complete1 = records.find(R"("Complete","progression01":"level_001")"),
                 start2 = records.find(R"("Start","progression01":"level_002")");
    EXPECT_TRUE(start1 < complete1 && complete1 < start2 && start2 != std::string::npos) << records;
    // No file named "tmp_..." or "....bad" may be left anywhere in the folder after two starts and
    // two closes.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.rfind("tmp_", 0) == 0 || name.ends_with(".bad")) << entry.path();
    }
    std::cout << "screenshots in " << shots << "\n";
}

// Where the settings taps land in a 540x960 window, computed by a headless run on a copy of the data folder.
struct SettingsPoints {
    // Points on the menu, the settings popup and the language popup, which opens from the settings
    // popup.
    Pixel settings, sound, vibrate, language, japanese, languageClose, close;
    std::vector<testsupport::ClosedOffer> arrivalOffers;
};

// Opens each popup to find where its controls are. The sound and vibration toggles and the
// Japanese entry are located but not tapped, so these settings stay unchanged in the twin's
// folder.
void ComputeSettings(const std::filesystem::path& data, const std::filesystem::path& config, SettingsPoints& points) {
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    kinloom::MainMenuManager* menu = nullptr;
    // The lambda also stores the menu it finds, so the pointer is set once the wait succeeds.
    ASSERT_TRUE(twin.StepUntil([&] { return (menu = Find<kinloom::MainMenuManager>(twin)) && menu->IsStartUpDone(); }, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &points.arrivalOffers));
    points.settings = InWindow(twin.ScreenOf(menu->_settingButton));
    twin.Tap(twin.ScreenOf(menu->_settingButton));
    twin.Step(60);
    auto* popup = Find<kinloom::SettingPopup>(twin);
    // The popup object can exist before it is shown; an alpha near 1 tells that its fade-in is
    // over and the positions read next are final.
    ASSERT_TRUE(popup && popup->_canvasGroup->GetAlpha() > 0.99f) << "the settings button opens the popup";
    // A toggle is reached through its scene object's rectangle, while the buttons are handed to
    // ScreenOf directly.
    points.sound = InWindow(twin.ScreenOf(*popup->_soundToggle->GetSceneObject().GetRectTransform()));
    points.vibrate = InWindow(twin.ScreenOf(*popup->_vibrateToggle->GetSceneObject().GetRectTransform()));
    points.language = InWindow(twin.ScreenOf(popup->_languageButton));
    points.close = InWindow(twin.ScreenOf(popup->_closeButton));
    // The entries and the close button of the language popup are measured only after it has been
    // opened.
    twin.Tap(twin.ScreenOf(popup->_languageButton));
    twin.Step(60);
    auto* languages = Find<kinloom::LanguagePopup>(twin);
    ASSERT_TRUE(languages);
    // The entry is chosen by its language and not by its place in the list, so a reordered list
    // still gives the right point.
    for (auto& item : languages->_languageItems)
        if (item->GetLanguage() == kinloom::Language::Japanese) points.japanese = InWindow(twin.ScreenOf(item->_button));
    points.languageClose = InWindow(twin.ScreenOf(languages->_closeButton));
}

// Changes sound, vibration and language by clicks, then checks them three ways: in the saved
// preferences, in a second window start, and in a headless run on the same folder that can read
// the labels and the volume.
TEST_F(OldGenerationWindowTest, SettingsChosenInTheWindowHoldAfterARestart) {
    const auto config = OldConfig();
    // A player past level 1, so the game opens on the menu.
    const auto twinData = dir / "twin";
    // Both folders get the same saved level, so that twin and window boot alike and meet the same
    // menu.
    for (const auto& folder : {data, twinData}) {
        std::filesystem::create_directories(folder);
        testsupport::WriteFile(folder / engine::Prefs::kFileName, R"({"PrefKey_LevelLinear": 2})");
    }
    SettingsPoints at;
    ComputeSettings(twinData, config, at);
    if (HasFatalFailure()) return;

    const auto shots = testsupport::ShotsFolder("kinloom-old-window");
    const testsupport::WindowGame start = Game(config, kSeed);
    // Clicks and then waits in real time, because the next point belongs to a popup that may still
    // be opening or closing.
    auto click = [&](Pixel p, std::chrono::milliseconds settle) {
        ASSERT_TRUE(session.Click(p.x, p.y));
        std::this_thread::sleep_for(settle);
    };
    auto shot = [&](const char* name) { Shot(shots, name); };

    testsupport::StartInWindow(session, start, log, "loaded MainMenuScene", 4s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, at.arrivalOffers)) << testsupport::ReadFile(log);
    click(at.settings, 1500ms);
    click(at.sound, 600ms);
    click(at.vibrate, 600ms);
    shot("11_settings_off.png");
    // The language popup opens over the settings, so it is closed first and the settings after it.
    click(at.language, 1500ms);
    click(at.japanese, 2s);
    shot("12_language_picked.png");
    click(at.languageClose, 1s);
    click(at.close, 1s);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    // Off is saved as 0, so the fallback is -1: a key that was never written can't pass for "off".
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    EXPECT_EQ(prefs.value("PrefKey_SoundFlag", -1), 0);
    EXPECT_EQ(prefs.value("PrefKey_VibrateFlag", -1), 0);
    EXPECT_EQ(prefs.value("PrefKey_SelectedLanguage", -1), static_cast<int>(kinloom::Language::Japanese));

    testsupport::StartInWindow(session, start, log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForText(log, "loaded MainMenuScene", 2, 60s));
    // A new session: its offers come again.
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, at.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(4s);
    click(at.settings, 1500ms);
    shot("13_settings_after_restart.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame());

    // The same folder headless: what the restarted window showed.
    menutest::OldRoadRun again(data, config, testsupport::kWindowSize, kSeed);
    kinloom::MainMenuManager* menu = nullptr;
    ASSERT_TRUE(again.StepUntil([&] { return (menu = Find<kinloom::MainMenuManager>(again)) && menu->IsStartUpDone(); }, 60 * 30));
    again.Step(60);
    auto* gm = kinloom::GameManager::Instance();
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->Localizer()->ActiveLanguage(), kinloom::Language::Japanese);
    // Sound switched off must reach the audio engine as a master volume of zero, not just the
    // toggle.
    EXPECT_EQ(engine::Audio::Current().MasterVolume(), 0.f);
    auto* popup = gm->SettingPopup();
    // "OFF" is the text passed along with the id. The result has to differ from it, so the label
    // checks below can't pass with the English word.
    const std::string off = gm->Localizer()->GetById("general.off_caps", "OFF");
    EXPECT_NE(off, "OFF") << "translated";
    EXPECT_EQ(popup->_soundText->GetText(), off);
    EXPECT_EQ(popup->_vibrateText->GetText(), off);
    EXPECT_FALSE(popup->_soundToggle->IsOn());
    EXPECT_FALSE(popup->_vibrateToggle->IsOn());
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace

namespace {

template <class W>
W* ActiveWindow(menutest::OldRoadRun& run) {
    // Find can return a window that exists but is hidden; only an active one counts here, so null
    // means "not showing". This lets the same call wait for a window to open or, negated, to
    // close.
    W* w = Find<W>(run);
    return w && w->IsActive() ? w : nullptr;
}

// Where the calendar's taps land: the welcome's button, the calendar's, the event town's close, and the home
// screen's spawned button into the event town.
struct CalendarPoints {
    // All but one of these are filled on every full pass of the twin; the order of use is that of
    // the window's clicks.
    Pixel welcome, calendar, collect, townClose, townButton, addDay;
    std::optional<Pixel> tutorialClose;  // when the town explains itself first
    // The balance just before the gift is collected, and the gift's coins alone.
    int coinsBefore = 0, giftCoins = 0;
};

// Where the debug panel's option that moves the live-ops clock a day on is, the panel shown.
engine::Vec2 AddDayOption(menutest::OldRoadRun& run) {
    // The panel has to be shown, and get a few steps, before its options can be searched and
    // measured.
    sdk::debug::OptionsPanel::Current().ShowDebugPanel(sdk::debug::PanelTab::Options);
    run.Step(5);
    engine::SceneObject* view = sdk::debug::OptionsPanel::Current().View();
    if (view)
        for (engine::ui::Button* button : view->GetComponentsInChildren<engine::ui::Button>(true))
            if (button->GetSceneObject().GetName() == "Option AddLiveOpsDay") return run.ScreenOf(engine::Ref<engine::ui::Button>(button));
    // Records a failure without ending the caller, which goes on with a zero point; the final
    // result is a failed test either way.
    ADD_FAILURE() << "no day option on the debug panel";
    return {};
}

// Named after the running test, so tests that use it don't overwrite each other's screenshots.
std::string TestShots() { return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_shots"; }

// Walks the twin from the menu through the welcome, the calendar, the gift's claim and the event
// town, and back home, noting each point just before it taps there. The twin must be on the menu
// with the event running. Each wait for a window is followed by extra steps, since a window counts
// as active before its animation ends and a point read too early would be wrong.
void ComputeCalendar(menutest::OldRoadRun& twin, CalendarPoints& points) {
    // The session's offers come before the welcome on a first start: a player closes them.
    ASSERT_TRUE(testsupport::StepUntilPastOffers(twin, [&] { return ActiveWindow<kinloom::CalendarWelcomeWindow>(twin) != nullptr; }, 60 * 10))
        << "the first menu with the event welcomes";
    twin.Step(60);
    auto* welcome = ActiveWindow<kinloom::CalendarWelcomeWindow>(twin);
    points.welcome = InWindow(twin.ScreenOf(welcome->_actionButton));
    twin.Tap(twin.ScreenOf(welcome->_actionButton));
    ASSERT_TRUE(twin.StepUntil([&] { return ActiveWindow<kinloom::CalendarEventWindow>(twin) != nullptr; }, 60 * 10));
    twin.Step(90);  // grown to its full height
    auto* calendar = ActiveWindow<kinloom::CalendarEventWindow>(twin);
    // Day 1's gift, free, then collected in its claim window.
    ASSERT_TRUE(calendar->GetItemView(1) && calendar->GetItemView(1)->_claimFreeButton);
    // Held by reference, so the point and the tap use the same button.
    auto& free = calendar->GetItemView(1)->_claimFreeButton;
    points.calendar = InWindow(twin.ScreenOf(free));
    twin.Tap(twin.ScreenOf(free));
    ASSERT_TRUE(twin.StepUntil([&] { return ActiveWindow<kinloom::CalEventClaimView>(twin) != nullptr; }, 60 * 10))
        << "the free gift's claim; offer shown: " << (testsupport::SettledOfferPopup() ? testsupport::SettledOfferPopup()->GetSceneObject().GetName() : "none");
    // The claim window's collect button appears only after its opening animation, so this wait is
    // much longer than the others.
    twin.Step(360);
    auto* claim = ActiveWindow<kinloom::CalEventClaimView>(twin);
    points.collect = InWindow(twin.ScreenOf(claim->_collectButton));
    auto* wallet = kinloom::GameManager::Current()->CurrencyManager();
    // Read before the collect tap, as collecting changes the balance.
    points.coinsBefore = wallet->HardCurrency();
    // Only coins are added up: a gift of 50 coins and one hammer counts as 50.
    for (const auto& item : claim->Reward)
        if (item.Type == kinloom::GameItemType::Coin) points.giftCoins += item.Count;
    twin.Tap(twin.ScreenOf(claim->_collectButton));
    auto* menu = Find<kinloom::MainMenuManager>(twin);
    ASSERT_TRUE(twin.StepUntil([&] { return menu->_homeManager->IsOnEventTown(); }, 60 * 10)) << "the calendar opens the event town";
    twin.Step(90);
    // The town's first showing explains it first.
    if (auto* tutorial = ActiveWindow<kinloom::CalendarTutorialPopup>(twin)) {
        // The point stays empty when no explanation came up, and the window test then leaves this
        // click out.
        points.tutorialClose = InWindow(twin.ScreenOf(tutorial->_closeButton));
        twin.Tap(twin.ScreenOf(tutorial->_closeButton));
        ASSERT_TRUE(twin.StepUntil([&] { return !ActiveWindow<kinloom::CalendarTutorialPopup>(twin); }, 60 * 5));
        twin.Step(30);
    }
    auto* town = Find<kinloom::CalendarMenuManager>(twin);
    ASSERT_TRUE(town && town->_closeButton);
    // Measured once the explanation is gone, when the town's own close button can take the tap.
    points.townClose = InWindow(twin.ScreenOf(town->_closeButton));
    twin.Tap(twin.ScreenOf(town->_closeButton));
    ASSERT_TRUE(twin.StepUntil([&] { return !menu->_homeManager->IsOnEventTown(); }, 60 * 10));
    twin.Step(90);
    auto* townButton = Find<kinloom::CalendarTownButton>(twin);
    // The button must exist, be active together with its parents and carry a clickable part before
    // it can be measured.
    ASSERT_TRUE(townButton && townButton->GetSceneObject().IsActiveInHierarchy() && townButton->_button) << "spawned on the home screen";
    points.townButton = InWindow(twin.ScreenOf(townButton->_button));
    twin.Tap(twin.ScreenOf(townButton->_button));
    ASSERT_TRUE(twin.StepUntil([&] { return menu->_homeManager->IsOnEventTown(); }, 60 * 10)) << "the town button opens the event town";
    // The balance is compared after the town has been opened and closed once and opened again, by
    // when the coins must have been paid exactly once.
    EXPECT_EQ(wallet->HardCurrency(), points.coinsBefore + points.giftCoins) << "the gift's coins paid";
    twin.Tap(twin.ScreenOf(town->_closeButton));
    ASSERT_TRUE(twin.StepUntil([&] { return !menu->_homeManager->IsOnEventTown(); }, 60 * 10));
    twin.Step(90);
    // A day on by the debug panel's cheat hours: the home button tells the next gift is ready.
    auto* calendarButton = Find<kinloom::CalendarEventButton>(twin);
    ASSERT_TRUE(calendarButton && calendarButton->GetSceneObject().IsActiveInHierarchy());
    // Today's gift has just been claimed, so nothing may be announced yet; this makes the "READY"
    // below a real change.
    EXPECT_NE(calendarButton->_descriptionText->GetText(), "READY");
    const engine::Vec2 addDay = AddDayOption(twin);
    // The same option is clicked later in the window, after its debug panel has been opened by
    // key.
    points.addDay = InWindow(addDay);
    twin.Tap(addDay);
    twin.Step(90);
    EXPECT_EQ(calendarButton->_descriptionText->GetText(), "READY") << "24 cheat hours later";
    EXPECT_TRUE(calendarButton->_notifGO->IsActiveSelf());
}

// The first window start earns the welcome by winning level 1 and claims day 1's gift. The saved
// record is then compared with the preferences, a second start moves the clock on by a day, and a
// headless run on a copy from before that checks that nothing is offered twice.
TEST_F(OldGenerationWindowTest, TheCalendarEventOfTheConfigurationWelcomesAfterLevelOneAndIsRememberedAfterARestart) {
    const auto config = dir / "calendar_config.json";
    testsupport::WriteFestivalNowConfig(config);
    RoadPoints road;
    CalendarPoints points;
    // The calendar part goes on with the same twin that won level 1, so the welcome appears for
    // the same player state as in the window.
    ComputeRoad(dir / "twin", config, road, [&](menutest::OldRoadRun& twin) { ComputeCalendar(twin, points); });
    if (HasFatalFailure()) return;

    const auto shots = testsupport::ShotsFolder(TestShots());
    const testsupport::WindowGame start = Game(config, kSeed);
    auto shot = [&](const char* name) { Shot(shots, name); };

    testsupport::StartInWindow(session, start, log);
    if (HasFatalFailure()) return;
    WinLevelOne(session, road, data, log, shot);
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(5s);
    shot("04_welcome.png");
    // Each pair is a click and the name of the screenshot taken after it, so the picture shows the
    // result of that click.
    std::vector<std::pair<Pixel, const char*>> taps{{points.welcome, "05_calendar.png"}, {points.calendar, "05b_day_one_claim.png"},
                                                    {points.collect, "06_event_town.png"}};
    // Left open, the explanation takes the town's close and button taps after it.
    if (points.tutorialClose) taps.emplace_back(*points.tutorialClose, "06b_event_town_explained.png");
    taps.emplace_back(points.townClose, "07_home_with_event_buttons.png");
    taps.emplace_back(points.townButton, "07b_event_town_from_its_button.png");
    // The gift's tap is recognised by its coordinates and gets 8 seconds, the others 5, because
    // the collect click that follows would come too early otherwise.
    for (const auto& [point, name] : taps) {
        ASSERT_TRUE(session.Click(point.x, point.y)) << name;
        // The claim window's buttons come after its gift box opens.
        std::this_thread::sleep_for(point.x == points.calendar.x && point.y == points.calendar.y ? 8s : 5s);
        shot(name);
    }
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    // The file is read with the game's own record class, so the test doesn't depend on the file's
    // layout.
    kinloom::EventPersonalData record;
    record.Deserialize(testsupport::ReadFile(data / "EventPersonalData.dat"));
    const kinloom::EventStateData* state = record.TryGetEventData(kinloom::config::EventType::CalendarEvent);
    ASSERT_TRUE(state) << "the record is saved";
    EXPECT_EQ(state->EventKey, "cny");
    EXPECT_TRUE(state->EventStarted) << "the welcome started the event";
    // Kept as the measure for the restart: the same occurrence must come back with this id.
    const std::string savedId = state->ID;
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    // The preference is a string that itself holds JSON. With a saved id of 7 it has to read
    // {"EventStates":[{"EventDataId":"cny","EventId":7}]}, the id without quotes.
    EXPECT_EQ(prefs.value("qel_event_cache", ""), R"({"EventStates":[{"EventDataId":"cny","EventId":)" + savedId + "}]}")
        << "the occurrence is remembered";
    // As the window left it, before the cheat hours of the second start.
    std::filesystem::copy(data, dir / "again", std::filesystem::copy_options::recursive);

    testsupport::StartInWindow(session, start, log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForText(log, "loaded MainMenuScene", 2, 60s)) << "the second start boots to the menu";
    std::this_thread::sleep_for(5s);
    shot("08_second_start.png");
    // The key command names no window, so the pointer is first brought to the middle of the game.
    ASSERT_TRUE(session.MoveTo(testsupport::kWindowWidth / 2, testsupport::kWindowHeight / 2));
    // The option can only be clicked while the debug panel is up. The key is pressed again
    // afterwards, so that the screenshot shows the home screen.
    ASSERT_EQ(session.RunTool({"xdotool", "key", "F9"}), 0);
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(session.Click(points.addDay.x, points.addDay.y));
    // The log line proves that the click hit the option, which the screenshot alone wouldn't tell.
    EXPECT_TRUE(WaitForText(log, "The live-ops clock runs 24 hours ahead", 1, 10s));
    ASSERT_EQ(session.RunTool({"xdotool", "key", "F9"}), 0);
    std::this_thread::sleep_for(3s);
    shot("09_ready_a_day_later.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame());

    // The data folder of the first start headless: the record read back, no second welcome.
    menutest::OldRoadRun again(dir / "again", config, "540x960", kSeed);
    ASSERT_TRUE(again.StepUntil([&] { return again.MenuReady(); }, 60 * 30));
    // The two checks below are for windows that must not appear, so the menu first gets 180 steps
    // in which they could.
    again.Step(60 * 3);
    EXPECT_FALSE(ActiveWindow<kinloom::CalendarEventWindow>(again)) << "today's gift is claimed: the calendar is not offered";
    EXPECT_FALSE(ActiveWindow<kinloom::CalendarWelcomeWindow>(again)) << "and the event is not welcomed again";
    kinloom::GameCalendarManager* calendar = kinloom::GameManager::Current()->CalendarManager();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->GetCalendarDayState(1), kinloom::CalendarCalDayState::Claimed) << "day 1 stays claimed";
    auto* saved = kinloom::PersonalDataManager::Instance().GetPersonalData<kinloom::EventPersonalData>().TryGetEventData(
        kinloom::config::EventType::CalendarEvent);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ID, savedId);
    // The gift is read from this folder's own calendar, as the twin's occurrence may have given
    // another amount. With 100 coins before and a gift of 40 here, 140 are expected, whatever the
    // twin was given.
    int giftCoins = 0;
    for (const auto& item : calendar->GetCalendarReward(1))
        if (item.Type == kinloom::GameItemType::Coin) giftCoins += item.Count;
    EXPECT_EQ(kinloom::GameManager::Current()->CurrencyManager()->HardCurrency(), points.coinsBefore + giftCoins)
        << "the window's gift of " << giftCoins << " coins paid; the twin's occurrence gave " << points.giftCoins;
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace

namespace {

// Where a home screen with nothing to offer shows its two calendar buttons.
struct HomeButtonPoints {
    // Only the town button is clicked in the window; the calendar button is checked in the twin
    // and seen in the screenshot.
    Pixel townButton;
    std::vector<testsupport::ClosedOffer> arrivalOffers;
};

// A player past level 1 who met the calendar and claimed today's gift: the next start offers nothing.
void PrepareCalendarPlayer(const std::filesystem::path& data, const std::filesystem::path& config) {
    std::filesystem::create_directories(data);
    testsupport::WriteFile(data / engine::Prefs::kFileName, R"({"PrefKey_LevelLinear": 2})");
    menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
    // The points are thrown away: the walk is made for what it leaves in the data folder, the
    // welcome met and the gift claimed.
    CalendarPoints unused;
    ComputeCalendar(run, unused);
}

// Checks on the twin that both buttons are there and that the town button works, and records the
// point and the arrival offers for the window.
void ComputeHomeButtons(const std::filesystem::path& data, const std::filesystem::path& config, HomeButtonPoints& points) {
    menutest::OldRoadRun twin(data, config, testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil([&] { return twin.MenuReady(); }, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 60 * 3, &points.arrivalOffers));
    // Either window would cover the home screen, and its appearance would mean that the prepared
    // player wasn't remembered.
    EXPECT_FALSE(ActiveWindow<kinloom::CalendarWelcomeWindow>(twin));
    EXPECT_FALSE(ActiveWindow<kinloom::CalendarEventWindow>(twin));
    auto* town = Find<kinloom::CalendarTownButton>(twin);
    auto* calendar = Find<kinloom::CalendarEventButton>(twin);
    ASSERT_TRUE(town && town->GetSceneObject().IsActiveInHierarchy()) << "calendar_town_btn spawned";
    ASSERT_TRUE(calendar && calendar->GetSceneObject().IsActiveInHierarchy()) << "calendar_btn spawned";
    // Screen points count upwards from the bottom, so the smaller y is the lower button: 300 for
    // the calendar lies under 400 for the town.
    EXPECT_LT(twin.ScreenOf(calendar->_button).y, twin.ScreenOf(town->_button).y) << "in a column under the town button";
    points.townButton = InWindow(twin.ScreenOf(town->_button));
    twin.Tap(twin.ScreenOf(town->_button));
    auto* menu = Find<kinloom::MainMenuManager>(twin);
    ASSERT_TRUE(twin.StepUntil([&] { return menu->_homeManager->IsOnEventTown(); }, 60 * 10)) << "the town button opens the event town";
}

// Prepares one player headless and gives a copy each to the twin and the window, so that both meet
// the same home screen.
TEST_F(OldGenerationWindowTest, TheHomeScreenShowsBothCalendarButtonsAndTheTownButtonOpensTheEventTown) {
    const auto config = dir / "calendar_config.json";
    testsupport::WriteFestivalNowConfig(config);
    PrepareCalendarPlayer(dir / "prepared", config);
    if (HasFatalFailure()) return;
    // A recursive copy reports an error on files that already exist, so the target folder is
    // emptied first.
    std::filesystem::remove_all(data);
    std::filesystem::copy(dir / "prepared", data, std::filesystem::copy_options::recursive);
    // Copied from the prepared folder before either game starts; the twin's taps then change only
    // its own copy.
    std::filesystem::copy(dir / "prepared", dir / "twin", std::filesystem::copy_options::recursive);
    HomeButtonPoints points;
    ComputeHomeButtons(dir / "twin", config, points);
    if (HasFatalFailure()) return;

    const auto shots = testsupport::ShotsFolder(TestShots());
    testsupport::StartInWindow(session, Game(config, kSeed), log, "loaded MainMenuScene", 6s);
    if (HasFatalFailure()) return;
    // Has to come before the screenshot and the click, both of which need the home screen
    // uncovered.
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, points.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    Shot(shots, "01_home_with_both_calendar_buttons.png");
    ASSERT_TRUE(session.Click(points.townButton.x, points.townButton.y));
    std::this_thread::sleep_for(4s);
    Shot(shots, "02_event_town.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
