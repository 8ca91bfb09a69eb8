#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "features/events/EventPersonalData.h"
#include "features/seasonal/EventItem.h"
#include "features/seasonal/Easter24EventWindow.h"
#include "features/seasonal/EventManager.h"
#include "features/seasonal/TownCollectMenuButton.h"
#include "features/town/TownManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "sdk/store/PurchaseStore.h"
#include "features/town/TownBuildButton.h"
#include "features/town/TownManagerService.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "menu/HomeManager.h"
#include "features/seasonal/EggHuntPlay.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;
using engine::Json;

namespace {

constexpr uint64_t kSeed = 20270326;
// Noon UTC on the second day of the hunt's 2027 occurrence.
constexpr int64_t kInsideHunt = 1805932800 + 36 * 3600;

using eggtest::PlacedEgg;
using eggtest::SavedProgress;

// A player on the old generation past the first level (at `level`), who starts on the home screen rather
// than in that level, with the game clock inside the shipped hunt.
struct HuntFolder {
    struct Paths {
        testsupport::TempDir dir;
        std::filesystem::path data = dir.Path() / "data";
        std::filesystem::path config = dir.Path() / "old_config.json";
    } paths;
    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(kInsideHunt)};
    explicit HuntFolder(int level = 2) {
        menutest::WriteOldGenerationConfig(paths.config);
        eggtest::WritePlayerAt(paths.data, level);
    }
    ~HuntFolder() { engine::Clock::SetGame(nullptr); }
};

// The menu ready, and its hunt with the pool of ten eggs.
EventManager* MenuHunt(menutest::OldRoadRun& run) {
    EXPECT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
    EXPECT_TRUE(testsupport::CloseArrivalOffers(run, 90));
    EventManager* hunt = run.Find<EventManager>();
    EXPECT_NE(hunt, nullptr);
    if (hunt) {
        EXPECT_TRUE(run.StepUntil([&] { return hunt->eventItems.size() == 10; }, 60 * 5)) << "the pool of ten eggs";
    }
    return hunt;
}

// The same, drawn off screen.
EventManager* OpenMenu(menutest::OldRoadRun& run) {
    run.GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({540, 960}));
    return MenuHunt(run);
}

int Coins() { return GameManager::Current()->CurrencyManager()->HardCurrency(); }

