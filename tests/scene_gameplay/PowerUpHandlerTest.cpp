/*
 * Exercises PowerUpHandler against the real currency, progress and power-up services. The fixture
 * builds a gameplay scope, a bare UI root, a dragger and a game state with a running timer, hands
 * them to the handler and initializes it. A test sets the stock and the state, calls
 * OnTryActivatePowerUp as a tap would, and reads the outcome from the wallet, the timer, the armed
 * power-up or the purchase window. Solve and Eraser are first armed and charged only when used,
 * while Freeze starts and is charged at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../app/TestScenes.h"
#include "app/CurrencyService.h"
#include "app/GameDataHolder.h"
#include "app/PowerUpService.h"
#include "app/ProgressService.h"
#include "app/signals/LevelCompletedSignal.h"
#include "app/signals/SubLevelCompletedSignal.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "game/EconomyDataService.h"
#include "gameplay/BoosterService.h"
#include "level/board/Person.h"
#include "level/drag/PersonDragger.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/BoosterPurchaseWindow.h"
#include "scene_gameplay/PowerUpHandler.h"
#include "support/GameEngineFixture.h"

namespace {

using namespace kinloom;
using engine::LogCapture;

// The handler over the run's real services, a gameplay registry of its own and a running level with a timer;
// no level view and no play loop, so what it decides is seen in the stock, the timer and its armed power-up.
class PowerUpHandlerTest : public testsupport::GameEngineFixture {
protected:
    PowerUpHandlerTest() {
        global = apptest::LoadTestBootAlone(GetEngine().GetRegistry());
        // The economy settings arrive only after some steps, and the tests read prices and caps
        // from them. EXPECT is used because a gtest ASSERT returns from its function and does not
        // compile in a constructor.
        EXPECT_TRUE(StepUntil([] { return EconomyDataService::GetHintSettings() != nullptr; }));
        // The global scope is the parent, so the gameplay scope stands below the run's services as
        // a scene's scope does.
        scope = std::make_unique<engine::di::LifetimeScope>("Gameplay", global);
        auto& root = engine::SceneObject::CreateUI("Root");
        root.AddComponent<engine::Canvas>();
        uiRoot = &root.AddComponent<UIRoot>();
        uiRoot->parent = &root;
        uiRoot->context = RootContext::Game;
        uiRoot->Construct(scope.get());
        dragger = &engine::SceneObject::Create("Dragger").AddComponent<PersonDragger>();

        state = std::make_shared<GameState>();
        state->LevelState = GameplayState::Playing;
        state->Timer.emplace(60, 30, std::nullopt);
        // A paused timer keeps Freeze from starting, so the timer has to run before the tests
        // begin.
        state->Timer->SetPause(false);
        // The holder and the fixture share one state object, so a test that changes the state
        // directly changes what the handler sees.
        Holder().State = state;

        // The dependencies are plain pointers that the handler does not own, so what they point to
        // has to outlive it.
        PowerUpHandler::Deps deps;
        deps.holder = &Holder();
        deps.currencyService = &Wallet();
        deps.uiRoot = uiRoot;
        deps.progressService = &global->Resolve<ProgressService>();
        deps.powerUpService = &global->Resolve<PowerUpService>();
        deps.personDragger = dragger;
        deps.bus = &engine::MessageBus::Current();
        handler = std::make_unique<PowerUpHandler>(deps, scope->GetLifetime());
        scope->RegisterInstance(*handler);
        handler->Initialize();
    }

    GameDataHolder& Holder() { return global->Resolve<GameDataHolder>(); }
    CurrencyService& Wallet() { return global->Resolve<CurrencyService>(); }
    PowerUpService& PowerUps() { return global->Resolve<PowerUpService>(); }
    // Null stands for both a missing handle and a closed window, so the tests use the result as
    // their check that the window is open.
    BoosterPurchaseWindow* Purchase() {
        auto* handle = uiRoot->BoosterPurchase();
        return handle && handle->IsOpen() ? handle->Get() : nullptr;
    }

    // The scene's scope ends before the engine, as an unloading scene's does.
    void TearDown() override {
        // The handler goes before the scope because it was built with the scope's lifetime and is
        // registered there by reference.
        if (handler) handler->Dispose();
        handler.reset();
        scope.reset();
        GameEngineFixture::TearDown();
    }

    // The raw pointers below are borrowed: the global scope comes from the test boot, and the UI
    // root and the dragger belong to their scene objects. Only the unique and shared pointers own
    // anything.
    engine::di::LifetimeScope* global = nullptr;
    std::unique_ptr<engine::di::LifetimeScope> scope;
    UIRoot* uiRoot = nullptr;
    PersonDragger* dragger = nullptr;
    std::shared_ptr<GameState> state;
    std::unique_ptr<PowerUpHandler> handler;
};

TEST_F(PowerUpHandlerTest, WithNoneOwnedATapOpensThePurchaseWindowAndEveryCloseResumesTheTimer) {
    Wallet().SetSolveCurrency(0, false);
    handler->OnTryActivatePowerUp(PowerupType::Solve);
    // The window may take a few steps to open after the tap, so the test waits up to 10 steps
    // before it looks inside.
    ASSERT_TRUE(StepUntil([&] { return Purchase() != nullptr; }, 10));
    EXPECT_FALSE(handler->ActivePowerup());
    // The level's time must not run while the player decides in the purchase window, and closing
    // it has to start the timer again.
    EXPECT_TRUE(state->Timer->Paused);
    EXPECT_EQ(Purchase()->currentBooster, GameItemType::Hint);
    Purchase()->closeBtn->Press();
    EXPECT_FALSE(state->Timer->Paused);
}

// A balance equal to the price buys the amount and uses one at once.
TEST_F(PowerUpHandlerTest, AnExactBalanceBuysTheAmountAndUsesOne) {
    for (PowerupType type : {PowerupType::Solve, PowerupType::Eraser, PowerupType::Freeze}) {
        const auto settings = EconomyDataService::GetBoosterSettings(type);
        ASSERT_TRUE(settings);
        Wallet().SetPowerupCurrency(type, 0, false);
        Wallet().SetHardCurrency(settings->Cost, false);
        // A new timer for each type keeps leftover freeze time or a pause from one turn out of the
        // next.
        state->Timer.emplace(60, 30, std::nullopt);
        state->Timer->SetPause(false);
        handler->OnTryActivatePowerUp(type);
        ASSERT_TRUE(StepUntil([&] { return Purchase() != nullptr; }, 10)) << ToString(type);
        Purchase()->purchaseButton->Press();
        // One step lets the purchase and the closing of the window settle before the balances are
        // read.
        Step();
        EXPECT_EQ(Wallet().HardCurrency(), 0) << ToString(type);
        EXPECT_EQ(Purchase(), nullptr);
        EXPECT_FALSE(state->Timer->Paused) << "the hide resumed the timer";
        // The stock shows the difference: if 3 are bought, Freeze leaves 2 because one is used at
        // once, while Solve and Eraser leave 3 with one armed.
        if (type == PowerupType::Freeze) {
            EXPECT_EQ(Wallet().FreezeCurrency(), settings->Amount - 1);
            EXPECT_GT(state->Timer->FreezeTimeLeft, 0.f);
            EXPECT_FALSE(handler->ActivePowerup());
        } else {
            EXPECT_EQ(Wallet().GetPowerupCurrency(type), settings->Amount) << "charged when used, not when armed";
            EXPECT_EQ(handler->ActivePowerup(), type);
        }
        // Disarms what this turn armed, so the next type's tap starts with nothing active.
        handler->SetActivePowerup(std::nullopt);
    }
}

TEST_F(PowerUpHandlerTest, AShortBalanceOpensTheShopAndKeepsTheWindow) {
    Wallet().SetEraserCurrency(0, false);
    // A single coin is meant to fall short of the price. The press must then neither take the coin
    // nor add an Eraser, and the window stays for a player who returns from the shop.
    Wallet().SetHardCurrency(1, false);
    handler->OnTryActivatePowerUp(PowerupType::Eraser);
    ASSERT_TRUE(StepUntil([&] { return Purchase() != nullptr; }, 10));
    LogCapture log;
    Purchase()->purchaseButton->Press();
    EXPECT_EQ(Wallet().HardCurrency(), 1);
    EXPECT_EQ(Wallet().EraserCurrency(), 0);
    EXPECT_NE(Purchase(), nullptr);
}

TEST_F(PowerUpHandlerTest, FreezeChargesNothingWhenItCannotStart) {
    struct Case {
        const char* name;
        bool timer, paused;
        float freezeLeft;
    };
    // Each case blocks Freeze in one way only. The stock of 2 rules out an empty stock as the
    // cause, so an unchanged count shows that the tap was refused before the charge.
    for (const Case& c : {Case{"a freeze runs", true, false, 3}, Case{"the timer is paused", true, true, 0},
                          Case{"no timer", false, false, 0}}) {
        Wallet().SetFreezeCurrency(2, false);
        // Dropping the timer first means that a case without one really has none, and that the
        // others do not inherit the previous case's freeze time.
        state->Timer.reset();
        if (c.timer) {
            state->Timer.emplace(60, 30, std::nullopt);
            state->Timer->SetPause(c.paused);
            state->Timer->FreezeTimeLeft = c.freezeLeft;
        }
        handler->OnTryActivatePowerUp(PowerupType::Freeze);
        Step();
        EXPECT_EQ(Wallet().FreezeCurrency(), 2) << c.name;
    }
}

TEST_F(PowerUpHandlerTest, ADragBothLevelSignalsAndTheOtherPowerUpEndTheArmedOne) {
    Wallet().SetSolveCurrency(3, false);
    Wallet().SetEraserCurrency(3, false);
    // The drag callback takes a Person, so one is made although no board exists.
    auto& person = engine::SceneObject::Create("Person").AddComponent<Person>();
    // Each entry pairs a name for failure messages with an action that must end an armed Solve.
    // The lambdas refer to the fixture and the person, so they are called only within this test.
    const std::vector<std::pair<const char*, std::function<void()>>> enders{
        {"drag", [&] { dragger->StartDragPersonCallback.Invoke(person); }},
        {"sublevel", [] { engine::MessageBus::Current().Publish(SubLevelCompletedSignal{}); }},
        {"level", [] { engine::MessageBus::Current().Publish(LevelCompletedSignal{}); }},
        {"eraser", [&] { handler->OnTryActivatePowerUp(PowerupType::Eraser); }},
    };
    for (const auto& [name, end] : enders) {
        handler->OnTryActivatePowerUp(PowerupType::Solve);
        ASSERT_EQ(handler->ActivePowerup(), PowerupType::Solve) << name;
        end();
        // The check is for "not Solve" and not for "nothing armed", because tapping the Eraser
        // puts the Eraser in Solve's place.
        EXPECT_NE(handler->ActivePowerup(), PowerupType::Solve) << name;
        handler->SetActivePowerup(std::nullopt);
    }
    // Solve was armed four times, once for each ender, and the stock is still the 3 it started
    // with.
    EXPECT_EQ(Wallet().SolveCurrency(), 3) << "arming charges nothing";
}

// Power-ups wait while the level is not in play or a sublevel changes.
TEST_F(PowerUpHandlerTest, NothingArmsOutsidePlayOrWhileASublevelChanges) {
    // With three in stock, an empty stock cannot be the reason why nothing arms.
    Wallet().SetSolveCurrency(3, false);
    for (GameplayState s : {GameplayState::None, GameplayState::Started, GameplayState::Finished}) {
        state->LevelState = s;
        handler->OnTryActivatePowerUp(PowerupType::Solve);
        EXPECT_FALSE(handler->ActivePowerup()) << static_cast<int>(s);
    }
    // The level is put back in play before the flag is cleared, so the flag alone is what blocks
    // the next tap.
    state->LevelState = GameplayState::Playing;
    PowerUps().CanUsePowerUps = false;
    handler->OnTryActivatePowerUp(PowerupType::Solve);
    EXPECT_FALSE(handler->ActivePowerup());
    PowerUps().CanUsePowerUps = true;
    // The same tap now succeeds, which shows that the refusals came from the state and the flag
    // and not from the set-up.
    handler->OnTryActivatePowerUp(PowerupType::Solve);
    EXPECT_EQ(handler->ActivePowerup(), PowerupType::Solve);
}

TEST_F(PowerUpHandlerTest, AdvertisementPlacementsByPowerUpAndMode) {
    struct Case {
        PowerupType type;
        GameplayMode mode;
        const char* placement;
    };
    // The placement joins the power-up's name, "tip" for Solve, with an ending for the mode:
    // Default adds nothing, StoryClassic adds "_story" and StoryGraph adds "_story_graph".
    for (const Case& c : {Case{PowerupType::Solve, GameplayMode::Default, "get_tip"},
                          Case{PowerupType::Eraser, GameplayMode::StoryGraph, "get_eraser_story_graph"},
                          Case{PowerupType::Freeze, GameplayMode::DailyChallenge, "get_freeze_daily_challenge"},
                          Case{PowerupType::Solve, GameplayMode::StoryClassic, "get_tip_story"}}) {
        state->Mode = c.mode;
        EXPECT_EQ(handler->GetPowerupAdPlacement(c.type), c.placement);
    }
    // Solve has no placement in Challenge mode, and None has none even in Default. Both must give
    // an empty string and a log message.
    for (auto [type, mode] : {std::pair{PowerupType::Solve, GameplayMode::Challenge}, std::pair{PowerupType::None, GameplayMode::Default}}) {
        state->Mode = mode;
        // The capture is made anew in each turn, so the message from the first pair cannot satisfy
        // the check for the second.
        LogCapture log;
        EXPECT_EQ(handler->GetPowerupAdPlacement(type), "");
        EXPECT_TRUE(log.Contains("Powerup ad placement undefined!"));
    }
}

// Every level start, a retry's included, gives the boosters' advertisements back.
TEST_F(PowerUpHandlerTest, TheAdvertisementCapsComeBackAtEveryLevelStart) {
    const int cap = EconomyDataService::GetHintSettings()->RVCap;
    ASSERT_GT(cap, 0);
    // One watched advertisement takes the count below the cap, from 3 to 2 for a cap of 3. Without
    // this the final check would pass even if nothing were restored.
    BoosterService::DecreaseAdWatch(GameItemType::Hint);
    EXPECT_EQ(BoosterService::GetRVsLeft(GameItemType::Hint), cap - 1);
    // Disposing and initializing the same handler stands in for a new level start. The count is
    // kept by BoosterService and not by this object, so it has to be restored explicitly.
    handler->Dispose();
    handler->Initialize();
    EXPECT_EQ(BoosterService::GetRVsLeft(GameItemType::Hint), cap);
}

}  // namespace
