/*
 * Enters a story, a couple level and a hard level from the lobby of a real game window, plays the
 * first moves, gives up and checks that the lobby comes back. For each mode a headless twin goes
 * first: it finds the live buttons, presses them and stores their positions in window coordinates
 * in a ModeRoad. The window run then replays those points blindly, using log lines, pauses and
 * pixel colours to know when to click. The replay holds only while both runs start from the same
 * seeded player, random seed, window size and language.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/GameDataHolder.h"
#include "app/GlobalLifetimeScope.h"
#include "app/SceneLoader.h"
#include "engine/World.h"
#include "engine/di/LifetimeScope.h"
#include "engine/ui/Button.h"
#include "features/stories_skins_shop/StoryItemNew.h"
#include "features/stories_skins_shop/StoryWindow.h"
#include "gameplay/modes/CoupleLevel.h"
#include "level/board/Person.h"
#include "level/model/Level.h"
#include "lobby/FooterArea.h"
#include "lobby/MenuButton.h"
#include "lobby/PlayButton.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/HardLevelWindow.h"
#include "scene_gameplay/IngameHeaderArea.h"
#include "scene_gameplay/IngameSettingsWindow.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/PngImage.h"
#include "support/TourCase.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;
using Type = SectionWindow::SectionType;
using testsupport::LevelRoot;
using Mode = testsupport::TourMode;
using testsupport::ModeStart;
using testsupport::TourCase;
using testsupport::WaitForLine;
using testsupport::WindowPoint;

namespace {

// Given to both the twin and the windowed game. With different seeds the offers and the board
// could differ, and the recorded points would miss.
constexpr uint64_t kSeed = 20261230;

// The modes a newer player meets besides the main levels: a story from its section, a couple level and a hard
// level on the clock from Play.
const std::vector<ModeStart> kModes = {{Mode::Story, "story", 5}, {Mode::Couple, "couple", 43}, {Mode::Timed, "timed", 30}};

// Where one mode's presses land, from a headless run of the same start, seed, size and language.
struct ModeRoad {
    // Two lists because the race offer, when there is one, is closed between them; the replay
    // keeps the same order.
    std::vector<testsupport::ClosedOffer> offers, offersAfterRace;
    // Empty means the twin did not need that press, and the replay then skips it.
    std::optional<WindowPoint> raceClose, storyTab, hardIntro;
    // Entry is the story's own button in story mode and the Play button in the other two.
    WindowPoint entry, settings, giveUp;
    // The first moves: a card's drag, or a couple's line from one person to the other.
    std::vector<std::vector<WindowPoint>> moves;
};

// Returns void because gtest's ASSERT macros need it, so the result comes back through road and
// the caller has to check for a fatal failure before using it. Throughout, a button's position is
// stored before it is pressed, since the press may close its window or leave the scene.
void ComputeModeRoad(const TourCase& c, const ModeStart& m, ModeRoad& road) {
    testsupport::SeedTourPlayer(c.twinData, c.setup.language, m.level, 1000);
    menutest::OldRoadRun twin(c.twinData, "", c.Size(), kSeed);
    // Up to 1800 steps for the lobby to exist and be ready; looking for buttons earlier would find
    // no root.
    ASSERT_TRUE(twin.StepUntil([] { return testsupport::LobbyRoot() && testsupport::LobbyReady(); }, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &road.offers, c.setup.height));
    // Without a race offer both raceClose and offersAfterRace stay empty, so the replay has
    // nothing extra to close.
    if (auto close = testsupport::ShownRaceOfferClose(twin.GetEngine().GetWorld())) {
        road.raceClose = c.InWindow(twin.ScreenOf(close));
        twin.Tap(twin.ScreenOf(close));
        twin.Step(60);
        // Closing the race offer can let further offers through, so the twin looks again and
        // records them apart from the first ones.
        ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 60, &road.offersAfterRace, c.setup.height));
    }
    UIRoot& lobby = *testsupport::LobbyRoot();
    engine::Ref<engine::ui::Button> entry;
    if (m.mode == Mode::Story) {
        for (const auto& tab : lobby.Footer().Get()->footerItems)
            if (tab->SectionType == Type::Story) road.storyTab = c.InWindow(twin.ScreenOf(tab->button));
        ASSERT_TRUE(road.storyTab) << "the footer has the stories";
        // Taps the stored window point converted back to the screen, so the twin tries the very
        // spot that the real window will click.
        twin.Tap(c.ScreenOf(*road.storyTab));
        twin.Step(60);
        const auto& first = lobby.StoryWindow().Get()->_classicStoryItems.front();
        // The first story shows either its plain button or its coin button; the one on screen is
        // the one to record.
        entry = menutest::OldRoadRun::IsShown(first->_actionButton) ? first->_actionButton : first->_coinsActionButton;
    } else {
        auto* play = twin.Find<PlayButton>();
        ASSERT_TRUE(play && play->button);
        entry = play->button;
    }
    road.entry = c.InWindow(twin.ScreenOf(entry));
    ASSERT_TRUE(twin.TapWhenShown(entry));
    ASSERT_TRUE(twin.StepUntil([] { return LevelRoot() != nullptr; }, 60 * 30)) << "the entry opens a level";
    UIRoot* root = LevelRoot();
    if (m.mode == Mode::Timed) {
        // IsOpen stands before Get in the condition, so the button is looked up only once the
        // intro is open.
        ASSERT_TRUE(twin.StepUntil([&] { return root->HardLevel()->IsOpen() && menutest::OldRoadRun::IsShown(root->HardLevel()->Get()->_button); }, 60 * 30))
            << "a hard level opens with its intro";
        twin.Step(60);
        road.hardIntro = c.InWindow(twin.ScreenOf(root->HardLevel()->Get()->_button));
        // The intro may also close on its own.
        if (!twin.TapWhenShown(root->HardLevel()->Get()->_button)) road.hardIntro.reset();
    }
    // A couple level is waited for through its Ready state and played by joining two persons; the
    // other modes go through StepUntilPlayable and two right moves. Both branches fill road.moves,
    // which the replay passes to PlayMoves.
    if (m.mode == Mode::Couple) {
        auto* state = GlobalLifetimeScope::Current()->Resolve<GameDataHolder>().State.get();
        ASSERT_TRUE(twin.StepUntil([&] { return state->LevelState == GameplayState::Ready; }, 60 * 30));
        twin.Step(60);
        ASSERT_TRUE(testsupport::JoinAFreeCouple(twin, c, state->CoupleLevel()->ActivePersons(), road.moves)) << "a couple joined by its line";
    } else {
        ASSERT_TRUE(twin.StepUntilPlayable());
        ASSERT_NO_FATAL_FAILURE(testsupport::PlayRightMoves(twin, c, 2, road.moves));
    }
    const auto& settings = root->IngameHeader().Get()->settingsBtn;
    road.settings = c.InWindow(twin.ScreenOf(settings));
    ASSERT_TRUE(twin.TapWhenShown(settings));
    ASSERT_TRUE(twin.StepUntil([&] { return root->IngameSettings()->IsOpen(); }, 120));
    // Lets the opened window settle, so that the give-up button is measured at rest and not
    // part-way through its opening.
    twin.Step(30);
    const auto& giveUp = root->IngameSettings()->Get()->giveUp;
    road.giveUp = c.InWindow(twin.ScreenOf(giveUp));
    ASSERT_TRUE(twin.TapWhenShown(giveUp));
    // The twin gives up as well, which proves that the whole road leads home before a real window
    // is started.
    ASSERT_TRUE(twin.StepUntil([] { return testsupport::LobbyRoot() && testsupport::LobbyReady(); }, 60 * 30)) << "giving up leads home";
}

class NewerModesTourWindowTest : public testsupport::TourWindowTest {
protected:
    // The race offer comes some frames after the lobby: its close is clicked once drawn (red beside its cross).
    void CloseRaceOffer(const std::filesystem::path& shots, WindowPoint close) {
        // Looks 20 pixels left of the close point and splits the pixel into red, green and blue.
        // For example 0xD03C32 gives 208, 60 and 50: red is above 150 and the others below 130, so
        // the offer counts as drawn. An empty screenshot counts as not drawn yet.
        auto drawn = [&] {
            const auto png = Shot(shots, "race_offer.png");
            if (png.Width() == 0) return false;
            const uint32_t p = png.Pixel(close.x - 20, close.y);
            return ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 130 && (p & 0xFF) < 130;
        };
        // Looks at most 60 times, a second apart, and then clicks whether or not the red was seen.
        for (int i = 0; i < 60 && !drawn(); ++i) std::this_thread::sleep_for(1s);
        ASSERT_TRUE(session.Click(close.x, close.y));
        std::this_thread::sleep_for(2s);
    }
    void PlayMode(const ModeStart& m, const std::filesystem::path& shots);
};

// Runs the twin to get the road, seeds the game's own data the same way, and replays the road in
// the window. The steps have to stay in the twin's order, because each point was measured on the
// screen that the earlier presses led to.
void NewerModesTourWindowTest::PlayMode(const ModeStart& m, const std::filesystem::path& shots) {
    // The twin gets a directory named after the mode, such as twin_story, so its progress does not
    // mix with the data of the windowed game.
    const TourCase c{GetParam(), dir / (std::string("twin_") + m.name)};
    ModeRoad road;
    ComputeModeRoad(c, m, road);
    // An ASSERT that fails inside a helper leaves only that helper; without this check the replay
    // would go on with a half-filled road.
    if (HasFatalFailure()) return;
    const std::string prefix = m.name;
    // A log per mode keeps the lines of an earlier mode from satisfying the waits of this one.
    const auto modeLog = dir / (prefix + ".log");
    testsupport::SeedTourPlayer(data, c.setup.language, m.level, 1000);
    testsupport::StartInWindow(session, Game("", kSeed), modeLog);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForLine(modeLog, "loaded LobbyScene", 60s)) << "a returning player lands in the lobby";
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, modeLog, road.offers)) << testsupport::ReadFile(modeLog);
    std::this_thread::sleep_for(2s);  // the offers' backdrop fades before the next click
    if (road.raceClose) {
        ASSERT_NO_FATAL_FAILURE(CloseRaceOffer(shots, *road.raceClose));
    }
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, modeLog, road.offersAfterRace)) << testsupport::ReadFile(modeLog);
    if (road.storyTab) {
        ASSERT_TRUE(session.Click(road.storyTab->x, road.storyTab->y));
        std::this_thread::sleep_for(3s);
    }
    ASSERT_TRUE(session.Click(road.entry.x, road.entry.y));
    // A hard level starts (and logs its start) once its intro is dismissed.
    ASSERT_TRUE(WaitForLine(modeLog, "Starting loading Level", 60s)) << "the entry opens the " << m.name << " level";
    if (road.hardIntro) {
        std::this_thread::sleep_for(6s);
        Look(shots, prefix + "_1_intro.png");
        ASSERT_TRUE(session.Click(road.hardIntro->x, road.hardIntro->y));
    }
    // The raw string keeps the double quotes, so the text searched for is the quoted name and not
    // the bare word.
    ASSERT_TRUE(WaitForLine(Mobile(), R"("level_start")", 60s)) << "the " << m.name << " level begins";
    std::this_thread::sleep_for(5s);
    Look(shots, prefix + "_2_level.png");
    // The flag is true for couples, whose moves are lines between persons instead of card drags.
    ASSERT_NO_FATAL_FAILURE(PlayMoves(road.moves, m.mode == Mode::Couple));
    Look(shots, prefix + "_3_first_moves.png");
    ASSERT_TRUE(session.Click(road.settings.x, road.settings.y));
    std::this_thread::sleep_for(3s);
    Look(shots, prefix + "_4_settings.png");
    // Counted before the click, because the arrival has already logged this line. With one line so
    // far, the wait below asks for the second and cannot be met by the first.
    const int lobbies = testsupport::CountInFile(modeLog, "loaded LobbyScene");
    ASSERT_TRUE(session.Click(road.giveUp.x, road.giveUp.y));
    ASSERT_TRUE(WaitForLine(modeLog, "loaded LobbyScene", 60s, lobbies + 1)) << "giving up leads back to the lobby";
    // The loading curtain (orange at the top) lifts after the scene has loaded.
    auto curtain = [&] {
        // Here an empty screenshot counts as still covered, so the loop keeps waiting. A corner
        // pixel of 0xF5A83C gives 245, 168 and 60: red above 220, green between 140 and 200, blue
        // below 140, hence curtain.
        const auto png = Shot(shots, prefix + "_5_lobby.png");
        if (png.Width() == 0) return true;
        const uint32_t p = png.Pixel(4, 4);
        return ((p >> 16) & 0xFF) > 220 && ((p >> 8) & 0xFF) > 140 && ((p >> 8) & 0xFF) < 200 && (p & 0xFF) < 140;
    };
    for (int i = 0; i < 30 && curtain(); ++i) std::this_thread::sleep_for(1s);
    std::this_thread::sleep_for(2s);
    Look(shots, prefix + "_5_lobby.png");
    // The next mode starts its game through the same session, so this one has to be closed first.
    ASSERT_NO_FATAL_FAILURE(CloseGame(modeLog));
}

// Each mode of the newer generation entered as a player would in a real window: a story from the stories section,
// a couple level and a hard level on the clock from Play; the first moves played, the level given up from its
// settings, back in the lobby.
TEST_P(NewerModesTourWindowTest, EachModeFromTheLobbyAndBack) {
    const auto shots = ShotsFor("NewerModesTourWindowTest");
    PlayEachMode(kModes, shots, [&](const ModeStart& m) { PlayMode(m, shots); });
}

// Runs the test once per tour case; PlayMode reads the case's size and language through GetParam.
INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, NewerModesTourWindowTest, testing::ValuesIn(testsupport::TourCases()),
                         testsupport::TourCaseName);

}  // namespace
