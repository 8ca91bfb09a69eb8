/*
 * Plays pointer gestures on the town screen and checks how the dragger moves between idle,
 * selected and dragging. The first group reads the fixture's log, in which a line starts with the
 * frame it was written in, so both the order and the timing of callbacks can be compared. The
 * second group wires the same callbacks to the bar, the ghost, the slots and the returner, and
 * follows whole drags through them. Press, MoveTo and Release advance the frame counter, so a
 * frame number has to be read after the call whose log line it is compared with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "features/town/TownScreenFixture.h"
#include "support/ScreenShot.h"

using namespace kinloom;
using towntest::Vec2;
using State = TownPersonDragger::State;

namespace {

class TownPersonDraggerTest : public towntest::TownScreenFixture {};

// Pointer moves in canvas units from the press on card 1, then where the dragger stands and what it said.
struct GestureCase {
    const char* name;
    // Offsets from the press point, not from the previous move: {29, 19} followed by {30, 19} goes
    // one unit further sideways at the same height. The list must not be empty, because the
    // release uses its last entry.
    std::vector<Vec2> moves;
    State state;
    // Log lines without their frame prefix, so that a case does not depend on the frame it runs
    // in.
    std::vector<std::string> said;
};

TEST_F(TownPersonDraggerTest, OnlyAPullUpwardByTheConfirmDistanceStartsADragAndSidewaysByTheAbortDistanceGivesUp) {
    // The cases sit one unit either side of the two limits: 19 up keeps the card selected and 20
    // starts the drag, 29 sideways is tolerated and 30 gives up. The last one shows that the
    // vertical distance is signed, since even 80 down does not count as a pull.
    const GestureCase cases[] = {
        {"19 up and 29 sideways stays selected", {{29, 19}}, State::Selected, {}},
        {"29 the other way too", {{-29, 19}}, State::Selected, {}},
        {"one more up starts the drag", {{29, 19}, {29, 20}}, State::Dragging, {"start card1"}},
        {"one more sideways under 20 up aborts", {{29, 19}, {30, 19}}, State::Idle, {"idle"}},
        {"the other way aborts too", {{-30, 5}}, State::Idle, {"idle"}},
        {"25 down and 10 sideways never starts one", {{10, -25}, {10, -80}, {-10, -25}}, State::Selected, {}},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 at = CardAt(1);
        Press(at);
        ASSERT_EQ(dragger->GetState(), State::Selected);
        EXPECT_EQ(dragger->SelectedPerson(), cards[1]);
        log.clear();
        for (Vec2 move : c.moves) MoveTo(at + move);
        EXPECT_EQ(dragger->GetState(), c.state);
        std::vector<std::string> said;
        // Cuts up to the first space only: "f12 start card1" becomes "start card1".
        for (const std::string& line : log) said.push_back(line.substr(line.find(' ') + 1));
        EXPECT_EQ(said, c.said);
        // The cases share one screen, so the pointer is let go where it stands to bring a selected
        // or dragging card back to idle before the next press.
        Release(at + c.moves.back());
        Step(2);
        log.clear();
        // Stops the test here, since a case that left the dragger busy would spoil the ones after
        // it.
        ASSERT_EQ(dragger->GetState(), State::Idle);
    }
}

TEST_F(TownPersonDraggerTest, AReleaseWhileSelectedIsOnlyIdleAndWhileDraggingEndsThenIdles) {
    const Vec2 at = CardAt(0);
    Press(at);
    Release(at);
    // Comparing the whole log also shows that the press itself reports nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"f" + std::to_string(frame) + " idle"}));
    log.clear();

    Press(at);
    MoveTo(at + Vec2{0, 40});
    const Vec2 away{360, 1000};
    MoveTo(away);
    Release(away);
    const std::string f = "f" + std::to_string(frame) + " ";
    ASSERT_GE(log.size(), 2u);
    // The drag's start line comes earlier in the log, so just the last two are compared; the size
    // check above keeps end() - 2 inside the vector.
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), (std::vector<std::string>{f + "end card0 none", f + "idle"}));
    EXPECT_EQ(dragger->GetState(), State::Idle);
}

TEST_F(TownPersonDraggerTest, FromOneSlotStraightToItsNeighbourExitsAndEntersInTheSameFrame) {
    const Vec2 at = CardAt(2);
    Press(at);
    // 25 up is past the 20 that starts a drag, so the next move already belongs to a drag and can
    // enter a slot.
    MoveTo(at + Vec2{0, 25});
    MoveTo(SlotAt(0));
    const std::string entered = "f" + std::to_string(frame) + " ";
    EXPECT_EQ(log.back(), entered + "enter Slot0");
    EXPECT_EQ(dragger->HoveredSlot(), slots[0]);
    MoveTo(SlotAt(1));
    const std::string f = "f" + std::to_string(frame) + " ";
    ASSERT_GE(log.size(), 2u);
    // The exit has to come before the enter, so that a listener never has two slots highlighted at
    // once.
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), (std::vector<std::string>{f + "exit Slot0", f + "enter Slot1"}));
    Release(SlotAt(1));
    // The last line is the idle one, so the end of the drag is second from the back.
    EXPECT_EQ(log.end()[-2], "f" + std::to_string(frame) + " end card2 Slot1");
    // Leaving a slot for open space exits it; dropping there names no slot.
    log.clear();
    Press(at);
    MoveTo(at + Vec2{0, 25});
    MoveTo(SlotAt(0));
    MoveTo(SlotAt(0) + Vec2{0, 300});
    EXPECT_EQ(log.back(), "f" + std::to_string(frame) + " exit Slot0");
    EXPECT_EQ(dragger->HoveredSlot(), nullptr);
}

TEST_F(TownPersonDraggerTest, APressThatIsRefusedOrNotOnACardSelectsNothing) {
    dragger->SelectPersonFunc = [this](TownPerson& card) { return &card != cards[0]; };
    Press(CardAt(0));
    EXPECT_EQ(dragger->GetState(), State::Idle);
    // 60 up would start a drag if the card had been selected, so the empty log proves that the
    // refusal holds for the whole gesture.
    MoveTo(CardAt(0) + Vec2{0, 60});
    Release(CardAt(0) + Vec2{0, 60});
    EXPECT_TRUE(log.empty());
    Press(CardAt(1));
    EXPECT_EQ(dragger->GetState(), State::Selected) << "the function refuses only the first card";
    Release(CardAt(1));

    // A button over a card is the topmost hit: the card under it is not pressed.
    engine::ui::ViewBuilder(*canvasObject).Image("Cover", towntest::Color::FromBytes(0x33, 0x33, 0x33)).Anchor({0, 0}).Pos(CardAt(2)).Size({60, 60});
    Step();
    Press(CardAt(2));
    EXPECT_EQ(dragger->GetState(), State::Idle);
    Release(CardAt(2));
    // Open space selects nothing either.
    Press({360, 900});
    EXPECT_EQ(dragger->GetState(), State::Idle);
}

TEST_F(TownPersonDraggerTest, LosingFocusDuringADragEndsItWithoutASlot) {
    const Vec2 at = CardAt(1);
    Press(at);
    MoveTo(at + Vec2{0, 25});
    MoveTo(SlotAt(1));
    log.clear();
    // No frame is stepped between this call and the check, so the exit, the end and the idle must
    // all be reported from within the notification.
    GetEngine().GetApplication().NotifyFocus(false);
    EXPECT_EQ(log, (std::vector<std::string>{"f" + std::to_string(frame) + " exit Slot1", "f" + std::to_string(frame) + " end card1 none",
                                             "f" + std::to_string(frame) + " idle"}));
    EXPECT_EQ(dragger->GetState(), State::Idle);
    GetEngine().GetApplication().NotifyFocus(true);
    Release(SlotAt(1));
    EXPECT_EQ(log.size(), 3u) << "the release after the focus came back reports nothing more";
}

}  // namespace

namespace {

// The pieces wired as a controller wires them: the ghost follows the finger, a slot shows whether the card
// fits (slot 0 takes men, slot 1 doctors), a drop anywhere else or on a slot that does not fit flies it home.
class TownDragScreenTest : public towntest::TownScreenFixture {
protected:
    void SetUp() override {
        TownScreenFixture::SetUp();
        // Cards outside the bar's content are refused, for example one that stands in a slot.
        dragger->SelectPersonFunc = [this](TownPerson& card) { return card.GetTransform().GetParent() == bar->_contentRect.Get(); };
        dragger->StartDragCallback.Add(*dragger, [this](TownPerson& card, Vec2 at) {
            // There is one ghost for all drags. A flight still under way is finished first,
            // because its ending hides the ghost and would otherwise undo the alpha set below.
            returner->CompleteDragReturn();
            bar->SetScrollRectEnabled(false);
            ghost->SetFromData(card.ToData());
            // Shifts the pointer position by half of 720 by 1280: {0, 0} puts the ghost at {360,
            // 640}.
            ghost->GetTransform().SetPosition({at.x + 360, at.y + 640, 0});
            ghost->SetCanvasGroupAlpha(1);
            // The card is made transparent but stays in the bar, which keeps its place open as the
            // target of the flight home.
            card.SetCanvasGroupAlpha(0);
        });
        // Idle is reported after a drop as well as after a lost focus, so scrolling comes back on
        // either way.
        dragger->IdleCallback.Add(*dragger, [this] { bar->SetScrollRectEnabled(true); });
        dragger->DragCallback.Add(*dragger, [this](Vec2 at) { ghost->GetTransform().SetPosition({at.x + 360, at.y + 640, 0}); });
        dragger->EnterSlotCallback.Add(*dragger, [this](TownPersonSlot& slot) { slot.HiglightSlot(Fits(*dragger->SelectedPerson(), slot)); });
        dragger->ExitSlotCallback.Add(*dragger, [](TownPersonSlot& slot) { slot.UnhighlightSlot(); });
        dragger->EndDragCallback.Add(*dragger, [this](TownPerson& card, TownPersonSlot* slot) {
            if (slot) {
                // A drop on a slot sends no exit callback, so the highlight has to be taken off
                // here.
                slot->UnhighlightSlot();
                if (!Fits(card, *slot)) slot->AnimateLabelShake();
            }
            // Runs for every drop, after the slot has reacted, and brings the hidden card back
            // into view when the flight ends.
            returner->AnimateDragPersonReturn(card);
        });
    }
    // Slot 0 looks at gender alone and any other slot at occupation alone, so a male doctor fits
    // both.
    bool Fits(const TownPerson& card, const TownPersonSlot& slot) const {
        return &slot == slots[0] ? card.Gender == Gender::Male : card.Occupation == Occupation::Doctor;
    }
};

TEST_F(TownDragScreenTest, AScriptedDragOverBothSlotsDroppedOnOneAndOnNoneReportsInOrder) {
    const Vec2 home = CardAt(0);
    Press(home);
    MoveTo(home + Vec2{0, 10});
    MoveTo(home + Vec2{0, 30});
    // Read after the move to 30 up, the one that starts the drag; 10 up was still too little.
    const int64_t start = frame;
    MoveTo(SlotAt(0));
    EXPECT_EQ(slots[0]->_slotImage->GetColor(), slots[0]->_correctColor) << "a man fits the first slot";
    MoveTo(SlotAt(1));
    EXPECT_EQ(slots[1]->_slotImage->GetColor(), slots[1]->_wrongColor) << "but not the doctor's";
    Release(SlotAt(1));
    const int64_t dropped = frame;
    auto f = [](int64_t n) { return "f" + std::to_string(n) + " "; };
    // If the drag starts in frame n, Slot0 is entered in n + 1, and leaving it and entering Slot1
    // share n + 2.
    EXPECT_EQ(log, (std::vector<std::string>{f(start) + "start card0", f(start + 1) + "enter Slot0", f(start + 2) + "exit Slot0",
                                             f(start + 2) + "enter Slot1", f(dropped) + "end card0 Slot1", f(dropped) + "idle"}));
    EXPECT_EQ(slots[1]->_slotImage->GetColor(), slots[1]->_defaultColor);
    // 20 frames outlast the longest flight home, 0.3 s or 18 frames at sixty a second.
    Step(20);
    EXPECT_EQ(ghost->_canvasGroup->GetAlpha(), 0) << "the ghost flew home";
    EXPECT_EQ(cards[0]->_canvasGroup->GetAlpha(), 1);

    log.clear();
    Press(CardAt(1));
    MoveTo(CardAt(1) + Vec2{0, 40});
    MoveTo({360, 1100});
    Release({360, 1100});
    EXPECT_EQ(log, (std::vector<std::string>{f(frame - 2) + "start card1", f(frame) + "end card1 none", f(frame) + "idle"}));
    Step(20);
    EXPECT_EQ(cards[1]->_canvasGroup->GetAlpha(), 1);
}

class TownDragScreenShotTest : public TownDragScreenTest {
protected:
    // Replaces the fixture's backend with one that draws 720 by 1280 pixels, which the pictures
    // below need.
    std::unique_ptr<engine::RenderBackend> MakeBackend() override { return engine::MakeOffscreenBackend({720, 1280}); }
};

TEST_F(TownDragScreenShotTest, TheBarWithItsTabsAndACardHeldOverASlotThatRefusesItOffScreen) {
    tabs[0]->SetTabActive(true);
    tabs[1]->SetTabActive(false);
    Step(3);
    testsupport::ExpectShot(GetEngine(), dir, "town_person_bar.png");
    Press(CardAt(0));
    MoveTo(CardAt(0) + Vec2{0, 40});
    // The finger stays down a little off the slot's centre, so the picture shows the ghost and the
    // refusing colour together.
    MoveTo(SlotAt(1) + Vec2{10, 10});
    Step(3);
    EXPECT_EQ(slots[1]->_slotImage->GetColor(), slots[1]->_wrongColor);
    testsupport::ExpectShot(GetEngine(), dir, "town_person_drag_wrong_slot.png");
}

}  // namespace
