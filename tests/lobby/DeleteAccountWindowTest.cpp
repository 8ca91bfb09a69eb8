/*
 * Deletes a returning player's account by real clicks, then starts the game again on the same data
 * to see a new player. A headless twin first walks the same screens and notes where each press
 * lands. The window test replays those points in order, and each press counts on the one before
 * having brought up its screen. The level and the reminder written beforehand are the traces that
 * must be gone afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "lobby/AreYouSurePopup.h"
#include "lobby/HeaderArea.h"
#include "lobby/SettingsWindow.h"
#include "lobby/UIRoot.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;

namespace {

// The twin and both window starts share it, since the noted offers and points hold only for a like
// start.
constexpr uint64_t kSeed = 20261229;

using testsupport::InWindow;
using testsupport::LobbyRoot;
using testsupport::WaitForLine;
using testsupport::WindowPoint;

// A returning player at level 12 with a reminder of theirs on the device.
void WritePlayer(const std::filesystem::path& data) {
    // Called once for the twin's folder and once for the real one, so both runs begin from the
    // same player.
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear": 12})");
    testsupport::WriteFile(data / "notifications" / "scheduled.json",
                           R"({"scheduled": [{"id": 1, "channel": "default_channel", "title": "Old player reminder", "text": "b",
                               "small_icon": "", "large_icon": "", "fire_ticks": 700000000000000000, "fire_time": ""}],
                               "displayed": []})");
}

// Filled by the twin and used in the order of the fields: the arrival offers are closed first, and
// each point is valid only on the screen the previous press leaves.
struct Presses {
    std::vector<testsupport::ClosedOffer> arrivalOffers;
    WindowPoint closeRaceOffer, settings, deleteAccount, confirm;
};

// Where the presses land, from a headless run of the same player, seed and size.
void ComputePresses(const std::filesystem::path& data, Presses& p) {
    // A failed assertion returns with the later points unset, so the caller must check for a fatal
    // failure before using them.
    WritePlayer(data);
    menutest::OldRoadRun twin(data, "", testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(twin.StepUntil([] { return LobbyRoot() && LobbyRoot()->Header().Get(); }, 60 * 30));
    // Level 12 is past the race's unlock: its offer covers the lobby on arrival, after the session's offers.
    ASSERT_TRUE(testsupport::StepUntilPastOffers(twin, [&] { return bool(testsupport::ShownRaceOfferClose(twin.GetEngine().GetWorld())); }, 60 * 30,
                                                 &p.arrivalOffers));
    twin.Step(120);
    // Looked up again after the 120 steps, so the button measured and tapped is the one on screen
    // now.
    auto close = testsupport::ShownRaceOfferClose(twin.GetEngine().GetWorld());
    ASSERT_TRUE(close) << "the race offer shows on arrival";
    p.closeRaceOffer = InWindow(twin.ScreenOf(close));
    ASSERT_TRUE(twin.TapWhenShown(close));
    ASSERT_TRUE(twin.StepUntil([] { return !LobbyRoot()->RaceOffer()->IsOpen(); }, 120));
    twin.Step(60);
    HeaderArea& header = *LobbyRoot()->Header().Get();
    // Each point is noted before its tap, while the button is still on the screen it belongs to.
    p.settings = InWindow(twin.ScreenOf(header.settingsBtn));
    twin.Tap(twin.ScreenOf(header.settingsBtn));
    ASSERT_TRUE(twin.StepUntil([] { return LobbyRoot()->Settings()->IsOpen(); }, 120));
    twin.Step(60);
    SettingsWindow& window = *LobbyRoot()->Settings()->Get();
    p.deleteAccount = InWindow(twin.ScreenOf(window.deleteAccount));
    twin.Tap(twin.ScreenOf(window.deleteAccount));
    twin.Step(30);
    ASSERT_TRUE(window.areYouSurePopup->GetSceneObject().IsActiveInHierarchy());
    // Only measured, never tapped: the twin's part ends at the question, and the deletion is left
    // to the real window.
    p.confirm = InWindow(twin.ScreenOf(window.areYouSurePopup->deleteButton));
}

using DeleteAccountWindowTest = testsupport::WindowTest;

// A returning player at level 12 in a real window closes the race offer and deletes the account from the lobby's settings; the game quits, and the
// next start is a new player's level 1 with none of the old player's reminders left.
TEST_F(DeleteAccountWindowTest, APlayerDeletesTheAccountAndTheNextStartIsANewPlayers) {
    Presses presses;
    ComputePresses(dir / "twin", presses);
    if (HasFatalFailure()) return;

    const auto mobile = Mobile();
    const auto shots = testsupport::ShotsFolder("DeleteAccountWindowTest_shots");
    const testsupport::WindowGame game = Game("", kSeed);
    // The settle time lets the next screen come up before the shot and press that follow; the
    // confirming press needs none, because the wait for the exit comes next.
    auto click = [&](WindowPoint p, std::chrono::milliseconds settle) {
        ASSERT_TRUE(session.Click(p.x, p.y));
        std::this_thread::sleep_for(settle);
    };
    WritePlayer(data);
    testsupport::StartInWindow(session, game, log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForLine(log, "loaded LobbyScene", 60s)) << testsupport::ReadFile(log);
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, presses.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(5s);
    Shot(shots, "01_race_offer.png", 20);
    click(presses.closeRaceOffer, 2s);
    Shot(shots, "02_lobby.png", 20);
    click(presses.settings, 2s);
    Shot(shots, "03_settings.png", 20);
    click(presses.deleteAccount, 1500ms);
    Shot(shots, "04_are_you_sure.png", 20);
    click(presses.confirm, 0ms);
    // Nothing closes the window here, so an exit within 30 seconds is the game's own doing. The
    // reminders are read after it, when this run can no longer write them.
    EXPECT_EQ(session.WaitForExit(30s), 0) << "the game quits by itself";
    EXPECT_EQ(testsupport::ReadFile(data / "notifications" / "scheduled.json").find("Old player reminder"), std::string::npos);

    const auto log2 = dir / "kinloom2.log";
    testsupport::StartInWindow(session, game, log2);
    if (HasFatalFailure()) return;
    // Only this start can have written the line: the first one began at level 12 and never went
    // from the lobby into a level.
    EXPECT_TRUE(WaitForLine(mobile, R"("level_start","parameters":{"level":"main_1")", 60s)) << "a new player's level 1";
    std::this_thread::sleep_for(3s);
    Shot(shots, "05_next_start.png", 20);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log2));
    // Checked a second time because the new start could have written the reminders again.
    EXPECT_EQ(testsupport::ReadFile(data / "notifications" / "scheduled.json").find("Old player reminder"), std::string::npos);
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
