/*
 * Drives a TutorialSublevel by hand: a finger that shows the drag from a card to its slot in a
 * loop, an overlay, and an arrow placed by the first clue's width. SetUp builds the board and
 * calls Initialize; the tests then send HandleReady, HandlePersonPut or HandleFail and let time
 * pass with Step and Wait. They read the finger's place, size and alpha at chosen moments, so the
 * waits must match the loop's timing: 1 s pause, 0.4 s fade in, 0.8 s move, 0.3 s fade out.
 */
#include <gtest/gtest.h>

#include "engine/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/FingerCursor.h"
#include "level/BoardFixture.h"
#include "level/manager/IClueListView.h"
#include "level/manager/TutorialArrow.h"
#include "level/manager/TutorialSublevel.h"
#include "level/tray/PersonDrawer.h"
#include "level/tray/TrayTemplates.h"

using namespace kinloom;
using engine::Vec3;

namespace {

// The play screen's clue list, reduced to its first row.
class ClueList : public engine::Component, public IClueListView {
public:
    engine::Ref<engine::ui::Text> FirstClueText() const override { return first; }
    // Empty until a test sets it.
    engine::Ref<engine::ui::Text> first;
};

// A tutorial sublevel with two cards in its tray, their slots, an overlay text, the finger and the arrow.
class TutorialSublevelTest : public leveltest::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        engine::SceneObject& cam = Create("Main Camera");
        // The tutorial is not given this camera directly, yet the canvas must hold it after
        // Initialize.
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();

        engine::SceneObject& root = Create("Tutorial");
        tutorial = &root.AddComponent<TutorialSublevel>();
        engine::SceneObject* trayObject = engine::Instantiate(
            engine::Prefab{TrayTemplates::kPersonDrawerKey, TrayTemplates::BuildPersonDrawer}, &root, "PersonDrawer");
        tray = trayObject->GetComponent<PersonDrawer>();
        tray->GetTransform().SetPosition({0, -5, 0});
        tutorial->_personDrawer = tray;
        for (const char* id : {"M1", "F1"}) {
            Person& card = MakePerson(id);
            card.GetTransform().SetParent(tray->ContentTransform().Get(), false);
            tray->AddPersons({&card});
            // The first letter of the id picks the side: M1 goes to x = -1.5 and F1 to x = 1.5.
            slots[id] = &MakeSlot(id, id[0] == 'M' ? Vec3{-1.5f, 2, 0} : Vec3{1.5f, 2, 0});
            cards[id] = &card;
        }
        // Runs once both cards are in the tray, so their places are settled before a test compares
        // the finger with them.
        tray->ArangePersons();

        engine::SceneObject& canvasObject = CreateUI("TutorialCanvas");
        canvas = &canvasObject.AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::Canvas::RenderMode::Camera);
        overlay = &CreateUI("DragTheCard", &canvasObject);
        engine::SceneObject& finger = CreateUI("Finger", &canvasObject);
        cursor = &finger.AddComponent<FingerCursor>();
        cursor->_image = &finger.AddComponent<engine::ui::Image>();
        engine::SceneObject& arrowObject = CreateUI("Arrow", &canvasObject);
        arrow = &arrowObject.AddComponent<TutorialArrow>();
        arrow->_rectTransform = dynamic_cast<engine::RectTransform*>(&arrowObject.GetTransform());
        // A recognisable start: the arrow tests expect x to be replaced and y to stay 7, or both
        // to stay when there is no clue list.
        arrow->_rectTransform->SetAnchoredPosition({5, 7});
        arrow->_widthAdjustment = 20;

        tutorial->_canvas = canvas;
        tutorial->_tutorialGOs = {overlay};
        tutorial->_tutorialArrow = arrow;
        tutorial->_fingerCursor = cursor;
        tutorial->_fingerFromPerson = cards["M1"];
        tutorial->_fingerToSlot = slots["M1"];
        // Comes last, because it hides the overlay and the finger and gives the canvas its camera,
        // and so needs those fields filled.
        tutorial->Initialize();
    }
    engine::SceneObject& CreateUI(std::string name, engine::SceneObject* parent = nullptr) {
        return engine::SceneObject::CreateUI(std::move(name), parent);
    }
    // Hand, Card and Slot read the current world positions on each call, so a stored result does
    // not follow the finger.
    Vec3 Hand() const { return cursor->GetTransform().GetPosition(); }
    Vec3 Card() const { return cards.at("M1")->GetTransform().GetPosition(); }
    Vec3 Slot() const { return slots.at("M1")->GetTransform().GetPosition(); }
    // Leaves z out: the finger lives on a canvas and the cards on the board, and the drag is
    // judged in the plane.
    static void ExpectXY(Vec3 actual, Vec3 expected, const char* when) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << when;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << when;
    }
    // Seconds from now, in whole frames.
    void Wait(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

    engine::Camera* camera = nullptr;
    TutorialSublevel* tutorial = nullptr;
    PersonDrawer* tray = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::SceneObject* overlay = nullptr;
    FingerCursor* cursor = nullptr;
    TutorialArrow* arrow = nullptr;
    std::map<std::string, Person*> cards;
    std::map<std::string, PersonSlot*> slots;
};

