/*
 * Checks the town summary on the lobby's play section: title, building slices, fill, notification
 * dot, the buttons that open the town and the tutorial fingers. Tests either boot with a real or
 * saved town, or put a small made-up town in focus and ask the handler to refresh. The summary is
 * expected to follow the town on a refresh or on the way back from the town section, not at the
 * moment the town changes. The town list and saved record are prepared before the boot, which
 * reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "engine/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/town/Building.h"
#include "features/town/Town.h"
#include "features/town/TownConfig.h"
#include "features/town/TownPersonalData.h"
#include "features/town/TownService.h"
#include "foundation/config/BuiltInConfig.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/FingerCursor.h"
#include "lobby/BuildButton.h"
#include "lobby/PlaySectionHandler.h"
#include "lobby/TownInfoArea.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

class PlayTownSummaryTest : public lobbytest::LobbyTest {
protected:
    // Both services come from the lobby's scope, so these helpers work only after BootTo.
    TownService& Towns() { return Lobby()->Resolve<TownService>(); }
    PlaySectionHandler& Handler() { return Lobby()->Resolve<PlaySectionHandler>(); }
    TownInfoArea& Info() { return *Play().townInfo; }
    float Fill() { return Info().progressFill->GetFillAmount(); }
    bool Dot() { return Play().buildButton->HasNotification(); }
    // A missing component counts as off. The object's own flag is read, so an inactive parent does
    // not matter.
    static bool On(const engine::Component* c) { return c && c->GetSceneObject().IsActiveSelf(); }
    // A town of `count` buildings of which `built` are built, in focus.
    Town& FocusFixture(int count, int built) {
        // Buildings are made as children of the town, and the first `built` of them are marked
        // built: (5, 2) gives two built out of five, a fill of 0.4. Putting the town in focus does
        // not by itself update the summary, so the tests refresh it afterwards.
        auto& town = engine::SceneObject::Create("FixtureTown").AddComponent<Town>();
        for (int i = 0; i < count; ++i) {
            auto& b = engine::SceneObject::Create("B" + std::to_string(i), &town.GetSceneObject()).AddComponent<Building>();
            b.SetIsBuilt(i < built);
            town.Buildings.push_back(&b);
        }
        Towns().SetFocusTown(&town);
        return town;
    }
    // The footer's own animation ends the switch.
    void Show(Type type) {
        Ask(type);
        // Forty frames let the footer's animation end; the checks that follow read the section
        // after the switch.
        Step(40);
    }
};

TEST_F(PlayTownSummaryTest, ANewPlayerSeesTheFirstTownUnbuiltWithItsTitle) {
    BootTo(2);
    ASSERT_NE(Towns().FocusTown(), nullptr);
    EXPECT_EQ(Towns().FocusTown()->TownId, "town1");
    EXPECT_TRUE(On(&Info()));
    EXPECT_EQ(Info().townTitle->GetText(), "Maple Hollow");
    // Compared with the town's own count instead of a fixed number, so a change to the town's
    // buildings does not break the test.
    EXPECT_EQ(Info().ShownSlices(), Towns().FocusTown()->BuildingCount());
    EXPECT_FLOAT_EQ(Fill(), 0);
    EXPECT_FALSE(Dot());
}

TEST_F(PlayTownSummaryTest, TheSummaryShowsSlicesFillTitleAndDotOfTheTownInFocus) {
    BootTo(3);
    FocusFixture(5, 2);
    // Zero and then two notifications on the same town show the dot both off and on, while slices
    // and fill must stay the same.
    for (int notif : {0, 2}) {
        Towns().SetNotifCount(notif);
        Handler().RefreshTownData();
        EXPECT_EQ(Info().ShownSlices(), 5);
        EXPECT_FLOAT_EQ(Fill(), 0.4f);
        EXPECT_EQ(Info().townTitle->GetText(), "Maple Hollow") << "the latest town's title";
        EXPECT_EQ(Dot(), notif > 0) << notif;
    }
    // The closing placeholder has no buildings: no slices and an empty fill, never a division by zero.
    FocusFixture(0, 0);
    Handler().RefreshTownData();
    EXPECT_EQ(Info().ShownSlices(), 0);
    EXPECT_FLOAT_EQ(Fill(), 0);
}

TEST_F(PlayTownSummaryTest, ComingBackFromTheTownRefreshesTheSummaryAndOtherSectionsDoNot) {
    BootTo(3);
    Town& town = FocusFixture(5, 2);
    Handler().RefreshTownData();
    // Index 2 is the first unbuilt building, so the true fill is now 3/5 while the summary still
    // shows 2/5. The dot is out of date in the same way.
    town.Buildings[2]->SetIsBuilt(true);
    Towns().SetNotifCount(1);
    Show(Type::Story);
    Show(Type::Play);
    EXPECT_FLOAT_EQ(Fill(), 0.4f) << "from the stories";
    EXPECT_FALSE(Dot());
    Show(Type::Town);
    Show(Type::Play);
    EXPECT_FLOAT_EQ(Fill(), 0.6f) << "from the town";
    EXPECT_TRUE(Dot());
}

TEST_F(PlayTownSummaryTest, TheBuildButtonAndTheTownPictureOpenTheTown) {
    BootTo(3);
    // The first press leaves the lobby in the town section, so each round begins by returning to
    // the play section.
    for (engine::ui::Button* button : {Play().buildButton->button.Get(), Play().townButton.Get()}) {
        Show(Type::Play);
        ASSERT_EQ(Shown(), std::vector<Type>{Type::Play});
        button->Press();
        Step(40);
        EXPECT_EQ(Shown(), std::vector<Type>{Type::Town}) << button->GetSceneObject().GetName();
    }
}

TEST_F(PlayTownSummaryTest, ThePlayFingerPointsANewPlayerAtPlayUnlessTheTownTutorialCanRun) {
    BootTo(2);
    EXPECT_FALSE(On(Play()._playFingerCursor.Get())) << "level 2, the town tutorial waiting";
    EXPECT_TRUE(On(Play()._townFingerCursor.Get())) << "a new player's town tutorial can run";
    struct Case {
        bool canRun;
        int level;
        bool play, town;
    };
    // The town finger shows whenever its tutorial can run, whatever the level. Otherwise the play
    // finger shows up to level 2, and from level 3 neither does.
    for (const Case& c : {Case{false, 1, true, false}, Case{false, 2, true, false}, Case{false, 3, false, false},
                          Case{true, 1, false, true}, Case{true, 5, false, true}}) {
        Play().UpdateTutorialCursor(c.canRun, c.level);
        EXPECT_EQ(On(Play()._playFingerCursor.Get()), c.play) << c.canRun << " " << c.level;
        EXPECT_EQ(On(Play()._townFingerCursor.Get()), c.town) << c.canRun << " " << c.level;
    }
    // The level 3 answer is checked again through real section switches instead of a direct call.
    Global().Resolve<ProgressService>().SetLevelNumber(3, false);
    Show(Type::Story);
    Show(Type::Play);
    EXPECT_FALSE(On(Play()._playFingerCursor.Get())) << "level 3";
}

// A player who finished and claimed the first town and began the second, booted from the saved record.
TEST_F(PlayTownSummaryTest, AFinishedFirstTownHandsTheSummaryToTheSecond) {
    {
        // The record is filled through the manager, saved, and the manager dropped, so the boot
        // has to load it from storage. The reference belongs to the dropped instance and goes out
        // of scope with the block.
        auto& record = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>();
        record.AddOrUpdateTownData(TownData("town1", true, true, {}, 9));
        // The fire station's slots want a firefighter and a man: the saved persons fit only once completed.
        record.AddOrUpdateTownData(TownData("town2", false, false,
                                            {BuildingData("cabin", true, "", {TownPersonData("Ne1ghb0r", "Man_Light", "Leo")}),
                                             BuildingData("firestation", false, "",
                                                          {TownPersonData("F1reF1gh", "Firefighter_Female_Dark", "Ada"),
                                                           TownPersonData("He1per01", "Man_Dark", "Omar")})},
                                            3));
        PersonalDataManager::Instance().SavePersonalData<TownPersonalData>();
        PersonalDataManager::ResetInstance();
    }
    BootTo(3);
    Town* town = Towns().FocusTown();
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->TownId, "town2");
    EXPECT_EQ(town->TownIndex(), 2);
    EXPECT_TRUE(On(&Info()));
    EXPECT_EQ(Info().townTitle->GetText(), "Willow Creek");
    EXPECT_EQ(Info().ShownSlices(), town->BuildingCount());
    // The cabin is the one building of the second town saved as built, so the fill is one part of
    // the building count.
    EXPECT_FLOAT_EQ(Fill(), 1.f / static_cast<float>(town->BuildingCount()));
    EXPECT_TRUE(town->GetBuilding("firestation")->IsPersonReqValid());
}

// No town list, or a town whose asset is not in the catalogue: the summary goes with a log line and the lobby
// still comes up.
TEST_F(PlayTownSummaryTest, WithoutATownListTheSummaryIsHiddenAndTheLobbyReady) {
    // Text that does not parse stands in for a missing town list. It has to be set before the
    // boot, which is when the focus town is chosen.
    builtin_config::SetForRun(TownConfigs::Parse("not json", "Config/town_config"), "test", "the town list");
    // The capture starts before the boot, since the line looked for below is logged during it.
    engine::LogCapture log;
    BootTo(3);
    EXPECT_EQ(Towns().FocusTown(), nullptr);
    EXPECT_FALSE(On(&Info()));
    EXPECT_FALSE(On(Play().buildButton.Get()));
    EXPECT_TRUE(log.Contains("No town to build"));
}

TEST_F(PlayTownSummaryTest, ATownKeyOutsideTheCatalogueLoadsNoTownAndTheLobbyIsReady) {
    // This list is well formed, unlike the one above, but its key matches no asset, so the failure
    // comes at loading the town.
    builtin_config::SetForRun(TownConfigs::Parse(R"({"Configs":[{"Index":1,"Id":"town1","TownKey":"Town_Gone"}]})", "test"),
                              "test", "the town list");
    engine::LogCapture log;
    BootTo(3);
    EXPECT_EQ(Towns().FocusTown(), nullptr);
    EXPECT_FALSE(On(&Info()));
    // Counted, not just looked for: the missing asset must be reported as one error and not
    // repeated.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "names no town asset ('Town_Gone')"), 1);
}

}  // namespace

namespace {

// Off-screen, every text drawn: a level-2 player's play section with the first town's summary and the finger
// on the town, whose tutorial waits.
TEST_F(PlayTownSummaryTest, ThePlaySectionWithItsTownOffScreen) {
    // Set before the boot so that the lobby is laid out for this screen size.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    BootTo(2);
    Step(60);
    // Both parts are asserted first, so a picture without the summary or the finger fails with a
    // clear cause.
    ASSERT_TRUE(On(&Info()));
    ASSERT_TRUE(On(Play()._townFingerCursor.Get()));
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_play_town_summary.png");
}

}  // namespace
