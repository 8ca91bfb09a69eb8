#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameDataHolder.h"
#include "app/GlobalLifetimeScope.h"
#include "app/LoadingTransition.h"
#include "app/SceneLoader.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/di/LifetimeScope.h"
#include "engine/ui/Button.h"
#include "gameplay/modes/CoupleLevel.h"
#include "level/board/Person.h"
#include "lobby/PlayButton.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/VictoryWindow.h"
#include "sdk/core/EventLog.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/OldRoad.h"
#include "support/PngImage.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261228;
constexpr int kWidth = 720, kHeight = 1280;
constexpr int kCoupleLevel = 43;

using Point = testsupport::WindowPoint;

// Screen points (bottom-left origin) as window pixels (top-left origin).
Point InWindow(engine::Vec2 screen) { return testsupport::InWindow(screen.x, screen.y, kHeight); }

GameState* State() { return GlobalLifetimeScope::Current()->Resolve<GameDataHolder>().State.get(); }
using testsupport::LobbyReady;

// Where the lobby's Play and each couple's persons are, from a headless run of the same data, seed and size.
struct CoupleRoad {
    std::optional<Point> closeRaceOffer;
    Point play;
    std::vector<std::pair<Point, Point>> couples;
};

void ComputeCoupleRoad(const std::filesystem::path& data, CoupleRoad& road) {
    menutest::OldRoadRun twin(data, "", std::to_string(kWidth) + "x" + std::to_string(kHeight), kSeed);
    ASSERT_TRUE(twin.StepUntil(LobbyReady, 60 * 30));
    twin.Step(60);
    if (auto close = testsupport::ShownRaceOfferClose(twin.GetEngine().GetWorld())) {
        road.closeRaceOffer = InWindow(twin.ScreenOf(close));
        twin.Tap(twin.ScreenOf(close));
        twin.Step(60);
    }
    auto* play = twin.GetEngine().GetWorld().FindFirstObjectOfType<PlayButton>(true);
    ASSERT_TRUE(play && play->button);
    road.play = InWindow(twin.ScreenOf(play->button));
    twin.Tap(twin.ScreenOf(play->button));
    ASSERT_TRUE(twin.StepUntil([] { return State() && State()->LevelState == GameplayState::Ready; }, 60 * 30));
    // The drags that win it, in order: a line that meets another person on its way snaps there and is tried again.
    CoupleLevel* level = State()->CoupleLevel();
    const auto& persons = level->ActivePersons();
    auto onBoard = [](const engine::Ref<Person>& p) { return p && p->GetSceneObject().IsActiveSelf(); };
    for (int pass = 0; pass < 6 && !level->IsCompleted; ++pass)
        for (size_t c = 0; c + 1 < persons.size() && !level->IsCompleted; c += 2)
            if (onBoard(persons[c]) && onBoard(persons[c + 1])) {
                const engine::Vec3 from = persons[c]->GetTransform().GetPosition(), to = persons[c + 1]->GetTransform().GetPosition();
                road.couples.emplace_back(InWindow(twin.ScreenOf(from)), InWindow(twin.ScreenOf(to)));
                twin.Drag({twin.ScreenOf(from), twin.ScreenOf(from + (to - from) * 0.5f), twin.ScreenOf(to)});
                twin.Step(90);
            }
    ASSERT_TRUE(level->IsCompleted) << "the twin wins it";
    twin.Quit();
}

class NewerCoupleWindowTest : public testsupport::WindowTest {
protected:
    NewerCoupleWindowTest() : WindowTest(kWidth, kHeight) {}
};

// A couple level from the lobby's Play in a real window at 720x1280: a line held between two persons, every couple
// joined by pointer moves, and the victory window after it.
TEST_F(NewerCoupleWindowTest, ACoupleLevelIsPlayedToItsVictoryInARealWindow) {
    const auto prefs = engine::Json{{"PrefKey_LevelLinear", kCoupleLevel}}.dump();
    for (const char* folder : {"twin", "data"}) {
        testsupport::WritePrefs(dir / folder, prefs);
    }
    CoupleRoad road;
    ComputeCoupleRoad(dir / "twin", road);
    if (HasFatalFailure()) return;

    const auto shots = testsupport::ShotsFolder("kinloom-newer-couple-window");
    const auto mobile = Mobile();
    auto shot = [&](const char* name) { return Shot(shots, name, 100); };
    auto moveSlowly = [&](Point from, Point to) { MoveSlowly(from, to, 40ms, 200ms); };

    testsupport::StartInWindow(session, Game("", kSeed), log, "loaded LobbyScene", 4s);
    if (HasFatalFailure()) return;
    if (road.closeRaceOffer) {
        // The offer comes some frames after the lobby, later on a loaded machine: its close button is clicked once
        // it is drawn (red beside its white cross), not at a fixed time.
        const Point close = *road.closeRaceOffer;
        auto closeDrawn = [&] {
            const auto png = Shot(shots, "00_race_offer.png");
            if (png.Width() == 0) return false;
            const uint32_t p = png.Pixel(close.x - 20, close.y);
            return ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 130 && (p & 0xFF) < 130;
        };
        for (int i = 0; i < 60 && !closeDrawn(); ++i) std::this_thread::sleep_for(1s);
        ASSERT_TRUE(session.Click(close.x, close.y));
        std::this_thread::sleep_for(2s);
    }
    ASSERT_TRUE(session.Click(road.play.x, road.play.y));
    ASSERT_TRUE(testsupport::WindowSession::WaitForText(mobile, R"("level_start","parameters":{"level":"main_43","level_name":"match")", 90s)) << "Play opens the couple level";
    std::this_thread::sleep_for(2s);

    bool first = true;
    for (const auto& [a, b] : road.couples) {
        ASSERT_TRUE(session.MoveTo(a.x, a.y));
        std::this_thread::sleep_for(80ms);
        ASSERT_TRUE(session.Press());
        moveSlowly(a, b);
        if (first) shot("01_couple_line.png");
        first = false;
        ASSERT_TRUE(session.Release());
        std::this_thread::sleep_for(1500ms);
    }
    ASSERT_TRUE(testsupport::WindowSession::WaitForText(mobile, R"("level_complete","parameters":{"level":"main_43","level_name":"match")", 30s))
        << "the lines win the couple level";
    std::this_thread::sleep_for(6s);
    shot("02_couple_victory.png");
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
