/*
 * Tests the candy-cane look on a single slot, without a level or a menu. Each test makes a slot,
 * switches it to the look through Candy, and then reads the renderers directly after a call or
 * after stepping an animation to its end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "features/seasonal/PersonSlotXmas23Model.h"
#include "game/GameItem.h"
#include "level/BoardFixture.h"

using namespace kinloom;

namespace {

class CandyCaneSlotTest : public leveltest::BoardFixture {
protected:
    PersonSlotXmas23Model& Candy(PersonSlot& slot) {
        slot.SetModelActive("xmas23");
        return *slot.GetModelByType<PersonSlotXmas23Model>();
    }
    // The order is background, border, currency, decor. The solve icon is left out, so the fade
    // checks say nothing about it.
    static std::vector<float> Alphas(PersonSlotXmas23Model& m) {
        return {m._backgroundRenderer->GetColor().a, m._borderRenderer->GetColor().a, m._currencyRenderer->GetColor().a,
                m._decorRenderer->GetColor().a};
    }
};

TEST_F(CandyCaneSlotTest, TheSolveIconTakesTheCandyCanesPlaceAndTheSlotPaysOneCane) {
    PersonSlot& slot = MakeSlot("M1");
    PersonSlotXmas23Model& model = Candy(slot);
    EXPECT_EQ(slot.ActiveModel().Get(), &model);
    EXPECT_TRUE(model._currencyRenderer->IsEnabled());
    EXPECT_FALSE(model._solveIconRenderer->IsEnabled());
    slot.SetSolveIconEnabled(true);
    EXPECT_TRUE(model._solveIconRenderer->IsEnabled());
    EXPECT_FALSE(model._currencyRenderer->IsEnabled());
    slot.SetSolveIconEnabled(false);
    EXPECT_TRUE(model._currencyRenderer->IsEnabled());

    auto reward = slot.GetModelReward();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->EventCurrency(), 1);
    EXPECT_EQ(reward->HardCurrency(), 0);
}

TEST_F(CandyCaneSlotTest, AWrongDropTwitchesTheBorderThreeTimes) {
    PersonSlot& slot = MakeSlot("M1");
    PersonSlotXmas23Model& model = Candy(slot);
    engine::Transform& border = model._borderRenderer->GetTransform();
    auto wrong = slot.AnimateSlotWrong();
    // Three twitches of 0.12 s make 0.36 s.
    EXPECT_NEAR(wrong.Duration(), 3 * 0.12f, 1e-4f);
    // Samples each frame: the border rises to 1.25 in the first half of a twitch and falls to 1.12 in the second.
    std::vector<float> scales;
    // The cap of 60 samples ends the loop even if the animation never does.
    while (wrong.IsActive() && scales.size() < 60) {
        Step();
        scales.push_back(border.GetLocalScale().x);
    }
    int peaks = 0;
    // A peak is higher than the sample before it and not lower than the one after, so a flat top
    // counts once: in 1.20, 1.25, 1.25, 1.18 only the first 1.25 qualifies. Writing i + 1 < size,
    // not i < size - 1, keeps an empty list from wrapping around.
    for (size_t i = 1; i + 1 < scales.size(); ++i) peaks += scales[i] > scales[i - 1] && scales[i] >= scales[i + 1];
    EXPECT_EQ(peaks, 3);
    // The tolerance is wide because a frame need not fall exactly on the top of a twitch; the
    // resting scale below is checked tightly.
    EXPECT_NEAR(*std::max_element(scales.begin(), scales.end()), 1.25f, 0.02f);
    EXPECT_NEAR(scales.back(), 1.12f, 1e-4f);
}

TEST_F(CandyCaneSlotTest, TheLookFadesAllItsPartsTogether) {
    PersonSlot& slot = MakeSlot("M1");
    PersonSlotXmas23Model& model = Candy(slot);
    FramesUntilDone(model.AnimateStateActiveDisabled(0.2f));
    // Compared exactly, so a finished fade must land on its end value and not just near it.
    EXPECT_EQ(Alphas(model), (std::vector<float>{0, 0, 0, 0}));
    FramesUntilDone(model.AnimateStateActiveEnabled(0.2f));
    EXPECT_EQ(Alphas(model), (std::vector<float>{1, 1, 1, 1}));

    auto correct = slot.AnimateSlotCorrect();
    EXPECT_NEAR(correct.Duration(), 0.4f, 1e-4f);
    FramesUntilDone(correct);
    EXPECT_EQ(Alphas(model), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_NEAR(model._borderRenderer->GetTransform().GetLocalScale().x, 1.8f, 1e-4f);
    // The border has faded out by now, so both colours are given alpha 1 and only their red, green
    // and blue are compared.
    EXPECT_EQ(model._borderRenderer->GetColor().WithAlpha(1), model._correctBorderColor.WithAlpha(1));
}

}  // namespace