// A player on the old generation, just past the first level, while the shipped hunt runs: the hunt started (its invitation's action),
// the first egg placed in the first town, the town opened from the home tab's button and the egg tapped; the
// progress is saved and a second boot reads it back.
TEST(EggHuntRoadTest, APlayerStartsTheHuntOpensTheTownAndTapsTheFirstEgg) {
    HuntFolder folder;
    const auto& [dir, data, config] = folder.paths;
    engine::ManualClock& clock = folder.clock;
    {
        menutest::OldRoadRun run(data, config, "540x960", kSeed, &clock);
        EventManager* hunt = nullptr;
        ASSERT_NO_FATAL_FAILURE(hunt = OpenMenu(run));
        ASSERT_TRUE(hunt && hunt->eventItems.size() == 10);
        hunt->OnEasterInfoActionClicked(Easter24InfoPopup::WindowState::Unlock);
        ASSERT_TRUE(run.StepUntil([&] { return PlacedEgg() != nullptr; }, 60 * 5)) << "the first egg lies in a town";
        // The start opens the ladder over the home tab; closed as the player would.
        Easter24EventWindow* window = hunt->easterEventWindow.Get();
        ASSERT_TRUE(window);
        run.Step(60);
        ASSERT_TRUE(run.TapWhenShown(window->closePopupButton));
        ASSERT_TRUE(run.StepUntil([&] { return !window->GetSceneObject().IsActiveSelf(); }, 60 * 2));
        EXPECT_EQ(PlacedEgg()->TownIndex, 0);

        HomeManager* home = run.Find<HomeManager>();
        ASSERT_TRUE(home && home->_townBuildButton && home->_townBuildButton->_button);
        ASSERT_TRUE(run.TapWhenShown(home->_townBuildButton->_button));
        ASSERT_TRUE(run.StepUntil([&] { return home->IsOnTown(); }, 60 * 5));
        // A second egg for the same town, straight from the hunt.
        hunt->SpawnEventItem(0).Forget();
        ASSERT_TRUE(run.StepUntil([&] { return !hunt->IsSpawning(); }, 60 * 2));
        run.Step(60);
        EXPECT_EQ(hunt->CurrentCountInTown(0), 2);
        testsupport::ExpectShot(run.GetEngine(), dir, "egg_hunt_town_two_eggs.png");

        EventItem& egg = *hunt->eventItems[static_cast<size_t>(PlacedEgg()->PoolIndex)];
        ASSERT_TRUE(egg.eggObj->IsActiveInHierarchy()) << "the egg shows";
        run.Tap(run.ScreenOf(*egg.GetSceneObject().GetRectTransform()));
        ASSERT_TRUE(run.StepUntil([&] { return SavedProgress(data)["EventProgress"] == 1; }, 60 * 3)) << "the tap collected it";
        EXPECT_TRUE(egg.claimParticles->IsActiveInHierarchy()) << "its burst plays";
        testsupport::ExpectShot(run.GetEngine(), dir, "egg_hunt_claim_burst.png");
        run.Step(60);
        EXPECT_EQ(egg.GetTransform().GetParent(), hunt->_eventItemPoolParent.Get()) << "the egg went back to the pool";
        EXPECT_EQ(hunt->CurrentCountInTown(0), 1);
        run.Quit();
    }
    menutest::OldRoadRun again(data, config, "540x960", kSeed, &clock);
    ASSERT_TRUE(again.StepUntil([&] { return again.MenuReady(); }, 60 * 30));
    EventStateData* state = nullptr;
    TownCollectEventProgressData* progress = nullptr;
    ASSERT_TRUE(EventManager::TryGetHunt(state, progress));
    EXPECT_EQ(progress->EventProgress, 1);
    EXPECT_TRUE(state->EventStarted);
    EXPECT_TRUE(again.StepUntil([] { return TownManagerService::ItemPoolStates().size() == 10u; }, 60 * 5)) << "a new run builds a new pool";
    EXPECT_EQ(PlacedEgg(), nullptr) << "the eggs of the last run are gone";
}

