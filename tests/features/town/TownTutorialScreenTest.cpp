/*
 * Plays the whole tutorial through simulated pointer input and compares the main moments with
 * screenshots. SetUp connects button clicks and card drops to the manager, which decides whether
 * each action may happen and is told when it has. The test alternates between a pointer action, a
 * wait long enough for fades and delays, and checks of finger position, recorded openings and
 * completed steps. The order matters: the person step must complete before the site, the slots,
 * the build button and close respond in turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TownTutorialFixture.h"
#include "engine/World.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "support/PngImage.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;
using towntest::Vec2;

namespace {

// The newer tutorial played through by the scripted pointer over the fixture's town screen, wired as a town
// controller wires it: the add-person button, the sites, the balloon's slots and build button, and close.
class TownTutorialScreenTest : public towntest::TownTutorialFixture {
protected:
    // Screenshots need real pixels, so this test draws offscreen at 720 by 1280.
    std::unique_ptr<engine::RenderBackend> MakeBackend() override { return engine::MakeOffscreenBackend({720, 1280}); }

    void SetUp() override {
        TownTutorialFixture::SetUp();
        engine::ui::ViewBuilder b(*canvasObject);
        b.Button("AddPerson", "+").Anchor({1, 0}).Pos({-80, 320}).Size({110, 110}).Bind(addPerson);
        addPerson->onClick.Add(*addPerson, [this] { OnAddPerson(); });
        // The index is captured by value because the handler runs long after the loop has ended.
        // Asking CanShowLotDetail is not a pure query: an accepted ask also moves the build step
        // on, so it is asked once per click, right before opening.
        for (size_t i = 0; i < lots.size(); ++i)
            siteButtons[i]->onClick.Add(*siteButtons[i], [this, i] {
                if (manager->CanShowLotDetail(lots[i])) {
                    opened.push_back(lots[i]->Building->BuildingId);
                    ShowBalloon();
                }
            });
        // HandleBuildInitiated comes before the building is marked built and HandleBuild after it,
        // because the step reacts to the two moments differently: the first hides the finger, the
        // second unlocks close.
        balloon->ActionButton()->onClick.Add(*balloon, [this] {
            manager->HandleBuildInitiated(house2);
            house2->SetIsBuilt(true);
            manager->HandleBuild(house2);
        });
        closeButton->onClick.Add(*closeButton, [this] {
            if (manager->CanClose()) {
                ++closes;
                manager->HandleClose();
            }
        });
        dragger->EndDragCallback.Add(*dragger, [this](TownPerson& person, TownPersonSlot* slot) {
            // A drop outside any slot arrives as null and becomes -1, so it places nobody, just
            // like a person who does not meet the slot's requirement.
            const int index = slot ? balloon->GetSlotIndex(slot) : -1;
            if (index >= 0 && person.IsReqValid(house2->PersonReqs[index])) Place(index, &person);
        });
        Step(2);
        // As the scene lays them out: the person step's finger and spotlight frame the add-person button.
        const engine::Vec3 add = addPerson->GetTransform().GetPosition();
        masks[0]->GetTransform().SetPosition(add);
        pressFinger->GetTransform().SetPosition(add);
        // The fingers stay above the button.
        for (auto* finger : {pressFinger, dragFinger}) finger->GetTransform().SetAsLastSibling();
    }

    // A birth for the first requirement no bar person fits, told twice: by the birth and by its animation's end.
    void OnAddPerson() {
        if (!manager->CanAddPerson()) return;
        manager->HandlePersonChoiceShowStart();
        std::vector<BuildingPersonReq> reqs = manager->IsOverrideAddPerson() ? manager->GetAddPersonReqs() : town->GetPersonReqs();
        // Starts as the first requirement so that a birth still happens when every requirement is
        // fitted. The list must not be empty. With a man in the bar, requirement 0 is fitted and
        // the loop settles on requirement 1.
        BuildingPersonReq want = reqs.front();
        for (const auto& req : reqs) {
            bool fitted = false;
            for (auto* card : cards) fitted = fitted || card->IsReqValid(req);
            if (!fitted) {
                want = req;
                break;
            }
        }
        GiveBirth(factory->CreateData(want));
        manager->HandlePersonAdded(cards.back());
        manager->HandlePersonAdded(cards.back());
    }

    void Click(Vec2 at) {
        Press(at);
        Release(at);
        Step();
    }
    // The first move goes 30 units up, then six equal moves cover the rest and end exactly on the
    // target. From (0,0) to (60,330) the stops are (0,30), (10,80) and so on up to (60,330).
    void Drag(Vec2 from, Vec2 to) {
        Press(from);
        MoveTo(from + Vec2{0, 30});
        for (int i = 1; i <= 6; ++i) MoveTo(from + Vec2{0, 30} + (to - from - Vec2{0, 30}) * (float(i) / 6));
        Release(to);
        Step(2);
    }
    void Shot(const std::string& name) {
        Step(2);
        testsupport::ExpectShot(GetEngine(), shots, name);
    }

    engine::Ref<engine::ui::Button> addPerson;
    std::vector<std::string> opened;
    int closes = 0;
    testsupport::TempDir shots;
};

TEST_F(TownTutorialScreenTest, APointerPlaysBothStepsThroughAndEachCompletesOnce) {
    EmptyBar();
    MakeTutorial(true);
    ASSERT_TRUE(manager->Run());
    ASSERT_EQ(births.size(), 1u) << "the step's own birth";
    // Twenty frames are a third of a second, just past the 0.3 s fade of the finger.
    Step(20);
    EXPECT_FLOAT_EQ(FingerAlpha(pressFinger), 1);
    EXPECT_EQ(At(*pressFinger), At(*addPerson));
    Shot("tutorial_person_step.png");

    Click(At(*closeButton));
    EXPECT_EQ(closes, 0) << "close is refused while the person step runs";
    Click(At(*addPerson));
    ASSERT_EQ(births.size(), 2u);
    // The wait covers the 0.3 s between the last needed birth and the step's completion. The click
    // reported its birth twice, yet the list below holds one entry.
    Step(25);
    EXPECT_EQ(completed, std::vector<std::string>{"person"});
    ASSERT_TRUE(buildStep->IsRunning());
    Step(20);
    Shot("tutorial_build_step_site.png");

    Click(At(*lots[1]));
    EXPECT_TRUE(opened.empty()) << "another site opens nothing";
    Click(At(*lots[0]));
    EXPECT_EQ(opened, std::vector<std::string>{"house2"});
    Step(30);
    ASSERT_TRUE(buildStep->IsDragHintRunning());
    Step(20);  // the finger on its way to the slot
    Shot("tutorial_drag_hint.png");

    // Births append to the bar, so card 0 is the step's own birth for slot 0 and card 1 the one
    // from the click for slot 1.
    Drag(At(*cards[0]), At(*balloon->Slots()[0]));
    Step(3);
    Drag(At(*cards[1]), At(*balloon->Slots()[1]));
    ASSERT_EQ(house2->PersonsData()[0].Id(), cards[0]->ID);
    ASSERT_EQ(house2->PersonsData()[1].Id(), cards[1]->ID);
    Step(30);
    EXPECT_EQ(At(*pressFinger), At(*balloon->ActionButton()));
    Shot("tutorial_build_button.png");

    Click(At(*balloon->ActionButton()));
    EXPECT_TRUE(house2->IsBuilt());
    // Forty frames pass the 0.5 s the step waits after the build before it points at close.
    Step(40);
    EXPECT_EQ(At(*pressFinger), At(*closeButton));
    Shot("tutorial_close.png");
    Click(At(*closeButton));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(completed, (std::vector<std::string>{"person", "build"}));
    EXPECT_FALSE(manager->IsRunning());
    EXPECT_TRUE(headerUsable && closeUsable);
}

}  // namespace
