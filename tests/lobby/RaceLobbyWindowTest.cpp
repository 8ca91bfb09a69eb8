#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "engine/Json.h"
#include "engine/ui/Button.h"
#include "features/race/RaceHomeButtonNew.h"
#include "features/race/RaceOfferWindow.h"
#include "features/race/RaceProgressWindow.h"
#include "lobby/PlayWindow.h"
#include "lobby/UIRoot.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261229;

using testsupport::InWindow;
using testsupport::LobbyRoot;
using testsupport::WaitForLine;
using testsupport::WindowPoint;

// A player at level 12 with the shipped coins: the lobby offers the race on arrival.
void WritePlayer(const std::filesystem::path& data) {
    testsupport::WritePrefs(data, engine::Json{{"PrefKey_LevelLinear", 12}}.dump());
}

// Where the clicks land, from a headless run of the same player, seed and size.
struct RaceRoad {
    std::vector<testsupport::ClosedOffer> arrivalOffers;
    WindowPoint join, close, raceButton;
};

void ComputeRoad(const std::filesystem::path& data, RaceRoad& road) {
    WritePlayer(data);
    menutest::OldRoadRun twin(data, "", testsupport::kWindowSize, kSeed);
    ASSERT_TRUE(testsupport::StepUntilPastOffers(twin, [] { return LobbyRoot() && LobbyRoot()->RaceOffer()->IsOpen(); }, 60 * 30,
                                                 &road.arrivalOffers));
    twin.Step(90);
    road.join = InWindow(twin.ScreenOf(LobbyRoot()->RaceOffer()->Get()->coinJoinButton));
    road.raceButton = InWindow(twin.ScreenOf(LobbyRoot()->PlayWindow().Get()->raceButton->button));
    ASSERT_TRUE(twin.TapWhenShown(LobbyRoot()->RaceOffer()->Get()->coinJoinButton));
    ASSERT_TRUE(twin.StepUntil([] { return LobbyRoot()->RaceProgress()->IsOpen(); }, 120));
    twin.Step(60 * 7);
    road.close = InWindow(twin.ScreenOf(LobbyRoot()->RaceProgress()->Get()->closeButton));
}

using RaceLobbyWindowTest = testsupport::WindowTest;

// In a real window: the race offered on arrival, joined for coins by a click, the matchmaking and the standings;
// the close click hides them and the race button opens them again (the screenshots show each step).
TEST_F(RaceLobbyWindowTest, TheRaceJoinedAndWatchedInARealWindow) {
    RaceRoad road;
    ComputeRoad(dir / "twin", road);
    if (HasFatalFailure()) return;

    WritePlayer(data);
    const auto shots = testsupport::ShotsFolder("RaceLobbyWindowTest_shots");
    auto shot = [&](const char* name) { Shot(shots, name, 300); };
    auto click = [&](WindowPoint p) { ASSERT_TRUE(session.Click(p.x, p.y)); };

    testsupport::StartInWindow(session, Game("", kSeed), log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForLine(log, "loaded LobbyScene", 60s)) << "a returning player lands in the lobby";
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, road.arrivalOffers)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(5s);
    shot("01_offer.png");
    click(road.join);
    ASSERT_TRUE(WaitForLine(log, "[Race] Joined race 1", 20s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(2s);
    shot("02_matchmaking.png");
    std::this_thread::sleep_for(6s);
    shot("03_standings.png");
    click(road.close);
    std::this_thread::sleep_for(2s);
    shot("04_lobby_in_progress.png");
    click(road.raceButton);
    std::this_thread::sleep_for(3s);
    shot("05_standings_again.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
