/*
 * Checks the lobby's play section: which levels the path shows and how far it is shifted, how a
 * single node looks, the Play button's text and launch, and the race button's refresh. Tests boot
 * to a level, change progress or translations through the services, then either call the handler
 * and views directly or leave the section and return so that it is laid out again. Two picture
 * tests render it off-screen and count pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "app/GameService.h"
#include "app/GameState.h"
#include "app/signals/LoadGameplaySignal.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/race/RaceHomeButtonNew.h"
#include "lobby/GameModeNode.h"
#include "lobby/HomeNode.h"
#include "lobby/PlayButton.h"
#include "lobby/PlaySectionHandler.h"
#include "sdk/liveops/Localization.h"
#include "support/PngImage.h"

using namespace kinloom;

namespace {

class PlaySectionTest : public lobbytest::LobbyTest {
protected:
    PlaySectionHandler& Handler() { return Lobby()->Resolve<PlaySectionHandler>(); }
    ProgressService& Progress() { return Global().Resolve<ProgressService>(); }
    // The index is not checked here, so callers must keep it within the path's nodes.
    HomeNode& Node(int i) { return *Play().progressNodes[static_cast<size_t>(i)]; }
    std::string PlayText() { return Play().playButton->level[0]->GetText(); }
    float PathX() { return Play().nodeParent->GetAnchoredPosition().x; }
    // The path is laid out each time the section is shown.
    void ShowPlayAgain() {
        Ask(Type::Story);
        Step(8);
        Ask(Type::Play);
        Step(8);
    }
    // The play section on the reference screen, saved off-screen; its label's white and the button's green
    // pixels counted.
    void Picture(int level) {
        auto& render = GetEngine().Module<engine::RenderSystem>();
        // The backend is set before the boot so that the lobby comes up on a 720 by 1280 screen,
        // the size the pixel sums below rely on.
        render.SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        // Level 1 cannot be booted to directly: the lobby comes up at level 2, progress is then
        // set back to 1, and the section is left and shown again so that its path and label
        // follow.
        BootTo(level < 2 ? 2 : level);
        PastArrivalOffers();
        if (level < 2) {
            Progress().SetLevelNumber(level, false);
            ShowPlayAgain();
        }
        Step(20);
        EXPECT_EQ(PlayText(), "Level " + std::to_string(level));
        std::string path = (std::filesystem::path(::testing::TempDir()) / ("kinloom_play_section_" + std::to_string(level) + ".png")).string();
        ASSERT_TRUE(render.SaveScreenshot(path));
        auto png = testsupport::PngImage::Load(path);
        ASSERT_EQ(png.Width(), 720);
        EXPECT_GT(png.ColourCount(4), 40u) << "the path, the button and the footer, not a flat fill";
        auto corners = Play().playButton->level[0]->GetSceneObject().GetRectTransform()->GetWorldCorners();
        int white = 0, green = 0;
        // World y grows upwards while image rows count from the top, so y is taken from 1280. A
        // label between y 200 and 260 covers rows 1020 to 1079. Corner 1 supplies the top edge,
        // corner 0 the bottom and left, corner 2 the right.
        for (int y = static_cast<int>(1280 - corners[1].y); y < static_cast<int>(1280 - corners[0].y); ++y)
            for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
                uint32_t p = png.Pixel(x, y);
                int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF), b = static_cast<int>(p & 0xFF);
                // White needs all three channels above 235. Green needs a lead of more than 40
                // over both red and blue: (90, 200, 60) counts, (180, 200, 60) does not. The
                // thresholds leave room for blended edges.
                if (r > 235 && g > 235 && b > 235) ++white;
                if (g > r + 40 && g > b + 40) ++green;
            }
        EXPECT_GT(white, 800) << "the Play button's text is drawn";
        EXPECT_GT(green, 8000);
    }
};

TEST_F(PlaySectionTest, ThePathStartsSoTheCurrentLevelSitsAtTheActiveNode) {
    BootTo(2);
    // With the active node at index 4, the first level is the current one minus 4 but at least 1,
    // and the offset is the same difference but at most 0. Level 3 gives first 1 and offset -1,
    // level 6 gives first 2 and offset 0. Levels 4 and 5 both give offset 0, with the current
    // level at nodes 3 and 4.
    struct Case {
        int level;
        int first;
        int offset;
        int currentAt;
    } cases[] = {{1, 1, -3, 0}, {3, 1, -1, 2}, {4, 1, 0, 3}, {5, 1, 0, 4}, {6, 2, 0, 4}, {40, 36, 0, 4}};
    for (const Case& c : cases) {
        Progress().SetLevelNumber(c.level, false);
        std::vector<HomeNode::Data> nodes;
        // Starts at a value no row expects, so a call that left it unwritten would fail.
        int offset = 99;
        Handler().GetNodes(4, nodes, 7, offset);
        ASSERT_EQ(nodes.size(), 7u) << c.level;
        EXPECT_EQ(nodes[0].NodeLevel, c.first) << c.level;
        EXPECT_EQ(offset, c.offset) << c.level;
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(nodes[i].NodeLevel, c.first + i);
            EXPECT_EQ(nodes[i].ActiveNode, i == c.currentAt) << c.level << " node " << i;
            // Nodes before the current level are marked as passed; the current one and those after
            // it are not.
            EXPECT_EQ(nodes[i].NextActive, i < c.currentAt) << c.level << " node " << i;
        }
    }
    std::vector<HomeNode::Data> none;
    int offset = 99;
    // Asking for no nodes gives an empty list and still writes the offset.
    Handler().GetNodes(4, none, 0, offset);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(offset, 0);
}

TEST_F(PlaySectionTest, ALowLevelShiftsThePathAndOffsetZeroLeavesItWhereItIs) {
    BootTo(2);
    const PlayWindow& w = Play();
    // Level 2 has offset 2 - 4 = -2, so the path stands two steps right of its start position.
    EXPECT_FLOAT_EQ(PathX(), w.offsetStartX + 2 * w.oneOffset);
    EXPECT_EQ(PlayText(), "Level 2");
    EXPECT_EQ(Node(1).levelNumber->GetText(), "2");
    struct Case {
        int level;
        float steps;  // right of the normal position
        int first;
    } cases[] = {{1, 3, 1}, {6, 3, 2}};  // offset 0 moves nothing back
    for (const Case& c : cases) {
        Progress().SetLevelNumber(c.level, false);
        ShowPlayAgain();
        EXPECT_FLOAT_EQ(PathX(), w.offsetStartX + c.steps * w.oneOffset) << c.level;
        EXPECT_EQ(Node(0).levelNumber->GetText(), std::to_string(c.first)) << c.level;
        EXPECT_EQ(PlayText(), "Level " + std::to_string(c.level));
    }
}

TEST_F(PlaySectionTest, ANodeShowsItsStyleNumberOrGiftReachedLinkAndSize) {
    BootTo(6);
    // The node is set up by hand with each row's data, so the level booted to has no bearing on
    // the expected looks.
    HomeNode& node = Node(0);
    auto shown = [](const engine::Ref<engine::SceneObject>& o) { return o->IsActiveSelf(); };
    // The rows cover the current level (enlarged to 1.3), a passed level (link shown as reached)
    // and a later one whose gift takes the place of its number.
    struct Case {
        HomeNode::Data data;
        bool number, gift, reached;
        float scale;
    } cases[] = {
        {{.ActiveNode = true, .NodeLevel = 6, .NodeType = ProgressNodeType::Normal}, true, false, false, 1.3f},
        {{.NextActive = true, .NodeLevel = 5, .NodeType = ProgressNodeType::Hard}, true, false, true, 1},
        {{.NodeLevel = 9, .NodeType = ProgressNodeType::Match, .Gift = true}, false, true, false, 1},
    };
    for (const Case& c : cases) {
        node.SetUp(c.data);
        const int level = c.data.NodeLevel;
        EXPECT_EQ(node.levelNumber->GetSceneObject().IsActiveSelf(), c.number) << level;
        EXPECT_EQ(shown(node.gift), c.gift) << level;
        EXPECT_EQ(shown(node.nextProgressActive), c.reached) << level;
        EXPECT_EQ(shown(node.nextProgressInactive), !c.reached) << level;
        EXPECT_FLOAT_EQ(node.parentNode->GetLocalScale().x, c.scale) << level;
        // Only the level's own style, in its reached picture once the level is current or passed.
        const engine::Ref<GameModeNode> styles[] = {node.regularNode, node.coupleNode, node.hardNode};
        // Runs parallel to the styles array: the same index must name a style node and its type,
        // so extend or reorder both together.
        const ProgressNodeType types[] = {ProgressNodeType::Normal, ProgressNodeType::Match, ProgressNodeType::Hard};
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(styles[s]->GetSceneObject().IsActiveSelf(), types[s] == c.data.NodeType) << level;
            // The reached picture is checked on the two hidden styles as well, so SetUp has to set
            // it on all three.
            EXPECT_EQ(shown(styles[s]->activeState), c.data.ActiveNode || c.data.NextActive) << level;
        }
    }
}

TEST_F(PlaySectionTest, ThePlayButtonReadsTheTranslationAndShowsAMalformedOneAsItStands) {
    BootTo(6);
    EXPECT_EQ(PlayText(), "Level 6");
    // The placeholder has no closing brace, so it cannot be formatted with the level. Localize
    // must show the raw text instead of throwing, and must work again once a well-formed text is
    // set.
    sdk::liveops::Localization::Current().SetText("en", "UI/level.button.text", "Stage {0");
    engine::LogCapture log;
    EXPECT_NO_THROW(Play().Localize());
    EXPECT_EQ(PlayText(), "Stage {0");
    sdk::liveops::Localization::Current().SetText("en", "UI/level.button.text", "Stage {0}!");
    Play().Localize();
    EXPECT_EQ(PlayText(), "Stage 6!");
}

TEST_F(PlaySectionTest, PlayLaunchesTheCurrentLevelAndAFailedLaunchLeavesTheSection) {
    BootTo(6);
    std::vector<GameplayMode> launched;
    engine::Subscription s = bus().Subscribe<LoadGameplaySignal>([&](const LoadGameplaySignal& m) { launched.push_back(m.Mode); });
    auto& holder = Global().Resolve<GameDataHolder>();
    // A game already running: the launcher logs and nothing moves.
    holder.State = std::make_shared<GameState>();
    {
        engine::LogCapture log;
        // With a game state present the press must publish no launch signal, keep the play section
        // shown and leave the label alone.
        Play().playButton->button->Press();
        Step(3);
        EXPECT_TRUE(log.Contains("Failed to Launch "));
        EXPECT_TRUE(launched.empty());
        EXPECT_EQ(Shown(), std::vector<Type>{Type::Play});
        EXPECT_EQ(PlayText(), "Level 6");
    }
    // Once the state is cleared, the same button launches, which shows that the refused press left
    // nothing blocked. The launcher is then expected to have stored a new state holding level 6's
    // data.
    holder.State.reset();
    Play().playButton->button->Press();
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], GameplayMode::Default);
    ASSERT_TRUE(holder.State);
    EXPECT_EQ(holder.State->LevelData.LevelKey, Progress().GetProgressLevelData(6)->LevelKey);
}

TEST_F(PlaySectionTest, TheRaceButtonIsShownAndRefreshedOncePerSecond) {
    BootTo(6);
    RaceHomeButtonNew& race = *Play().raceButton;
    EXPECT_TRUE(race.IsShown());
    EXPECT_TRUE(race.GetSceneObject().IsActiveInHierarchy());
    EXPECT_FALSE(race.descGO->IsActiveSelf()) << "a locked race shows no line";
    const int before = race.ViewUpdates();
    // Sixty frames make one second here, so one update is due. The 120 frames after it add two
    // more, which makes three since the first reading.
    Step(60);
    EXPECT_EQ(race.ViewUpdates(), before + 1);
    Step(120);
    EXPECT_EQ(race.ViewUpdates(), before + 3);
}

// A first-time player never sees the lobby before level 1; it is shown here for its shifted path.
TEST_F(PlaySectionTest, PictureOfThePlaySectionAtLevelOne) { Picture(1); }

// Level 6 needs no detour: the boot lands on it and the path is drawn with the current level at
// its active node.
TEST_F(PlaySectionTest, PictureOfThePlaySectionAtLevelSix) { Picture(6); }

}  // namespace
