/*
 * Checks the views around a drag: slots that highlight and shake, tabs that filter the bar, the
 * bar's own layout, and the flights that bring a card home. Animations move on only when the test
 * steps frames, sixty to the second, so durations are checked both as numbers and as frame counts.
 * A card is hidden and shown through its canvas group's alpha, and a flight ends by swapping the
 * alphas of the ghost and the card it stands for. Cards and tabs are laid out over frames, so
 * positions are read after a few steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "features/town/TownScreenFixture.h"

using namespace kinloom;
using towntest::Color;
using towntest::Vec2;

namespace {

class TownPersonViewsTest : public towntest::TownScreenFixture {
protected:
    static float AlphaOf(const TownPerson& card) { return card._canvasGroup->GetAlpha(); }
    // Counts over the whole world, so tests compare it with an earlier count and not with a fixed
    // number.
    int CardCount() { return int(GetWorld().FindObjectsOfType<TownPerson>(true).size()); }
};

TEST_F(TownPersonViewsTest, AHighlightScalesAndColoursTheSlotAndHidesItsLabelUntilUnhighlighted) {
    TownPersonSlot& slot = *slots[0];
    const Color base = slot._slotImage->GetColor();
    EXPECT_EQ(slot._defaultColor, base) << "the slot took its image's colour when it started";
    // Both highlights run on the same slot one after the other, so the second also proves that the
    // first was undone completely.
    for (bool correct : {true, false}) {
        SCOPED_TRACE(correct ? "fits" : "does not fit");
        slot.HiglightSlot(correct);
        EXPECT_FLOAT_EQ(slot._slotImage->GetTransform().GetLocalScale().x, 1.15f);
        EXPECT_EQ(slot._slotImage->GetColor(), correct ? slot._correctColor : slot._wrongColor);
        EXPECT_FALSE(slot._labelText->GetSceneObject().IsActiveSelf());
        // The rotator runs only while the slot is highlighted.
        EXPECT_FALSE(slot._rotator->IsPaused());
        slot.UnhighlightSlot();
        EXPECT_FLOAT_EQ(slot._slotImage->GetTransform().GetLocalScale().x, 1);
        EXPECT_EQ(slot._slotImage->GetColor(), base);
        EXPECT_TRUE(slot._labelText->GetSceneObject().IsActiveSelf());
        EXPECT_TRUE(slot._rotator->IsPaused());
    }
}

TEST_F(TownPersonViewsTest, TheLabelShakeLastsSixtyFourHundredthsAndEndsWhereItBegan) {
    engine::Transform& label = slots[1]->_labelText->GetTransform();
    const float start = label.GetLocalPosition().x;
    engine::tween::Sequence shake = slots[1]->AnimateLabelShake();
    EXPECT_NEAR(shake.Duration(), 0.64f, 1e-4f);
    Step(6);  // 0.1 s: the first pair's way out, 0.25 units
    // Distances are given in units of 100 canvas units, so 0.25 moves the label 25.
    EXPECT_NEAR(label.GetLocalPosition().x - start, 25, 0.5f);
    float furthest = 0;
    // The six frames above and up to forty here make about 0.77 s, enough for the 0.64 s shake but
    // bounded if it never ends.
    for (int i = 0; i < 40 && shake.IsActive(); ++i) {
        Step();
        furthest = std::min(furthest, label.GetLocalPosition().x - start);
    }
    EXPECT_FALSE(shake.IsActive());
    EXPECT_NEAR(furthest, -25, 0.5f);
    EXPECT_FLOAT_EQ(label.GetLocalPosition().x, start);
    // Unequal lists shake as many pairs as the shorter one has.
    slots[1]->_labelShakeDistances = {0.25f};
    // With one distance left the second pair is dropped: the first takes 0.4 s, the second took
    // the other 0.24 s.
    EXPECT_NEAR(slots[1]->AnimateLabelShake().Duration(), 0.4f, 1e-4f);
}

TEST_F(TownPersonViewsTest, TabsFilterByTheirFirstFlagAndLookActiveOrInactive) {
    TownPerson& man = *cards[0];
    TownPerson& doctor = *cards[1];  // a woman with a job
    TownPerson& firefighter = *cards[2];
    struct Case {
        bool male, female, occupation;
        // In the first case male and occupation are both set, and the doctor is refused in spite
        // of her job, because male is looked at first. With no flag set, everyone is accepted.
        std::vector<bool> accepts;  // man, doctor, firefighter
    } cases[] = {
        {true, false, true, {true, false, true}},
        {false, true, false, {false, true, false}},
        {false, false, true, {false, true, true}},
        {false, false, false, {true, true, true}},
    };
    TownPersonBarTab& tab = *tabs[0];
    for (const Case& c : cases) {
        tab.isMale = c.male, tab.isFemale = c.female, tab.isOccupation = c.occupation;
        EXPECT_EQ((std::vector<bool>{tab.IsPersonValid(man), tab.IsPersonValid(doctor), tab.IsPersonValid(firefighter)}), c.accepts)
            << c.male << c.female << c.occupation;
    }

    auto& content = engine::SceneObject::CreateUI("Content", &tab.GetSceneObject());
    // The tab raises and lowers this canvas when it is switched, so the test has to supply one.
    tab._contentCanvas = &content.AddComponent<engine::Canvas>();
    std::vector<bool> heard;
    tab.TabActiveChangedCallback.Add(tab, [&](TownPersonBarTab&, bool active) { heard.push_back(active); });
    for (bool active : {true, false}) {
        tab.SetTabActive(active);
        EXPECT_EQ(tab.IsTabActive(), active);
        EXPECT_FLOAT_EQ(tab.GetSceneObject().GetRectTransform()->GetSize().y, active ? 50 : 42);
        EXPECT_FLOAT_EQ(tab.GetSceneObject().GetRectTransform()->GetSize().x, 160) << "the width stays";
        // The higher order puts the active tab's content in front of the inactive ones.
        EXPECT_EQ(tab._contentCanvas->GetSortingOrder(), active ? -5 : -15);
        EXPECT_EQ(tab._bottomBar->IsActiveSelf(), !active);
        EXPECT_EQ(tab._bgImage->GetColor(), active ? tab._activeColor : tab._inactiveColor);
    }
    // One report for each switch, carrying the new state.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    tab.SetConfigColor(Color::FromBytes(0xAA, 0x22, 0x22), Color::FromBytes(0x22, 0x22, 0xAA));
    // The new colours are checked after the tab is switched again, the first of the two being the
    // active one.
    tab.SetTabActive(true);
    EXPECT_EQ(tab._bgImage->GetColor(), Color::FromBytes(0xAA, 0x22, 0x22));
}

TEST_F(TownPersonViewsTest, ATabClickAndAnAddedCardReachTheBar) {
    std::vector<TownPersonBarTab*> clicked;
    tabs[1]->ClickedCallback.Add(*tabs[1], [&](TownPersonBarTab& t) { clicked.push_back(&t); });
    // {80, 21} is half of the tab's width of 160 and of its inactive height of 42.
    Press(ScreenOf(*tabs[1]) + Vec2{80, 21});
    Release(ScreenOf(*tabs[1]) + Vec2{80, 21});
    EXPECT_EQ(clicked, std::vector<TownPersonBarTab*>{tabs[1]});

    TownPerson* born = factory->CreateRandomPerson(canvasObject);
    // Switched on first, so that the bar turning it off can be seen.
    born->SetBorderEnabled(true);
    bar->AddPerson(*born);
    const engine::Transform& content = bar->_contentRect->GetTransform();
    ASSERT_EQ(content.ChildCount(), 4);
    EXPECT_EQ(content.GetChild(3), &born->GetTransform());
    EXPECT_FALSE(born->_border->IsEnabled());
    // The new card gets its place from the bar's layout, so frames have to pass before positions
    // are compared.
    Step(2);
    EXPECT_GT(CardAt(2).x, CardAt(1).x);
    EXPECT_GT(ScreenOf(*born).x, CardAt(2).x) << "the bar lays the new card out last";
}

TEST_F(TownPersonViewsTest, ADragReturnTakesDistanceOverSpeedAtMostThreeTenthsThenSwapsGhostAndCard) {
    struct Case {
        float units;
        // The speed is 35 units a second: 3.5 takes 0.1 s and 7 takes 0.2 s, while 20 would take
        // 0.57 s and is cut to 0.3 s.
        float seconds;
    } cases[] = {{3.5f, 0.1f}, {20, 0.3f}, {7, 0.2f}};
    TownPerson& home = *cards[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        ghost->GetTransform().SetPosition(home.GetTransform().GetPosition() + engine::Vec3{0, c.units * 100, 0});
        ghost->SetCanvasGroupAlpha(1);
        home.SetCanvasGroupAlpha(0);
        engine::tween::Tween flight = returner->AnimateDragPersonReturn(home);
        EXPECT_NEAR(flight.Duration(), c.seconds, 1e-3f);
        // Rounded because the float product can fall just below a whole number, and truncating
        // would lose a frame.
        const int frames = int(std::lround(c.seconds * 60));
        // One frame before the end the ghost must still be visible, which pins the swap to the
        // last frame.
        Step(frames - 1);
        EXPECT_EQ(AlphaOf(*ghost), 1) << "still flying";
        Step(1);
        EXPECT_FALSE(flight.IsActive());
        EXPECT_EQ(AlphaOf(*ghost), 0);
        EXPECT_EQ(AlphaOf(home), 1);
        EXPECT_NEAR(engine::Vec3::Distance(ghost->GetTransform().GetPosition(), home.GetTransform().GetPosition()), 0, 1e-3f);
    }
}

TEST_F(TownPersonViewsTest, CompletingADragReturnOrStartingAnotherEndsTheFirstAtOnceWithItsEffects) {
    for (bool byAnother : {false, true}) {
        SCOPED_TRACE(byAnother ? "another flight" : "complete");
        // 8 units away makes a flight of about 0.23 s, so it is well under way after the three
        // frames below.
        ghost->GetTransform().SetPosition(cards[0]->GetTransform().GetPosition() + engine::Vec3{0, 800, 0});
        ghost->SetCanvasGroupAlpha(1);
        cards[0]->SetCanvasGroupAlpha(0);
        engine::tween::Tween first = returner->AnimateDragPersonReturn(*cards[0]);
        Step(3);
        if (byAnother) {
            cards[2]->SetCanvasGroupAlpha(0);
            returner->AnimateDragPersonReturn(*cards[2]);
        } else {
            returner->CompleteDragReturn();
        }
        EXPECT_FALSE(first.IsActive());
        EXPECT_EQ(AlphaOf(*cards[0]), 1) << "the first card shows";
        // When another flight took over, the ghost is already in use for the second card, so its
        // alpha says nothing about the first.
        if (!byAnother) {
            EXPECT_EQ(AlphaOf(*ghost), 0);
        }
        // Lets the second flight finish before the next round reuses the ghost and the cards.
        Step(30);
    }
}

TEST_F(TownPersonViewsTest, ASlotReturnShakesATemporaryCardWhileTheBarScrollsThenFliesItIn) {
    // A card in a building's slot, up in the balloon; the bar starts scrolled to its left end.
    TownPerson* inSlot = factory->CreatePerson(cards[2]->ToData(), &slots[0]->GetSceneObject());
    // An unusual scale, so the check below can tell that the temporary card took it over from the
    // slot.
    inSlot->GetTransform().SetLocalScale(0.8f);
    // The extra cards make the bar's content longer, so that there is something to scroll.
    for (int i = 0; i < 4; ++i) bar->AddPerson(*factory->CreateRandomPerson());
    Step(2);
    bar->_scrollRect->SetHorizontalNormalizedPosition(0);
    // Counted after the cards above were added, so one more can only be the temporary card.
    const int before = CardCount();

    engine::tween::Sequence steps = returner->AnimateSlotPersonReturn(*inSlot, *cards[2]);
    EXPECT_NEAR(steps.Duration(), 0.2f, 1e-4f);
    EXPECT_EQ(CardCount(), before + 1) << "a temporary card";
    EXPECT_EQ(AlphaOf(*cards[2]), 0);
    TownPerson* temp = nullptr;
    // The temporary card is not handed out, so it is recognised by the parent the returner gives
    // it.
    for (TownPerson* c : GetWorld().FindObjectsOfType<TownPerson>(true))
        if (c->GetTransform().GetParent() == returner->_tempParent.Get()) temp = c;
    ASSERT_NE(temp, nullptr);
    EXPECT_NEAR(engine::Vec3::Distance(temp->GetTransform().GetPosition(), inSlot->GetTransform().GetPosition()), 0, 1e-3f);
    EXPECT_FLOAT_EQ(temp->GetTransform().GetLocalScale().x, 0.8f);

    Step(12);  // 0.2 s
    EXPECT_FALSE(steps.IsActive());
    EXPECT_NEAR(bar->_scrollRect->GetHorizontalNormalizedPosition(), 1, 1e-3f);
    EXPECT_NEAR(temp->GetTransform().GetLocalScale().x, 0.8f, 1e-3f) << "the shake ends where it began";
    // Nine frames are half of a 0.3 s flight, so the border's alpha must be somewhere between its
    // two ends.
    Step(9);  // half the flight
    EXPECT_EQ(CardCount(), before + 1);
    EXPECT_GT(temp->_border->GetColor().a, 0.2f);
    EXPECT_LT(temp->_border->GetColor().a, 0.8f);
    // Together with the nine before, 21 frames outlast the 18 of the flight.
    Step(12);
    EXPECT_EQ(CardCount(), before) << "the temporary card is gone";
    EXPECT_EQ(AlphaOf(*cards[2]), 1);
}

}  // namespace
