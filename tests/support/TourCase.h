#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "foundation/localisation/Language.h"
#include "level/board/Person.h"
#include "level/model/Level.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/WindowGame.h"
#include "support/WindowTest.h"

namespace testsupport {

// One window tour: the screen's size and the player's language.
struct TourSetup {
    int width, height;
    kinloom::Language language;
    const char* code;
};

inline std::vector<TourSetup> TourCases() {
    std::vector<TourSetup> cases;
    for (auto [w, h] : {std::pair{720, 1280}, {1280, 720}})
        for (auto [language, code] : {std::pair{kinloom::Language::English, "en"}, {kinloom::Language::Japanese, "ja"},
                                      {kinloom::Language::Arabic, "ar"}})
            cases.push_back({w, h, language, code});
    return cases;
}
inline std::string TourCaseName(const testing::TestParamInfo<TourSetup>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" + info.param.code;
}

// A returning player at level 5 (two stages, past the first power-up's unlock window) in `language`, with
// no advertisement to show, so the tour does not hang on the ad stand-in's answer.
// `level` and `coins` (0: the starting purse) place the player elsewhere.
inline void SeedTourPlayer(const std::filesystem::path& data, kinloom::Language language, int level = 5, int coins = 0) {
    std::filesystem::remove_all(data);
    engine::Json prefs{{"PrefKey_LevelLinear", level}, {"PrefKey_SelectedLanguage", static_cast<int>(language)}};
    if (coins > 0) {
        prefs["PrefKey_CurrencyVersion"] = 7;
        prefs["PrefKey_HardCurrency"] = coins;
    }
    WritePrefs(data, prefs.dump());
    WriteFile(data / "sdk.json", R"({"ads": {"fill": "none"}})");
}

// A tour's twin data and its conversions between screen points and the window of its size.
struct TourCase {
    TourSetup setup;
    std::filesystem::path twinData;
    std::string Size() const { return std::to_string(setup.width) + "x" + std::to_string(setup.height); }
    WindowPoint InWindow(engine::Vec2 screen) const { return testsupport::InWindow(screen.x, screen.y, setup.height); }
    std::vector<WindowPoint> InWindow(const std::vector<engine::Vec2>& path) const {
        std::vector<WindowPoint> out;
        for (auto p : path) out.push_back(InWindow(p));
        return out;
    }
    engine::Vec2 ScreenOf(WindowPoint p) const { return {static_cast<float>(p.x), static_cast<float>(setup.height - p.y)}; }
};

// The modes a tour enters besides the main levels, each at the player's level `level`.
enum class TourMode { Story, Couple, Timed };
struct ModeStart {
    TourMode mode;
    const char* name;
    int level;
};

// A main level's road from where its play begins: the right drags into its second stage, the wrong drags until
// no life is left, and the revive's coin button.
struct LevelTrip {
    WindowPoint play, revive;
    std::vector<std::vector<WindowPoint>> toSecondStage, toLoss;
};

// The twin's level played by right drops into its second stage, then by wrong drops to the loss.
inline void PlayIntoTheSecondStageAndLose(menutest::OldRoadRun& twin, const TourCase& c, LevelTrip& trip) {
    ASSERT_TRUE(twin.StepUntilPlayable());
    kinloom::Level& level = *twin.PlayableLevel();
    ASSERT_GE(level.Sublevels().size(), 2u) << "the level has a second stage";
    const kinloom::Sublevel* second = level.Sublevels()[1].Get();
    for (int moves = 0; moves < 60 && level.ActiveSublevel().Get() != second; ++moves) {
        auto right = twin.NextMove(true);
        if (right.first) trip.toSecondStage.push_back(c.InWindow(twin.DragPath(*right.first, *right.second)));
        if (!twin.Play(right, 60)) twin.Step(30);
    }
    ASSERT_EQ(level.ActiveSublevel().Get(), second) << "right drops reach the second stage";
    twin.Step(120);
    for (int moves = 0; moves < 10 && twin.PlayableLevel() && twin.PlayableLevel()->LifeCount() > 0; ++moves) {
        auto wrong = twin.NextMove(false);
        ASSERT_TRUE(wrong.first) << "a card a slot refuses";
        trip.toLoss.push_back(c.InWindow(twin.DragPath(*wrong.first, *wrong.second)));
        twin.Play(wrong);
    }
}

// `count` right drops of the playable level, each drag's window points added to `moves`.
inline void PlayRightMoves(menutest::OldRoadRun& twin, const TourCase& c, int count, std::vector<std::vector<WindowPoint>>& moves) {
    for (int n = 0; n < count; ++n) {
        auto right = twin.NextMove(true);
        ASSERT_TRUE(right.first) << "a card with its slot";
        moves.push_back(c.InWindow(twin.DragPath(*right.first, *right.second)));
        twin.Play(right, 60);
    }
}

// The first couple of `persons` (partners side by side) whose line meets no other person on its way, joined by a
// drag from one to the other; the line's window points go to `moves`. False when no line joined a couple.
inline bool JoinAFreeCouple(menutest::OldRoadRun& twin, const TourCase& c, const std::vector<engine::Ref<kinloom::Person>>& persons,
                            std::vector<std::vector<WindowPoint>>& moves) {
    auto onBoard = [](const engine::Ref<kinloom::Person>& p) { return p && p->GetSceneObject().IsActiveSelf(); };
    for (size_t i = 0; i + 1 < persons.size(); i += 2) {
        if (!onBoard(persons[i]) || !onBoard(persons[i + 1])) continue;
        const engine::Vec3 from = persons[i]->GetTransform().GetPosition(), to = persons[i + 1]->GetTransform().GetPosition();
        const std::vector<engine::Vec2> line{twin.ScreenOf(from), twin.ScreenOf(from + (to - from) * 0.5f), twin.ScreenOf(to)};
        twin.Drag(line);
        twin.Step(90);
        if (!onBoard(persons[i])) {
            moves.push_back(c.InWindow(line));
            return true;
        }
    }
    return false;
}

// A window test of one tour case: the screenshots go to /tmp/<test>_shots/<size>_<language>/.
class TourWindowTest : public WindowTest, public testing::WithParamInterface<TourSetup> {
protected:
    TourWindowTest() : WindowTest(GetParam().width, GetParam().height) {}
    TourCase Case() const { return {GetParam(), dir / "twin"}; }
    std::filesystem::path ShotsFor(const std::string& test) const {
        return ShotsFolder(test + "_shots/" + Size() + "_" + GetParam().code);
    }
    // A screenshot that must not be a flat fill.
    void Look(const std::filesystem::path& shots, const std::string& name) { Shot(shots, name, 40); }
    void PlayDrags(const std::vector<std::vector<WindowPoint>>& drags, std::chrono::milliseconds settle) {
        for (const auto& path : drags) {
            DragAlong(session, path);
            std::this_thread::sleep_for(settle);
        }
    }
    // A couple's line drawn as a player draws it: pressed on one person, carried slowly to the other, let go.
    void DrawLine(const std::vector<WindowPoint>& line) {
        ASSERT_TRUE(session.MoveTo(line.front().x, line.front().y));
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        ASSERT_TRUE(session.Press());
        MoveSlowly(line.front(), line.back(), std::chrono::milliseconds(40), std::chrono::milliseconds(200));
        ASSERT_TRUE(session.Release());
    }
    // The first moves of a level: each a card's drag, or a couple's line when `lines`, then a moment for its answer.
    void PlayMoves(const std::vector<std::vector<WindowPoint>>& moves, bool lines) {
        for (const auto& path : moves) {
            if (lines) {
                ASSERT_NO_FATAL_FAILURE(DrawLine(path));
            } else {
                DragAlong(session, path);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        }
    }
    // Every mode played in turn by `play`, each under its name, until a fatal failure; the shots' folder is named.
    template <class Play>
    void PlayEachMode(const std::vector<ModeStart>& modes, const std::filesystem::path& shots, Play play) {
        for (const ModeStart& m : modes) {
            SCOPED_TRACE(m.name);
            play(m);
            if (HasFatalFailure()) return;
        }
        std::cout << "screenshots in " << shots << "\n";
    }
    // The level Play opened, played into its second stage and lost, and the revive's coin button pressed,
    // each shot numbered from `n`.
    void PlayTheLevelTrip(const std::filesystem::path& shots, const LevelTrip& trip, int n) {
        auto name = [&](const char* what) {
            const int at = n++;
            return (at < 10 ? "0" : "") + std::to_string(at) + "_" + what + ".png";
        };
        ASSERT_TRUE(WaitForLine(Mobile(), R"("level_start","parameters":{"level":"main_)", std::chrono::seconds(60)))
            << "Play opens the level";
        std::this_thread::sleep_for(std::chrono::seconds(6));
        Look(shots, name("level"));
        ASSERT_NO_FATAL_FAILURE(PlayDrags(trip.toSecondStage, std::chrono::milliseconds(1500)));
        std::this_thread::sleep_for(std::chrono::seconds(5));
        Look(shots, name("second_stage"));
        ASSERT_NO_FATAL_FAILURE(PlayDrags(trip.toLoss, std::chrono::seconds(2)));
        std::this_thread::sleep_for(std::chrono::seconds(4));
        Look(shots, name("revive_offer"));
        ASSERT_TRUE(session.Click(trip.revive.x, trip.revive.y));
        std::this_thread::sleep_for(std::chrono::seconds(4));
        Look(shots, name("after_revive_button"));
    }
};

}  // namespace testsupport