// A player new to the hunt, on the old generation while the shipped hunt runs: a level won from the home
// tab; the egg button, its invitation and "LET'S GO!", the ladder; an egg tapped in
// the first town flies "+1" onto the button back home; the day's other eggs make the first step claimable,
// the free reward is claimed into the wallet, the premium bought through the store and its first reward
// claimed; each pays once, and a second boot keeps all of it.
TEST(EggHuntRoadTest, ANewPlayerGoesFromTheEggButtonToAPaidPremiumClaimThatARestartKeeps) {
    HuntFolder folder;
    const auto& [dir, data, config] = folder.paths;
    engine::ManualClock& clock = folder.clock;
    int coinsAfterClaims = 0;
    {
        menutest::OldRoadRun run(data, config, "540x960", kSeed, &clock);
        EventManager* hunt = nullptr;
        ASSERT_NO_FATAL_FAILURE(hunt = OpenMenu(run));
        ASSERT_NO_FATAL_FAILURE(eggtest::WinALevelFromHome(run));
        EXPECT_EQ(GameManager::Current()->ProgressManager()->GetCompleteLevelCount(), 2) << "the level counts";
        ASSERT_NO_FATAL_FAILURE(hunt = MenuHunt(run));
        ASSERT_TRUE(hunt && hunt->eventItems.size() == 10);
        TownCollectMenuButton* button = nullptr;
        ASSERT_TRUE(run.StepUntil([&] { return (button = run.Find<TownCollectMenuButton>(false)) != nullptr; }, 60 * 10)) << "the home tab's egg button";
        EXPECT_EQ(button->timerText->GetText(), "12d 12h") << "fourteen days from the start, a day and a half in";
        // The loading screen fades out over the menu first.
        run.Step(180);
        testsupport::ExpectShot(run.GetEngine(), dir, "egg_road_01_home_button.png");

        Easter24InfoPopup* popup = hunt->easterInfoPopup.Get();
        Easter24EventWindow* window = hunt->easterEventWindow.Get();
        ASSERT_TRUE(popup && window);
        ASSERT_TRUE(run.TapWhenShown(button->button));
        ASSERT_TRUE(run.StepUntil([&] { return popup->GetSceneObject().IsActiveSelf(); }, 60 * 2));
        EXPECT_EQ(popup->CurrentState(), Easter24InfoPopup::WindowState::Unlock);
        EXPECT_EQ(popup->buttonText->GetText(), "LET'S GO!");
        run.Step(30);
        testsupport::ExpectShot(run.GetEngine(), dir, "egg_road_02_unlock.png");
        ASSERT_TRUE(run.TapWhenShown(popup->mainActionButton));
        ASSERT_TRUE(run.StepUntil([&] { return window->GetSceneObject().IsActiveSelf() && !popup->GetSceneObject().IsActiveSelf(); }, 60 * 2));
        run.Step(30);
        testsupport::ExpectShot(run.GetEngine(), dir, "egg_road_03_window.png");
        ASSERT_TRUE(run.TapWhenShown(window->closePopupButton));
        ASSERT_TRUE(run.StepUntil([&] { return !window->GetSceneObject().IsActiveSelf(); }, 60 * 2));

        ASSERT_TRUE(run.StepUntil([&] { return PlacedEgg() != nullptr; }, 60 * 5)) << "the start placed the first egg";
        HomeManager* home = run.Find<HomeManager>();
        TownManager* town = run.Find<TownManager>();
        ASSERT_TRUE(home && town && home->_townBuildButton && home->_townBuildButton->_button);
        ASSERT_TRUE(run.TapWhenShown(home->_townBuildButton->_button));
        ASSERT_TRUE(run.StepUntil([&] { return home->IsOnTown(); }, 60 * 5));
        run.Step(60);
        EventItem& egg = *hunt->eventItems[static_cast<size_t>(PlacedEgg()->PoolIndex)];
        run.Tap(run.ScreenOf(*egg.GetSceneObject().GetRectTransform()));
        ASSERT_TRUE(run.StepUntil([&] { return SavedProgress(data)["EventProgress"] == 1; }, 60 * 3));
        run.Step(60);
        ASSERT_TRUE(run.TapWhenShown(town->_closeButton));
        ASSERT_TRUE(run.StepUntil([&] { return button->IsAnimating(); }, 60 * 5)) << "back home the egg flies in";
        EXPECT_EQ(button->addEggCount->GetText(), "+1");
        run.Step(40);
        testsupport::ExpectShot(run.GetEngine(), dir, "egg_road_04_plus_one.png");
        ASSERT_TRUE(run.StepUntil([&] { return !button->IsAnimating(); }, 60 * 3));

        // The rest of the day's five, one every few hours as the town's tap collects them.
        for (int i = 0; i < 4; ++i) {
            clock.Advance(engine::TimeSpan::FromHours(2));
            hunt->CollectEggData();
        }
        EXPECT_EQ(SavedProgress(data)["EventProgress"], 5);
        EXPECT_TRUE(button->notificationBadge->IsActiveSelf()) << "a reward waits";
        ASSERT_TRUE(run.TapWhenShown(button->button));
        ASSERT_TRUE(run.StepUntil([&] { return window->GetSceneObject().IsActiveSelf(); }, 60 * 2)) << "started: the ladder";
        Easter24EventEntry& first = *window->eventEntries[0];
        ASSERT_EQ(first.freeReward->State(), Easter24RewardView::RewardState::Claimable);
        EXPECT_TRUE(first.premiumReward->premiumLock->IsActiveSelf());
        run.Step(30);
        const int coinsBefore = Coins();
        ASSERT_TRUE(run.TapWhenShown(first.freeReward->claimBtn));
        ASSERT_TRUE(run.StepUntil([&] { return SavedProgress(data)["claimedRewards"]["Regular"] == Json::array({0}); }, 60 * 2))
            << SavedProgress(data).dump();
        EXPECT_EQ(Coins(), coinsBefore + 50) << "the first step's free 50 coins";
        EXPECT_FALSE(hunt->OnClaimReward(EventRewardType::Regular, 0)) << "a step pays once";

        ASSERT_TRUE(run.TapWhenShown(window->purchasePremiumButton));
        // The store's sheet over the game, bought with its Buy button.
        auto& store = sdk::store::PurchaseStore::Current();
        ASSERT_TRUE(run.StepUntil([&] { return store.Dialog() != nullptr; }, 60 * 5));
        engine::SceneObject* buy = engine::ui::FindInView(*store.Dialog(), "Buy");
        ASSERT_NE(buy, nullptr);
        testsupport::ExpectShot(run.GetEngine(), dir, "egg_road_05_store_sheet.png");
        ASSERT_TRUE(run.TapWhenShown(engine::Ref<engine::ui::Button>(buy->GetComponent<engine::ui::Button>())));
        ASSERT_TRUE(run.StepUntil([&] { return SavedProgress(data)["PremiumPurchased"] == true; }, 60 * 10));
        EXPECT_EQ(Coins(), coinsBefore + 50) << "the premium itself pays no coins";
        ASSERT_TRUE(run.StepUntil([&] { return first.premiumReward->State() == Easter24RewardView::RewardState::Claimable; }, 60 * 2));
        run.Step(60);
        testsupport::ExpectShot(run.GetEngine(), dir, "egg_road_06_premium_claimable.png");
        ASSERT_TRUE(run.TapWhenShown(first.premiumReward->claimBtn));
        ASSERT_TRUE(run.StepUntil([&] { return SavedProgress(data)["claimedRewards"]["Premium"] == Json::array({0}); }, 60 * 2));
        EXPECT_EQ(Coins(), coinsBefore + 50 + 150) << "the first step's premium 150 coins";
        EXPECT_FALSE(hunt->OnClaimReward(EventRewardType::Premium, 0));
        EXPECT_EQ(Coins(), coinsBefore + 200);
        coinsAfterClaims = Coins();
        run.Step(30);
        testsupport::ExpectShot(run.GetEngine(), dir, "egg_road_07_both_claimed.png");
        run.Quit();
    }
    menutest::OldRoadRun again(data, config, "540x960", kSeed, &clock);
    ASSERT_TRUE(again.StepUntil([&] { return again.MenuReady(); }, 60 * 30));
    EventStateData* state = nullptr;
    TownCollectEventProgressData* progress = nullptr;
    ASSERT_TRUE(EventManager::TryGetHunt(state, progress));
    EXPECT_EQ(progress->EventProgress, 5);
    EXPECT_TRUE(progress->PremiumPurchased);
    EXPECT_TRUE(progress->IsClaimed(EventRewardType::Regular, 0));
    EXPECT_TRUE(progress->IsClaimed(EventRewardType::Premium, 0));
    EXPECT_EQ(Coins(), coinsAfterClaims) << "the wallet kept the claims";
    TownCollectMenuButton* button = nullptr;
    ASSERT_TRUE(again.StepUntil([&] { return (button = again.Find<TownCollectMenuButton>(false)) != nullptr; }, 60 * 10));
    EXPECT_FALSE(button->notificationBadge->IsActiveSelf()) << "nothing left to claim";
}

}  // namespace
