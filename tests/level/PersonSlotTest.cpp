/*
 * Checks a slot's rules for taking cards, its hit test, its animations and its switchable looks.
 * The slot keeps the state, such as puttable, selected and solve icon, and passes it to the active
 * model, which owns the renderers. Most animations are held in the slot's single _tween, so
 * starting one ends the one before, while the solve icon's entrance runs apart from it. Tests
 * either step frames to see values along the way or complete a tween to jump to its end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "features/events/PersonSlotCalendarModel.h"
#include "features/seasonal/PersonSlotXmas23Model.h"
#include "game/GameItem.h"
#include "level/BoardFixture.h"
#include "level/board/PersonSlotDefModel.h"

using namespace kinloom;

namespace {

class PersonSlotTest : public leveltest::BoardFixture {
protected:
    // Reaches the normal look even while another one is active. The border's transform is the part
    // that selection and the animations scale and turn.
    PersonSlotDefModel& Def(PersonSlot& slot) { return *slot.GetModelByType<PersonSlotDefModel>(); }
    engine::Transform& Border(PersonSlot& slot) { return Def(slot)._borderRenderer->GetTransform(); }
};

TEST_F(PersonSlotTest, AcceptsByIdWhilePuttable) {
    PersonSlot& slot = MakeSlot("M1");
    Person& m1 = MakePerson("M1");
    Person& f1 = MakePerson("F1");
    Person& other = MakePerson("M2");
    Person& twin = MakePerson("M1");  // another card with an accepted id
    slot.AddPossiblePerson(m1);
    slot.AddPossiblePerson(f1);
    // Adding the same person again is ignored, so three calls leave two entries.
    slot.AddPossiblePerson(m1);
    EXPECT_EQ(slot.PossiblePersons().size(), 2u);

    EXPECT_TRUE(slot.IsPersonPossible(m1));
    EXPECT_TRUE(slot.IsPersonPossible(f1));
    // The match goes by id and not by object, so a card that was never added is accepted if its id
    // was.
    EXPECT_TRUE(slot.IsPersonPossible(twin));
    EXPECT_FALSE(slot.IsPersonPossible(other));

    slot.SetColliderEnabled(false);  // filled: nobody, not even its own person
    EXPECT_FALSE(slot.IsPuttable());
    EXPECT_FALSE(slot.IsPersonPossible(m1));
}

TEST_F(PersonSlotTest, HitFindsEmptySlotsOnlyAndIgnoresOtherTags) {
    PersonSlot& slot = MakeSlot("M1", {1, 1, 0});
    Person& card = MakePerson("M1", {1, 1, 0});
    card.SetAsDrawable(true);
    // The card lies on the same spot and can be hit too, so the search must pass over it and go on
    // to the slot.
    EXPECT_EQ(PersonSlot::TryHitPersonSlot({1, 1, 0}), &slot);
    EXPECT_EQ(PersonSlot::TryHitPersonSlot({4, 4, 0}), nullptr);

    // A slot that cannot be filled drops out of the hit test and also hides its background.
    slot.SetIsPuttable(false);
    EXPECT_EQ(PersonSlot::TryHitPersonSlot({1, 1, 0}), nullptr);
    EXPECT_FALSE(Def(slot)._backgroundRenderer->IsEnabled());
}

TEST_F(PersonSlotTest, HitLooksAtNoMoreThanFourColliders) {
    PersonSlot& slot = MakeSlot("M1", {0, 0, 0});
    // Four cards drawn above the slot fill the buffer of four.
    for (int i = 0; i < 4; ++i) {
        Person& p = MakePerson("F" + std::to_string(i + 1));
        p.SetAsDrawable(true);
        p.SetSortingLayer("Foreground1");
    }
    EXPECT_EQ(PersonSlot::TryHitPersonSlot({0, 0, 0}), nullptr);
    // Any one of the four cards will do: with three left the slot fits in as the fourth collider
    // and is found again.
    GetWorld().FindFirstObjectOfType<Person>()->SetColliderEnabled(false);
    EXPECT_EQ(PersonSlot::TryHitPersonSlot({0, 0, 0}), &slot);
}

TEST_F(PersonSlotTest, SelectionScalesOnceAndKeepsTheSpin) {
    PersonSlot& slot = MakeSlot("M1");
    slot.SetIsSelected(true);
    auto first = slot._tween;
    slot.SetIsSelected(true);
    // Selecting a selected slot must not restart the growth, so the very same tween is still held.
    EXPECT_TRUE(slot._tween == first);
    Step(30);
    EXPECT_NEAR(Border(slot).GetLocalScale().x, 1.12f, 1e-4f);
    float angle = Border(slot).GetLocalEulerAngles().z;
    // The border turns 60 degrees a second clockwise, so 30 frames give -30 degrees. One frame is
    // one degree, and the tolerance allows for a frame more or less.
    EXPECT_NEAR(angle, -60 * 30 / 60.f, 1.5f);

    slot.SetIsSelected(false);
    Step(30);
    EXPECT_NEAR(Border(slot).GetLocalScale().x, 1, 1e-4f);
    // Deselecting shrinks the border back to 1 but stops the turn where it is, with no return to
    // zero.
    EXPECT_FLOAT_EQ(Border(slot).GetLocalEulerAngles().z, angle);
}

TEST_F(PersonSlotTest, WrongTwitchesThreeTimesInTheWrongColourUntilTheReturn) {
    PersonSlot& slot = MakeSlot("M1");
    PersonSlotDefModel& def = Def(slot);
    auto wrong = slot.AnimateSlotWrong();
    EXPECT_NEAR(wrong.Duration(), 0.36f, 1e-4f);
    // 0.36 s is 21.6 frames at 60 a second, so the tolerance accepts a count of 21 or 22.
    EXPECT_NEAR(FramesUntilDone(wrong), 0.36f * 60, 1.01f);
    // The end of the twitch resets nothing: colour and scale stay until the separate return
    // animation, so a caller has to run both.
    EXPECT_EQ(def._borderRenderer->GetColor(), def._wrongBorderColor);
    EXPECT_NEAR(Border(slot).GetLocalScale().x, 1.12f, 1e-4f);

    auto back = slot.AnimateSlotWrongReturn();
    EXPECT_NEAR(back.Duration(), 0.2f, 1e-4f);
    FramesUntilDone(back);
    EXPECT_EQ(def._borderRenderer->GetColor(), def._normalBorderColor);
    EXPECT_FLOAT_EQ(Border(slot).GetLocalScale().x, 1);
}

TEST_F(PersonSlotTest, NewAnimationKillsTheRunningOneWithoutCompletingIt) {
    PersonSlot& slot = MakeSlot("M1");
    auto wrong = slot.AnimateSlotWrong();
    // Two frames are about 0.03 s of the 0.36 s, so the wrong animation is still running when the
    // next one starts.
    Step(2);
    auto correct = slot.AnimateSlotCorrect();
    EXPECT_FALSE(wrong.IsActive());
    EXPECT_TRUE(correct.IsActive());
    FramesUntilDone(correct);
    // The correct animation ends with the look faded out and the border grown to 1.8, with no
    // trace of the interrupted twitch.
    EXPECT_FLOAT_EQ(Def(slot)._borderRenderer->GetColor().a, 0);
    EXPECT_FLOAT_EQ(Def(slot)._backgroundRenderer->GetColor().a, 0);
    EXPECT_NEAR(Border(slot).GetLocalScale().x, 1.8f, 1e-4f);
}

TEST_F(PersonSlotTest, ModelSwitchCarriesPuttableViewAndSolveIcon) {
    PersonSlot& slot = MakeSlot("M1");
    // Both settings are made before the switch, while the normal look is active, so the new look
    // shows them only if the slot hands them on.
    slot.SetSolveIconEnabled(true);
    slot.SetIsPuttable(false);
    slot.SetModelActive("calendar_event");
    auto* calendar = slot.GetModelByType<PersonSlotCalendarModel>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(slot.ActiveModel(), calendar);
    EXPECT_TRUE(calendar->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(Def(slot).GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(calendar->_backgroundRenderer->IsEnabled());
    // The currency picture follows puttable and is hidden, whereas the solve icon is independent
    // of it and stays on.
    EXPECT_FALSE(calendar->_currencyRenderer->IsEnabled());
    EXPECT_TRUE(calendar->_solveIconRenderer->IsEnabled());
    EXPECT_EQ(slot.GetModelReward()->EventCurrency(), 1);

    engine::LogCapture log;
    // Asking for the look that is already active is silent. An unknown name logs one error and
    // leaves the active look as it was.
    slot.SetModelActive("calendar_event");
    slot.SetModelActive("x");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No model with name x specified!"), 1);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(slot.ActiveModel(), calendar);
}

// A slot is made with its normal look only; a festive look is made when first asked for, by name or by type,
// once, and the slot switches among its looks as freely as when all were made with it.
TEST_F(PersonSlotTest, FestiveLooksAreMadeOnceWhenFirstAskedFor) {
    PersonSlot& slot = MakeSlot("M1");
    // The slot's look objects, or only those showing.
    auto looks = [&](bool shownOnly = false) {
        std::vector<std::string> names;
        // Looks are children of the slot and stay there when hidden, so counting them shows
        // whether one was made twice.
        for (engine::Transform* child : slot.GetTransform().Children()) {
            const engine::SceneObject& o = child->GetSceneObject();
            if (o.GetComponent<PersonSlotBaseModel>() && (!shownOnly || o.IsActiveSelf())) names.push_back(o.GetName());
        }
        return names;
    };
    auto shown = [&] { return looks(true); };
    EXPECT_EQ(looks(), std::vector<std::string>{"DefaultModel"});

    // The lookup by type creates the look, but it stays hidden until SetModelActive names it.
    auto* calendar = slot.GetModelByType<PersonSlotCalendarModel>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(slot.ActiveModel(), &Def(slot)) << "asking for a look does not show it";
    EXPECT_EQ(shown(), std::vector<std::string>{"DefaultModel"});

    struct Case {
        const char* model;
        const char* object;
    } cases[] = {{"xmas23", "Xmas23Model"}, {"default", "DefaultModel"}, {"calendar_event", "CalendarModel"},
                 {"xmas23", "Xmas23Model"}, {"calendar_event", "CalendarModel"}};
    // The order returns to looks already made, so each step checks that exactly one is showing and
    // the final count would reveal a second copy.
    for (const Case& c : cases) {
        slot.SetModelActive(c.model);
        EXPECT_EQ(slot.ActiveModel()->ModelName(), c.model);
        EXPECT_EQ(shown(), std::vector<std::string>{c.object}) << c.model;
    }
    std::vector<std::string> made = looks();
    // Sorted so that the comparison does not depend on the order in which the looks were created.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"CalendarModel", "DefaultModel", "Xmas23Model"})) << "each made once";
    // The pointer taken before the switches is still the same object, so a look is kept and not
    // rebuilt.
    EXPECT_EQ(slot.GetModelByType<PersonSlotCalendarModel>(), calendar);
    EXPECT_EQ(slot.ActiveModel(), calendar);
    EXPECT_TRUE(calendar->_currencyRenderer->IsEnabled());
}

TEST_F(PersonSlotTest, DefaultLookPaysNothingAndNoModelMeansEmptyAnswers) {
    PersonSlot& slot = MakeSlot("M1");
    auto reward = slot.GetModelReward();
    // The normal look gives a reward object whose amounts add up to zero, so callers need not
    // treat it as a missing one.
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->HardCurrency() + reward->TownCurrency() + reward->EventCurrency(), 0);
    EXPECT_GT(slot.OuterSize().x, 1.2f);

    // With no active look the slot must still answer: size and bounds are empty, the reward is
    // still there and the correct animation is a valid tween that callers can wait for.
    slot._activeModel = nullptr;
    EXPECT_EQ(slot.OuterSize(), engine::Vec2{});
    EXPECT_EQ(slot.GetBounds(), engine::Bounds{});
    EXPECT_TRUE(slot.GetModelReward());
    auto t = slot.AnimateSlotCorrect();
    EXPECT_TRUE(t.IsValid());
    EXPECT_TRUE(slot._tween == t);
    slot.SetIsSelected(true);
    EXPECT_TRUE(slot.IsSelected());
    // Selection has nothing to animate here. The flag is still kept, but the slot's tween is
    // replaced by an empty handle.
    EXPECT_FALSE(slot._tween.IsValid());
}

TEST_F(PersonSlotTest, SolveIconEntranceGrowsInThenPulses) {
    PersonSlot& slot = MakeSlot("M1");
    PersonSlotDefModel& def = Def(slot);
    slot.SetSolveIconEnabled(true);
    auto t = slot.AnimateSolveIconEntrance();
    // The start values are set at once, before any frame: three times the size and fully
    // transparent, so the icon shrinks into place as it appears.
    EXPECT_FLOAT_EQ(def._solveIconRenderer->GetTransform().GetLocalScale().x, 3);
    EXPECT_FLOAT_EQ(def._solveIconRenderer->GetColor().a, 0);
    EXPECT_NEAR(t.Duration(), 0.55f, 1e-4f);
    FramesUntilDone(t);
    EXPECT_FLOAT_EQ(def._solveIconRenderer->GetColor().a, 1);
    // The pulse starts when the entrance ends and is not part of its 0.55 s, otherwise waiting for
    // the tween would not finish there.
    EXPECT_TRUE(def.IsSolveIconPulsing());
    EXPECT_FALSE(slot._tween.IsValid());  // the entrance is not the slot's tween
}

TEST_F(PersonSlotTest, SublevelStatesFadeTheLookAndSwitchTheObject) {
    PersonSlot& slot = MakeSlot("M1");
    slot.AnimateToSublevelItemState(SublevelItemState::Inactive, 0.4f).Complete();
    EXPECT_FALSE(slot.GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(Def(slot)._backgroundRenderer->GetColor().a, 0);
    // Coming back from Inactive has to switch the object on as well as restore the alpha, since
    // the fade out switched it off.
    slot.AnimateToSublevelItemState(SublevelItemState::ActiveEnabled, 0.4f).Complete();
    EXPECT_TRUE(slot.GetSceneObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(Def(slot)._borderRenderer->GetColor().a, 1);
    EXPECT_EQ(slot.GetSublevelItemState(), SublevelItemState::ActiveEnabled);
}

TEST_F(PersonSlotTest, SetSublevelsAppendsWithoutCheckingDuplicates) {
    PersonSlot& slot = MakeSlot("M1");
    // Null is accepted and stored like any other entry, so two calls give a count of two.
    slot.SetSublevels(nullptr);
    slot.SetSublevels(nullptr);
    EXPECT_EQ(slot.ActiveEnabledSublevels().size(), 2u);
}

}  // namespace
