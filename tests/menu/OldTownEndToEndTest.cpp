#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenPoints.h"
#include "features/town/Building.h"
#include "features/town/BuildingChoiceItem.h"
#include "features/town/BuildingDescView.h"
#include "features/town/BuildingModel.h"
#include "features/town/CostTypeButton.h"
#include "features/town/AddPersonButton.h"
#include "features/town/Town.h"
#include "features/town/TownBirthChoiceItem.h"
#include "features/town/TownBuildButton.h"
#include "features/town/TownChoiceView.h"
#include "features/town/TownCompleteView.h"
#include "features/town/TownLot.h"
#include "features/town/TownManager.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonSlot.h"
#include "features/town/TownPersonalData.h"
#include "features/town/TownTutorialManager.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/ActionPopup.h"
#include "foundation/ui/MenuPopup.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/PowerupUnlockPopup.h"
#include "gameplay/WinResultView.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/LiveOpsTestHook.h"
#include "liveops/OfferPopupService.h"
#include "menu/HomeManager.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "liveops/BaseOfferPopup.h"
#include "support/FileText.h"
#include "support/OfferFixture.h"
#include "support/OldRoad.h"
#include "menu/OldTownPlay.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"

using namespace kinloom;
using namespace oldtown;

namespace {

constexpr uint64_t kSeed = 20261229;
constexpr const char* kSize = "540x960";
constexpr const char* kHammerCrate = "si_hammers_large";

// Hammers granted as a store item's reward until the wallet holds `wanted`, where the wins earned fewer.
void GrantHammers(menutest::OldRoadRun& run, int wanted) {
    auto& wallet = *GameManager::Current()->CurrencyManager();
    for (int i = 0; i < 20 && wallet.TownCurrency() < wanted; ++i) {
        ASSERT_TRUE(LiveOpsTestHook::Grant(kHammerCrate));
        run.Step(1);
    }
    ASSERT_GE(wallet.TownCurrency(), wanted);
}

// A new player, headless and by taps on a fresh data folder: levels won by drags until 15 are completed; the
// town button; the tutorial's birth, the drag into the cottage and its build; births and builds until town1 is
// complete, with hammers granted where the wins earned too few; the claim and town2 focused; a restart shows
// town2 and the claim's coins.
TEST(OldTownEndToEndTest, ANewPlayerWins15LevelsPlaysTheTutorialCompletesTown1AndClaimsIt) {
    testsupport::TempDir dir;
    const auto data = dir / "data", config = dir / "old_config.json";
    std::filesystem::create_directories(data);
    menutest::WriteOldGenerationConfig(config);
    {
        auto doc = nlohmann::ordered_json::parse(testsupport::ReadFile(config));
        const auto shipped = doc["models"]["MyStoreItem"];
        testsupport::AddOffers(doc, {"TownComplete"});
        // The shop's crate of hammers stays, for the grants.
        for (const auto& item : shipped)
            if (item["id"] == kHammerCrate) doc["models"]["MyStoreItem"].push_back(item);
        testsupport::WriteFile(config, doc.dump());
    }
    int coins = 0;
    {
        menutest::OldRoadRun run(data, config, kSize, kSeed);
        WinLevelsUntil(run, 15);
        if (HasFatalFailure()) return;
        ClosePopups(run);
        HomeManager& home = *run.Find<MainMenuManager>()->_homeManager;
        TownManager& town = *home._townManager;
        ASSERT_TRUE(run.StepUntil([&] { return town.IsReady(); }, 240));
        run.Tap(run.ScreenOf(home._townBuildButton->_button));
        run.Step(90);
        ASSERT_TRUE(home.IsOnTown());
        Town& t1 = *town.FocusTown();
        ASSERT_EQ(t1.TownId, "town1");
        ASSERT_TRUE(town._tutorialManager->IsRunning()) << "the first open town is the tutorial";
        ASSERT_EQ(town.BarPersons().size(), 1u) << "the tutorial's birth";
        EXPECT_EQ(t1.BirthCount, 1);

        // The drag into the cottage and its build.
        PlayTutorialCottage(run, town);
        if (HasFatalFailure()) return;
        ASSERT_FALSE(home.IsOnTown());
        EXPECT_FALSE(town.IsTutorialCanRun());

        // The other five: a birth for each slot, each dragged into its slot, then the build.
        run.Tap(run.ScreenOf(home._townBuildButton->_button));
        run.Step(90);
        for (const auto& ref : t1.Buildings) {
            Building& b = *ref;
            if (b.IsBuilt()) continue;
            SCOPED_TRACE(b.BuildingId);
            // Room for the build and a few births of the town's dearest price.
            GrantHammers(run, b.BuildCost + 8 * t1.GetBirthCost(100).Amount);
            if (HasFatalFailure()) return;
            FillSlots(run, town, t1, b);
            if (HasFatalFailure()) return;
            run.Tap(run.ScreenOf(town._buildDescView->_actionButton));
            run.Step(120);
            ASSERT_TRUE(b.IsBuilt());
        }
        EXPECT_TRUE(t1.IsClaimable());

        // The completion, the box tapped, the claim; the screen moves on to town2.
        TownCompleteView& box = *town._completeView;
        ASSERT_TRUE(run.StepUntil([&] { return box.CurrentTown() == &t1; }, 60 * 10));
        run.Step(60);
        const int before = GameManager::Current()->CurrencyManager()->HardCurrency();
        ASSERT_TRUE(run.TapWhenShown(box._button)) << "the reward box";
        EXPECT_TRUE(t1.IsClaimed()) << "claimed at the tap";
        ASSERT_TRUE(run.StepUntil([&] { return !town.IsCompleting(); }, 60 * 10));
        run.Step(120);
        coins = GameManager::Current()->CurrencyManager()->HardCurrency();
        EXPECT_GT(coins, before) << "the claim pays";
        EXPECT_TRUE(t1.IsClaimed());
        EXPECT_EQ(town.FocusTown()->TownId, "town2");
        ASSERT_TRUE(run.StepUntil(
            [] {
                auto* popup = LiveOpsSystem::Get<OfferPopupService>().CurrentPopup();
                return popup && popup->GetSceneObject().GetName().find("tlo_TownComplete") != std::string::npos;
            },
            240))
            << "the town-complete offers at the end";
        run.Quit();
    }
    {
        menutest::OldRoadRun run(data, config, kSize, kSeed);
        ASSERT_TRUE(run.StepUntil([&] { return MenuStarted(run); }, 60 * 30));
        TownManager& town = *run.Find<MainMenuManager>()->_homeManager->_townManager;
        ASSERT_TRUE(run.StepUntil([&] { return town.IsReady(); }, 240));
        EXPECT_EQ(town.FocusTown()->TownId, "town2") << "as left";
        EXPECT_TRUE(town.GetTown("town1")->IsClaimed());
        EXPECT_EQ(GameManager::Current()->CurrencyManager()->HardCurrency(), coins);
    }
}

}  // namespace