TEST_F(TutorialSublevelTest, InitializeHidesEverythingAndGivesTheOverlayTheCamera) {
    EXPECT_FALSE(overlay->IsActiveSelf());
    EXPECT_FALSE(cursor->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(canvas->GetWorldCamera(), camera);
    EXPECT_FALSE(tutorial->IsDemonstrating());
}

TEST_F(TutorialSublevelTest, TheFingerShowsTheDragFromCardToSlotAgainAndAgain) {
    tutorial->HandleReady();
    EXPECT_TRUE(overlay->IsActiveSelf());
    ASSERT_TRUE(cursor->GetSceneObject().IsActiveSelf());
    // One round here runs 60 + 1 + 18 + 6 + 48 + 18 = 151 frames, while a 2.5 s loop has 150. The
    // second round therefore reads one frame later than the first. A change to a wait adds up over
    // the rounds in the same way.
    for (int round = 0; round < 2; ++round) {
        Wait(1.0f);  // the pause
        // One frame past the pause, so that the finger has been put on the card and the shrinking
        // has just begun.
        Step();
        ExpectXY(Hand(), Card(), "after the pause");
        // After a single frame of a 0.4 s shrink the scale is still close to 3; the bound of 2.5
        // leaves room for that frame.
        EXPECT_GT(cursor->GetTransform().GetLocalScale().x, 2.5f);  // it starts three times as large
        Wait(0.3f);  // fading in and shrinking (0.4 s) while still on the card
        Wait(0.1f);
        EXPECT_NEAR(cursor->GetTransform().GetLocalScale().x, 1, 1e-3f);
        EXPECT_NEAR(cursor->Image()->GetColor().a, 1, 1e-3f);
        Wait(0.8f);  // the move
        ExpectXY(Hand(), Slot(), "after the move");
        Wait(0.3f);  // fading out
        EXPECT_NEAR(cursor->Image()->GetColor().a, 0, 1e-3f);
    }
    EXPECT_TRUE(tutorial->IsDemonstrating());
}

TEST_F(TutorialSublevelTest, ReadyTwiceKeepsOneDemonstration) {
    tutorial->HandleReady();
    // At 1.5 s the pause and the fade in are over, 1.0 + 0.4, so the finger is already on its way
    // when the second ready comes.
    Wait(1.5f);
    // Keeps a handle on the first loop, because the second ready puts a new one into _dragTween.
    engine::tween::Sequence first = tutorial->_dragTween;
    tutorial->HandleReady();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(tutorial->IsDemonstrating());
    // The new loop starts from its pause at the card, undisturbed by the old one.
    Wait(0.9f);
    ExpectXY(Hand(), Card(), "in the new pause");
    // With the 0.9 s above this makes 1.8 s: 1.0 of pause, 0.4 of fade in and 0.4 of the 0.8 s
    // move. Half the time is half the way only while the move's easing is symmetric about its
    // middle.
    Wait(0.1f + 0.4f + 0.4f);
    ExpectXY(Hand(), (Card() + Slot()) * 0.5f, "half way");
}

TEST_F(TutorialSublevelTest, AWrongDropChangesNothingAndTheLastRightDropSwitchesEverythingOff) {
    tutorial->HandleReady();
    Wait(2.0f);
    tutorial->HandlePersonPut(*cards["F1"], false);
    EXPECT_TRUE(overlay->IsActiveSelf());
    EXPECT_TRUE(tutorial->IsDemonstrating());
    // The card leaves the tray before the drop is reported, because the tutorial ends when a right
    // drop finds the tray empty. Here F1 is still in it, so the demonstration goes on.
    tray->RemovePerson(*cards["M1"]);
    tutorial->HandlePersonPut(*cards["M1"], true);
    EXPECT_TRUE(tutorial->IsDemonstrating()) << "a card is still in the tray";
    tray->RemovePerson(*cards["F1"]);
    tutorial->HandlePersonPut(*cards["F1"], true);
    EXPECT_FALSE(overlay->IsActiveSelf());
    EXPECT_FALSE(tutorial->IsDemonstrating());
    // Switching off lets the finger fade out instead of vanishing, so alpha is read after the fade
    // has had time to finish.
    Wait(0.4f);
    EXPECT_NEAR(cursor->Image()->GetColor().a, 0, 1e-3f);
}

TEST_F(TutorialSublevelTest, ALossSwitchesEverythingOff) {
    tutorial->HandleReady();
    Wait(1.5f);
    // Both cards are still in the tray: a loss ends the tutorial without waiting for it to empty.
    tutorial->HandleFail();
    EXPECT_FALSE(overlay->IsActiveSelf());
    EXPECT_FALSE(tutorial->IsDemonstrating());
    Wait(0.4f);
    EXPECT_NEAR(cursor->Image()->GetColor().a, 0, 1e-3f);
}

TEST_F(TutorialSublevelTest, ALevelGoneMidDemonstrationLeavesNoFingerOrOverlayBehind) {
    tutorial->HandleReady();
    Wait(1.5f);
    // The finger must be clearly visible at this point, or the zero alpha checked later would
    // prove nothing.
    ASSERT_GT(cursor->Image()->GetColor().a, 0.5f);
    // Copied now, since the tutorial that owns the loop is gone after the next step.
    engine::tween::Sequence loop = tutorial->_dragTween;
    engine::Destroy(tutorial->GetSceneObject());
    Step();
    EXPECT_FALSE(loop.IsActive());
    EXPECT_FALSE(overlay->IsActiveSelf());
    // Read one frame after the destruction: here the finger has to be hidden at once, with no time
    // for a fade.
    EXPECT_NEAR(cursor->Image()->GetColor().a, 0, 1e-3f);
    const Vec3 hand = Hand();
    // Two seconds would carry a loop that was still running through its move, so an unchanged
    // position shows that nothing drives the finger any more.
    Wait(2.0f);
    ExpectXY(Hand(), hand, "after the level went");
}

TEST_F(TutorialSublevelTest, WithoutAFingerOrItsEndsOnlyTheOverlayAndTheArrowWork) {
    struct Case {
        const char* name;
        // Clears one field of the tutorial. The end of the loop body sets all three again, so each
        // case lacks just one thing.
        void (*strip)(TutorialSublevel&);
    };
    const Case cases[] = {
        {"no finger", [](TutorialSublevel& t) { t._fingerCursor = nullptr; }},
        {"no start card", [](TutorialSublevel& t) { t._fingerFromPerson = nullptr; }},
        {"no target slot", [](TutorialSublevel& t) { t._fingerToSlot = nullptr; }},
    };
    auto& list = Create("HintView").AddComponent<ClueList>();
    engine::SceneObject& row = CreateUI("FirstClue", &canvas->GetSceneObject());
    list.first = &row.AddComponent<engine::ui::Text>();
    list.first->SetText("Mia is Arlo's sister");
    for (const auto& c : cases) {
        c.strip(*tutorial);
        // Put back for each case, so that the arrow has to be moved anew and a result left by the
        // case before cannot pass.
        arrow->_rectTransform->SetAnchoredPosition({5, 7});
        tutorial->HandleReady();
        Step();
        EXPECT_TRUE(overlay->IsActiveSelf()) << c.name;
        EXPECT_FALSE(tutorial->IsDemonstrating()) << c.name;
        // The arrow's x is the width of the clue text plus the 20 of _widthAdjustment: a text 150
        // wide would put it at 170.
        EXPECT_FLOAT_EQ(arrow->_rectTransform->GetAnchoredPosition().x, list.first->GetPreferredWidth() + 20) << c.name;
        EXPECT_FLOAT_EQ(arrow->_rectTransform->GetAnchoredPosition().y, 7) << c.name;
        tutorial->_fingerCursor = cursor;
        tutorial->_fingerFromPerson = cards["M1"];
        tutorial->_fingerToSlot = slots["M1"];
    }
    // With a width of 0 the check on x would hold for the bare adjustment of 20; this makes sure
    // that the text counted.
    EXPECT_GT(list.first->GetPreferredWidth(), 0);
}

TEST_F(TutorialSublevelTest, WithoutAClueListTheArrowStaysWhereItIs) {
    tutorial->HandleReady();
    // The second frame gives the arrow more than the single step it needs in the test above, and
    // it still has not moved.
    Step(2);
    EXPECT_EQ(arrow->_rectTransform->GetAnchoredPosition(), engine::Vec2(5, 7));
}

}  // namespace
