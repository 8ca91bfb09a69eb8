/*
 * Checks the tutorial's rules by calling the manager's gates and handlers directly, in the order a
 * town screen would, while time advances in frames or seconds. The person step stays current until
 * house2's requirements can be met and there are enough hammers; the build step then leads from
 * the site to the drag hint, the build button and close. The tests share the fixture's bar cards,
 * hammers and house2, change them to arrange a case, and restore them where a loop runs several
 * cases. Waits are mostly chosen to fall just before or just after a delay, so they pin its
 * length.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TownTutorialFixture.h"

using namespace kinloom;
using towntest::Vec2;

namespace {

class TownTutorialTest : public towntest::TownTutorialFixture {
protected:
    // Every gate of the manager as the screen asks it, in one line, so a table can say what it expects.
    std::string Gates() {
        // Builds one token per gate, the name followed by plus or minus, and ends with the number
        // of override requirements. The site asked about is not house2's, so a running build step
        // would refuse it.
        std::string s;
        auto add = [&s](const char* name, bool v) { s += std::string(name) + (v ? "+ " : "- "); };
        add("close", manager->CanClose());
        add("navigate", manager->CanNavigate());
        add("hideLot", manager->CanHideLotDetail());
        add("showLot", manager->CanShowLotDetail(lots[1]));
        add("showBuilding", manager->CanShowBuildingDetail(house1));
        add("addPerson", manager->CanAddPerson());
        add("override", manager->IsOverrideAddPerson());
        return s + "reqs" + std::to_string(manager->GetAddPersonReqs().size());
    }
    // Compared as a whole string, so the names and their order must match the calls in Gates
    // exactly.
    static constexpr const char* kAllOpen = "close+ navigate+ hideLot+ showLot+ showBuilding+ addPerson+ override- reqs0";

    // The balloon's drag hint after the two end-of-frame waits.
    void ToDragHint() { Step(3); }
};

TEST_F(TownTutorialTest, WithNoStepLeftEveryGateIsOpenAndNothingRuns) {
    struct Case {
        const char* name;
        std::function<void(TownTutorialTest&)> arrange;
        const char* logged;
    };
    // A null log text means that the case checks no message. The first three cases are ordinary
    // reasons to have no tutorial; the last two are set-up errors and must name the town or
    // building that was not found.
    const Case cases[] = {
        {"house2 built", [](TownTutorialTest& t) { t.house2->SetIsBuilt(true); }, nullptr},
        {"the latest town is another", [](TownTutorialTest& t) { t.latestTown = "town2"; }, nullptr},
        {"no town is left", [](TownTutorialTest& t) { t.latestTown.clear(); }, nullptr},
        {"the tutorial town is not loaded", [](TownTutorialTest& t) { t.town->TownId = "town9"; t.latestTown = "town1"; }, "no tutorial town town1"},
        {"the tutorial building is missing", [](TownTutorialTest& t) { t.house2->BuildingId = "house9"; }, "no tutorial building house2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases change the fixture's own house and town, so both are put back first; otherwise
        // the built house2 of the first case would decide all the later ones.
        house2->SetIsBuilt(false);
        house2->BuildingId = "house2";
        town->TownId = latestTown = "town1";
        c.arrange(*this);
        // Captured from before the tutorial is made, so a message logged during its construction
        // counts too.
        engine::LogCapture log;
        MakeTutorial(true);
        EXPECT_FALSE(manager->CanRun());
        EXPECT_FALSE(manager->Run());
        EXPECT_FALSE(manager->IsRunning());
        EXPECT_EQ(Gates(), kAllOpen);
        EXPECT_TRUE(births.empty());
        EXPECT_TRUE(headerUsable && closeUsable);
        if (c.logged) EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

TEST_F(TownTutorialTest, ThePersonStepStaysCurrentWhileHammersFallShortWhateverPersonsExist) {
    struct Case {
        int hammers;
        std::vector<int> barCards;  // of the fixture's man, female doctor, male firefighter
        bool personStep;
    };
    // House2 needs a man, a doctor and 3 hammers. Two hammers with both persons fall short. Three
    // hammers with the man and the firefighter fail as well, since nobody fits the doctor's
    // requirement, and the doctor alone leaves the man's open. Extra persons or hammers do no
    // harm.
    const Case cases[] = {
        {0, {0, 1, 2}, true},  {2, {0, 1}, true}, {3, {0, 1}, false}, {3, {0, 2}, true},
        {3, {1}, true},        {30, {0, 1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hammers << " hammers, " << c.barCards.size() << " cards");
        // The cases index into the full bar, so it is kept aside and put back at the end of each
        // round.
        std::vector<TownPerson*> all = cards;
        hammers = c.hammers;
        cards.clear();
        for (int i : c.barCards) cards.push_back(all[i]);
        // The tutorial is not run here: the current step follows from the state of the town alone.
        MakeTutorial(false);
        ASSERT_NE(manager->GetCurrentStep(), nullptr);
        EXPECT_EQ(manager->GetCurrentStep() == personStep, c.personStep);
        cards = all;
    }
    // Placed in house2 with too few hammers, the slots alone do not finish the person step either.
    hammers = 2;
    house2->SetPersonData(0, cards[0]->ToData());
    house2->SetPersonData(1, cards[1]->ToData());
    cards.clear();
    MakeTutorial(false);
    EXPECT_EQ(manager->GetCurrentStep(), personStep);
    // No new tutorial is made after the change, which shows that the current step is worked out on
    // each ask and not stored at construction.
    hammers = 3;
    EXPECT_EQ(manager->GetCurrentStep(), buildStep);
}

TEST_F(TownTutorialTest, AnEmptyBarGetsOneBirthForHouse2sFirstRequirementBeforeTheFingerShows) {
    EmptyBar();
    MakeTutorial(false);
    ASSERT_EQ(manager->GetCurrentStep(), personStep);
    ASSERT_EQ(personStep->GetAddPersonReqs().size(), 1u) << "the first requirement only while the bar is empty";
    EXPECT_EQ(personStep->GetAddPersonReqs()[0].Label, "Man");

    ASSERT_TRUE(manager->Run());
    ASSERT_EQ(births.size(), 1u);
    EXPECT_TRUE(births[0].IsReqValid(house2->PersonReqs[0]));
    // The fixture notes the finger's alpha at each birth, so this reads the moment of the birth
    // itself and not the state after Run.
    EXPECT_FLOAT_EQ(fingerAlphaAtBirth[0], 0) << "born before the finger shows";
    Seconds(0.3);
    EXPECT_FLOAT_EQ(FingerAlpha(pressFinger), 1);
    EXPECT_FLOAT_EQ(iris->_canvasGroup->GetAlpha(), 1);
    EXPECT_TRUE(masks[0]->IsActiveSelf());

    // The step's own birth has filled the bar, so the override list grows from one requirement to
    // two. It still includes the man's, although a fitting man is now there.
    EXPECT_EQ(manager->GetAddPersonReqs().size(), 2u) << "the whole list once the bar holds persons";
    EXPECT_TRUE(manager->CanAddPerson());
    EXPECT_TRUE(manager->IsOverrideAddPerson());
    EXPECT_FALSE(manager->CanClose());
    EXPECT_FALSE(manager->CanNavigate());

    // Opening the person choice takes the finger and the spotlight away, but the step goes on
    // running.
    manager->HandlePersonChoiceShowStart();
    Seconds(0.3);
    EXPECT_FLOAT_EQ(FingerAlpha(pressFinger), 0);
    EXPECT_FLOAT_EQ(iris->_canvasGroup->GetAlpha(), 0);

    // A birth that does not finish house2's list keeps the step; the one that does ends it after 0.3 s.
    GiveBirth(factory->CreateData(house2->PersonReqs[0]));
    // This second man leaves the doctor's requirement unmet, so even half a second later nothing
    // has completed.
    manager->HandlePersonAdded(cards.back());
    Seconds(0.5);
    EXPECT_TRUE(completed.empty());
    GiveBirth(factory->CreateData(house2->PersonReqs[1]));
    manager->HandlePersonAdded(cards.back());
    // 0.25 s and then 0.1 s more bracket the 0.3 s delay: not complete at 0.25 s, complete at 0.35
    // s.
    Seconds(0.25);
    EXPECT_TRUE(completed.empty());
    Seconds(0.1);
    EXPECT_EQ(completed, std::vector<std::string>{"person"});
    EXPECT_EQ(manager->GetCurrentStep(), buildStep);
    EXPECT_TRUE(buildStep->IsRunning()) << "the next step starts";
}

TEST_F(TownTutorialTest, ABirthReportedTwiceCompletesThePersonStepOnceAndStartsTheBuildStepOnce) {
    MakeTutorial(false);
    cards.pop_back();
    cards.erase(cards.begin() + 1);  // the man only
    ASSERT_TRUE(manager->Run());
    ASSERT_EQ(manager->GetCurrentStep(), personStep);
    GiveBirth(factory->CreateData(house2->PersonReqs[1]));
    manager->HandlePersonAdded(cards.back());  // the birth
    // Puts the second report inside the 0.3 s wait that the first one began, where a second
    // completion could be scheduled if the step did not guard against it.
    Seconds(0.2);
    manager->HandlePersonAdded(cards.back());  // the birth animation's end
    Seconds(0.3);
    manager->HandlePersonAdded(cards.back());  // and once more, late
    Seconds(0.5);
    EXPECT_EQ(completed, std::vector<std::string>{"person"});
    // Completing directly, past the manager, must also leave no second entry once the step has
    // ended.
    personStep->Complete();
    EXPECT_EQ(completed, std::vector<std::string>{"person"}) << "a step that is not running ignores Complete";
    EXPECT_TRUE(buildStep->IsRunning());
    EXPECT_EQ(siteAsks, 1) << "the build step started once";
    EXPECT_EQ(births.size(), 1u) << "the bar was not empty: no birth of the step's own";
}

TEST_F(TownTutorialTest, TheBuildStepOpensOnlyHouse2AndHoldsTheScreenUntilItStandsThenPointsAtClose) {
    MakeTutorial(false);
    ASSERT_EQ(manager->GetCurrentStep(), buildStep) << "bar persons and hammers can build house2";
    ASSERT_TRUE(manager->Run());
    Seconds(0.3);
    EXPECT_EQ(At(*pressFinger), At(*lots[0])) << "the finger on house2's site";
    EXPECT_FLOAT_EQ(FingerAlpha(pressFinger), 1);
    EXPECT_TRUE(masks[1]->IsActiveSelf());
    EXPECT_EQ(At(*masks[1]), At(*lots[0]));

    // A refused ask must change nothing: the finger is still fully visible after another 0.3 s. A
    // null lot is refused as well.
    EXPECT_FALSE(manager->CanShowLotDetail(lots[1])) << "another site";
    EXPECT_FALSE(manager->CanShowLotDetail(nullptr));
    Seconds(0.3);
    EXPECT_FLOAT_EQ(FingerAlpha(pressFinger), 1) << "the finger stays";
    EXPECT_FALSE(manager->CanClose());
    EXPECT_FALSE(manager->CanHideLotDetail());
    EXPECT_FALSE(manager->CanShowBuildingDetail(house1));
    EXPECT_FALSE(manager->CanAddPerson());

    // The accepted ask doubles as the signal that the site is being opened, and it makes the
    // finger and the spotlight fade. Code that asks without then opening the detail would leave
    // the player without a pointer.
    EXPECT_TRUE(manager->CanShowLotDetail(lots[0]));
    Seconds(0.3);
    EXPECT_FLOAT_EQ(FingerAlpha(pressFinger), 0);
    EXPECT_FLOAT_EQ(iris->_canvasGroup->GetAlpha(), 0);

    ShowBalloon();
    ToDragHint();
    EXPECT_TRUE(buildStep->IsDragHintRunning());
    // One filled slot restarts the hint for the remaining one, so the same waits have to pass
    // again before it shows.
    Place(0, cards[0]);
    ToDragHint();
    EXPECT_TRUE(buildStep->IsDragHintRunning()) << "the doctor's slot is still open";
    Place(1, cards[1]);
    EXPECT_FALSE(buildStep->IsDragHintRunning());
    Seconds(0.4);
    EXPECT_FLOAT_EQ(banner->GetAlpha(), 0) << "met with enough hammers: the banner goes";
    EXPECT_EQ(At(*pressFinger), At(*balloon->ActionButton())) << "now the build button";
    EXPECT_FLOAT_EQ(FingerAlpha(pressFinger), 1);
    EXPECT_TRUE(masks[2]->IsActiveSelf());

    // Starting the build hides the finger but keeps close locked. The lock ends with HandleBuild,
    // which is reported after house2 is marked as built.
    manager->HandleBuildInitiated(house2);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(FingerAlpha(pressFinger), 0);
    EXPECT_FALSE(manager->CanClose());
    house2->SetIsBuilt(true);
    manager->HandleBuild(house2);
    EXPECT_TRUE(manager->CanClose());
    EXPECT_TRUE(manager->CanHideLotDetail());
    // 0.45 s and then 0.1 s more bracket the 0.5 s delay before the finger moves to close.
    Seconds(0.45);
    EXPECT_NE(At(*pressFinger), At(*closeButton)) << "not before 0.5 s";
    Seconds(0.1);
    EXPECT_EQ(At(*pressFinger), At(*closeButton));
    EXPECT_TRUE(masks[3]->IsActiveSelf());
    EXPECT_TRUE(completed.empty());

    // The building standing is not enough to complete the step; closing the screen is what ends
    // it. A second close afterwards adds nothing.
    manager->HandleClose();
    EXPECT_EQ(completed, std::vector<std::string>{"build"});
    EXPECT_FALSE(manager->IsRunning());
    EXPECT_EQ(Gates(), kAllOpen);
    manager->HandleClose();
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(TownTutorialTest, TheDragHintLoopsFromThePersonToTheOpenSlotOnTheFixedStep) {
    MakeTutorial(false);
    // With the man already in slot 0, the step has one open slot left, so the hint's path from
    // card 1 to slot 1 is known in advance.
    house2->SetPersonData(0, cards[0]->ToData());
    ASSERT_TRUE(manager->Run());
    EXPECT_TRUE(manager->CanShowLotDetail(lots[0]));
    ShowBalloon();
    Step();
    EXPECT_FALSE(buildStep->IsDragHintRunning()) << "it waits two end-of-frame moments";
    Step();
    ASSERT_TRUE(buildStep->IsDragHintRunning());
    const Vec2 person = At(*cards[1]);  // the first doctor of the bar, for the open slot 1
    const Vec2 slot = At(*balloon->Slots()[1]);
    auto scale = [this] { return dragFinger->GetTransform().GetLocalScale().x; };

    // One cycle in frames from its start: 0.3 s fade with 0.4 s shrink, 0.5 s move, 0.4 s idle, 0.3 s fade.
    struct Sample {
        int frame;
        float alpha, scale;
        float along;  // 0 at the person, 1 at the slot
    };
    // At 60 frames a second, frame 9 is halfway through the 18-frame fade, giving alpha 0.5, and
    // 9/24 through the shrink from 3 to 1, giving 3 - 2 * 9/24 = 2.25. Frame 39 is the middle of
    // the move that runs from frame 24 to 54. The last fade starts at frame 78, so frame 95 leaves
    // 1 - 17/18 = 0.056.
    const Sample samples[] = {{9, 0.5f, 2.25f, 0}, {18, 1, 1.5f, 0}, {24, 1, 1, 0},     {39, 1, 1, 0.5f},
                              {54, 1, 1, 1},       {78, 1, 1, 1},    {87, 0.5f, 1, 1}, {95, 0.056f, 1, 1}};
    for (int cycle = 0; cycle < 2; ++cycle) {
        int at = 0;
        for (const Sample& s : samples) {
            // The sample frames count from the start of the cycle, so each step advances by the
            // difference to the one before.
            Step(s.frame - at);
            at = s.frame;
            SCOPED_TRACE(::testing::Message() << "cycle " << cycle << " frame " << s.frame);
            EXPECT_NEAR(FingerAlpha(dragFinger), s.alpha, 0.02f);
            EXPECT_NEAR(scale(), s.scale, 0.03f);
            const Vec2 want = person + (slot - person) * s.along;
            EXPECT_NEAR(At(*dragFinger).x, want.x, 1);
            EXPECT_NEAR(At(*dragFinger).y, want.y, 1);
        }
        // Fills the cycle up to its full 96 frames, here by one frame, so that the second round's
        // samples line up with the loop's restart.
        Step(96 - at);
    }
    EXPECT_FLOAT_EQ(banner->GetAlpha(), 1);

    // Both slots filled but hammers short: still the drag hint, never the build button.
    hammers = 2;
    Place(1, cards[1]);
    ToDragHint();
    EXPECT_TRUE(buildStep->IsDragHintRunning());
    // Long enough for the press finger to have faded in, had the step moved on to the build
    // button.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(FingerAlpha(pressFinger), 0);
    EXPECT_FALSE(masks[2]->IsActiveSelf());
}

TEST_F(TownTutorialTest, TheBannerReachesFullIn0_4SecondsAndWithoutAFittingPersonShowsNoFinger) {
    MakeTutorial(false);
    house2->SetPersonData(0, cards[0]->ToData());
    ASSERT_TRUE(manager->Run());
    EXPECT_TRUE(manager->CanShowLotDetail(lots[0]));
    // Removed after the build step has started: with no doctor in the bar or in a slot beforehand,
    // the person step would have been the current one.
    cards.erase(cards.begin() + 1);  // no doctor left in the bar
    engine::LogCapture log;
    ShowBalloon();
    ToDragHint();
    // Half of the 0.4 s fade gives an alpha of 0.5. One frame is 1/24 of the fade, about 0.042, so
    // the tolerance admits an offset of one frame.
    Seconds(0.2);
    EXPECT_NEAR(banner->GetAlpha(), 0.5f, 0.05f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(banner->GetAlpha(), 1);
    EXPECT_FALSE(buildStep->IsDragHintRunning());
    EXPECT_FLOAT_EQ(FingerAlpha(dragFinger), 0);
    EXPECT_TRUE(log.Contains("no bar person fits slot 1 of house2"));
}

TEST_F(TownTutorialTest, TheNewerStepsLockTheHeaderAndCloseWhileTheyRunAndTheOldOnesNever) {
    for (bool newer : {false, true}) {
        SCOPED_TRACE(newer ? "newer" : "old");
        // The round before left house2 built, which would leave no step to run. The emptied bar
        // makes the person step current again.
        house2->SetIsBuilt(false);
        EmptyBar();
        MakeTutorial(newer);
        ASSERT_TRUE(manager->Run());
        EXPECT_EQ(headerUsable, !newer);
        EXPECT_EQ(closeUsable, !newer);
        // Run has already given birth to the man, so the one for the second requirement completes
        // the step 0.3 s later.
        GiveBirth(factory->CreateData(house2->PersonReqs[1]));
        manager->HandlePersonAdded(cards.back());
        Seconds(0.35);
        ASSERT_EQ(completed, std::vector<std::string>{"person"});
        EXPECT_EQ(headerUsable, !newer) << "the build step locks again";
        EXPECT_EQ(closeUsable, !newer);
        house2->SetIsBuilt(true);
        manager->HandleBuild(house2);
        Seconds(0.55);
        EXPECT_TRUE(closeUsable) << "close comes back with the finger on it";
        // In the newer steps the two locks end separately: close opens once the finger points at
        // it, the header when the tutorial is closed.
        EXPECT_EQ(headerUsable, !newer);
        manager->HandleClose();
        EXPECT_TRUE(headerUsable);
        EXPECT_TRUE(closeUsable);
    }
}

}  // namespace
