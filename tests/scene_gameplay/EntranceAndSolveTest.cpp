#include <gtest/gtest.h>

#include "RegularLoopFixture.h"
#include "app/CurrencyService.h"
#include "game/PowerupType.h"
#include "engine/Log.h"
#include "scene_gameplay/PowerUpHandler.h"

using namespace kinloom;

namespace {

using looptest::RegularLoopTest;

// The engine ends while level 1's entrance is still playing (its camera and card tweens are killed with their
// objects): the start of the level must not go on with the scene's components once they are freed.
TEST_F(RegularLoopTest, EndingTheEngineDuringLevelOnesEntranceTouchesNothingFreed) {
    for (int framesIn : {0, 1, 12}) {
        Restart();
        ASSERT_TRUE(GetEngine().GetScenes().LoadScene(app::kBootScene));
        ASSERT_TRUE(StepUntil([&] { return Loader().GameScene() && State() && State()->LevelState == GameplayState::Initialized && !Loading().AnyActive(); }, 900))
            << framesIn;
        Step(framesIn);
        ASSERT_EQ(State()->LevelState, GameplayState::Initialized) << "still in the entrance " << framesIn;
        headless_.End();
    }
}

// A Solve on a slot none of whose persons is in the tray charges nothing and stays armed (the fault is logged); on a
// slot whose person is there it charges one and fills the slot with that card.
TEST_F(RegularLoopTest, ASolveIsChargedOnlyWhenTheTrayHoldsThePersonTheSlotTakes) {
    Launch(1);
    auto& wallet = Global().Resolve<CurrencyService>();
    auto& powerUps = Scope()->Resolve<PowerUpHandler>();
    wallet.SetSolveCurrency(2, false);
    powerUps.OnTryActivatePowerUp(PowerupType::Solve);
    ASSERT_EQ(powerUps.ActivePowerup(), PowerupType::Solve);
    // Every card the first slot takes leaves the tray (as if placed elsewhere); another slot keeps one.
    PersonSlot* emptyHanded = SlotOf(Tray().DrawerPersons().front()->ID());
    ASSERT_NE(emptyHanded, nullptr);
    for (const auto& p : emptyHanded->PossiblePersons())
        if (p) Tray().RemovePerson(*p);
    PersonSlot* target = nullptr;
    for (const auto& card : Tray().DrawerPersons())
        if (PersonSlot* s = SlotOf(card->ID()); s && s != emptyHanded && Tray().GetPerson(s->PossiblePersons())) target = s;
    ASSERT_NE(target, nullptr) << "the level keeps a card for a second slot";
    Step();

    engine::LogCapture log;
    Do(&engine::InputScript::Press, emptyHanded->GetTransform().GetPosition());
    Do(&engine::InputScript::Release, emptyHanded->GetTransform().GetPosition());
    Step(5);
    EXPECT_EQ(wallet.SolveCurrency(), 2);
    EXPECT_EQ(powerUps.ActivePowerup(), PowerupType::Solve);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Solve found no tray person"), 1);

    Do(&engine::InputScript::Press, target->GetTransform().GetPosition());
    Do(&engine::InputScript::Release, target->GetTransform().GetPosition());
    Step(60);
    EXPECT_EQ(wallet.SolveCurrency(), 1);
    EXPECT_FALSE(powerUps.ActivePowerup());
    int onTarget = 0;
    for (const auto& card : Lvl().Persons()) onTarget += card && card->Slot() == target;
    EXPECT_EQ(onTarget, 1) << "the slot got its card";
}

}  // namespace
