/*
 * Checks the festive look of a person slot: how long its animations take, which values they leave
 * behind, and when its icons and sprites change. Each test makes a slot, switches it to the
 * calendar model, starts an animation through the slot or on the model itself, and then advances
 * the engine frame by frame. The results are read from the model's own renderers, whose scale,
 * colour and sprite the animations change. Times are turned into frames at 60 a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "features/events/EventArt.h"
#include "features/events/PersonSlotCalendarModel.h"
#include "game/GameItem.h"
#include "level/BoardFixture.h"
#include "level/board/PersonSlot.h"

using namespace kinloom;
namespace tw = engine::tween;

namespace {

class CalendarSlotLookTest : public leveltest::BoardFixture {
protected:
    // The model has to be made active by name before it is looked up by type. The reference points
    // into the slot's model, so it is of use only as long as the slot exists.
    PersonSlotCalendarModel& Festive(PersonSlot& slot) {
        slot.SetModelActive(PersonSlotCalendarModel::kModelName);
        return *slot.GetModelByType<PersonSlotCalendarModel>();
    }
    static float BorderScale(PersonSlotCalendarModel& m) { return m._borderRenderer->GetTransform().GetLocalScale().x; }
    // The four alphas come in a fixed order: background, border, currency, decor. The expected
    // lists need four entries to match. The solve icon is left out because it has its own entrance
    // and is checked separately.
    static std::vector<float> Alphas(PersonSlotCalendarModel& m) {
        return {m._backgroundRenderer->GetColor().a, m._borderRenderer->GetColor().a, m._currencyRenderer->GetColor().a,
                m._decorRenderer->GetColor().a};
    }
    // Rounds to the nearest frame, because the float product can fall just below a whole number: a
    // plain cast could turn 11 frames into 10.
    void Seconds(float s) { Step(static_cast<int>(std::lround(s * 60))); }
};

// Every animation of the festive look: its length and where it leaves the slot, plus what shows halfway where
// the ease matters.
TEST_F(CalendarSlotLookTest, EachAnimationTakesItsTimeAndEndsWhereTheLookSays) {
    struct Case {
        const char* name;
        std::function<tw::Tween(PersonSlot&)> start;
        float duration;
        // May be empty, which nullptr in the table stands for. The loop tests it before the call,
        // since calling an empty std::function throws.
        std::function<void(PersonSlotCalendarModel&)> halfway;
        std::function<void(PersonSlotCalendarModel&)> end;
    };
    const std::vector<float> clear(4, 0.f), opaque(4, 1.f);
    const Case cases[] = {
        {"correct", [](PersonSlot& s) { return s.AnimateSlotCorrect(); }, 0.4f,
         [](PersonSlotCalendarModel& m) {
             EXPECT_EQ(m._borderRenderer->GetSprite(), m._correctBorderSprite);
             // The border is already fading at this point, so its alpha is set to 1 before the
             // comparison and only the colour itself is checked.
             EXPECT_EQ(m._borderRenderer->GetColor().WithAlpha(1), m._correctBorderColor);
             // In sine: 1 + 0.8 (1 - cos(pi/4)) at the middle, well below the linear 1.4.
             EXPECT_NEAR(BorderScale(m), 1 + 0.8f * (1 - std::cos(3.14159265f / 4)), 0.03f);
         },
         [&](PersonSlotCalendarModel& m) {
             EXPECT_NEAR(BorderScale(m), 1.8f, 1e-4f);
             EXPECT_EQ(Alphas(m), clear);
         }},
        {"wrong", [](PersonSlot& s) { return s.AnimateSlotWrong(); }, 3 * 0.12f, nullptr,
         [](PersonSlotCalendarModel& m) { EXPECT_NEAR(BorderScale(m), 1.12f, 1e-4f); }},
        {"selected", [](PersonSlot& s) { return s.GetModelByType<PersonSlotCalendarModel>()->AnimateSelected(true); }, 0.2f, nullptr,
         [](PersonSlotCalendarModel& m) { EXPECT_NEAR(BorderScale(m), 1.12f, 1e-4f); }},
        {"disabled", [](PersonSlot& s) { return s.GetModelByType<PersonSlotCalendarModel>()->AnimateStateActiveDisabled(0.3f); },
         0.3f, nullptr, [&](PersonSlotCalendarModel& m) { EXPECT_EQ(Alphas(m), clear); }},
        {"inactive", [](PersonSlot& s) { return s.GetModelByType<PersonSlotCalendarModel>()->AnimateStateInactive(0.25f); },
         0.25f, nullptr, [&](PersonSlotCalendarModel& m) { EXPECT_EQ(Alphas(m), clear); }},
        {"solve entrance", [](PersonSlot& s) { return s.GetModelByType<PersonSlotCalendarModel>()->AnimateSolveIconEntrance(); },
         0.55f,
         [](PersonSlotCalendarModel& m) {
             // The icon starts at scale 3 with alpha 0, so by the middle it must have begun to
             // shrink and be clearly visible. The limits are loose and do not fix the exact ease.
             const float scale = m._solveIconRenderer->GetTransform().GetLocalScale().x;
             EXPECT_LT(scale, 3.f);
             EXPECT_GT(m._solveIconRenderer->GetColor().a, 0.3f);
         },
         [](PersonSlotCalendarModel& m) {
             EXPECT_NEAR(m._solveIconRenderer->GetTransform().GetLocalScale().x, 1, 1e-3f);
             EXPECT_FLOAT_EQ(m._solveIconRenderer->GetColor().a, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every animation gets its own slot, so the scale or alpha left by one cannot become the
        // starting point of the next.
        PersonSlot& slot = MakeSlot(c.name);
        PersonSlotCalendarModel& model = Festive(slot);
        tw::Tween t = c.start(slot);
        EXPECT_NEAR(t.Duration(), c.duration, 1e-4f);
        Step(1);
        if (c.halfway) {
            // One frame has already run, so it is taken off the half. For 0.4 seconds that is 1 +
            // 11 = 12 frames, or 0.2 seconds.
            Seconds(c.duration / 2 - 1.f / 60);
            c.halfway(model);
        }
        FramesUntilDone(t);
        c.end(model);
    }
}

TEST_F(CalendarSlotLookTest, TheBorderTurnsWhileSelectedAndTwitchesThreeTimesOnAWrongDrop) {
    PersonSlot& slot = MakeSlot("M1");
    PersonSlotCalendarModel& model = Festive(slot);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        // The turn is made by this call and not by a tween, so the test calls it once after every
        // frame. Thirty frames are half a second, and half of -60 degrees is -30.
        model.HandleSelectedUpdate();
    }
    EXPECT_NEAR(model._borderRenderer->GetTransform().GetLocalEulerAngles().z, -30, 0.01f) << "-60 degrees a second";

    tw::Tween wrong = slot.AnimateSlotWrong();
    std::vector<float> scales;
    // The limit of 60 samples ends the loop even if the tween never finishes; the expected 0.36
    // seconds need only about 22.
    while (wrong.IsActive() && scales.size() < 60) {
        Step();
        scales.push_back(BorderScale(model));
    }
    int peaks = 0;
    // A peak is higher than the sample before and not lower than the one after, so a flat top of
    // two equal samples counts once. Writing i + 1 < size also keeps an empty list from wrapping
    // the unsigned size.
    for (size_t i = 1; i + 1 < scales.size(); ++i) peaks += scales[i] > scales[i - 1] && scales[i] >= scales[i + 1];
    EXPECT_EQ(peaks, 3);
    // The wrong animation leaves the border enlarged at 1.12, so this second one is needed to
    // bring it back to 1.
    tw::Tween back = slot.AnimateSlotWrongReturn();
    EXPECT_NEAR(back.Duration(), 0.2f, 1e-4f);
    FramesUntilDone(back);
    EXPECT_FLOAT_EQ(BorderScale(model), 1);
}

TEST_F(CalendarSlotLookTest, TheSolveIconReplacesTheEnvelopeAndTheEntranceEndsInThePulse) {
    PersonSlot& slot = MakeSlot("M1");
    PersonSlotCalendarModel& model = Festive(slot);
    EXPECT_TRUE(model._currencyRenderer->IsEnabled());
    EXPECT_FALSE(model._solveIconRenderer->IsEnabled());
    slot.SetSolveIconEnabled(true);
    EXPECT_TRUE(model._solveIconRenderer->IsEnabled());
    EXPECT_FALSE(model._currencyRenderer->IsEnabled()) << "a solved slot shows no envelope";

    tw::Tween entrance = model.AnimateSolveIconEntrance();
    // Checked before any frame has run: the entrance must set its start values at once, or the
    // icon would show at full size for a moment. The pulse may begin only when the entrance is
    // over, since the entrance is still changing the scale.
    EXPECT_FLOAT_EQ(model._solveIconRenderer->GetTransform().GetLocalScale().x, 3);
    EXPECT_FLOAT_EQ(model._solveIconRenderer->GetColor().a, 0);
    EXPECT_FALSE(model.IsSolveIconPulsing());
    FramesUntilDone(entrance);
    EXPECT_TRUE(model.IsSolveIconPulsing());

    std::shared_ptr<GameItem> reward = slot.GetModelReward();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->EventCurrency(), 1);
    EXPECT_EQ(reward->HardCurrency(), 0);
}

TEST_F(CalendarSlotLookTest, EventVisualsTakeTheGlyphOfTheEventsKey) {
    // The event art is added to the engine's assets before the model is asked to show any of it.
    EventArt::AddTo(GetEngine().GetAssets());
    PersonSlot& slot = MakeSlot("M1");
    PersonSlotCalendarModel& model = Festive(slot);
    ASSERT_FALSE(model.eventVisuals.empty());
    model.SetEventVisuals("dragon");
    Step(3);
    // The expected glyph comes from the same EventArt lookup by key, so the check still holds if
    // the art for that key changes.
    EXPECT_EQ(model._decorRenderer->GetSprite(), engine::Sprite::Emoji(EventArt::For("dragon").glyph));
}

}  // namespace
