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
#include "features/seasonal/EventManager.h"
#include "features/town/TownBuildButton.h"
#include "features/town/TownManagerService.h"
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

// A player on the old generation, just past the first level, while the shipped hunt runs: the hunt started (its invitation's action),
// the first egg placed in the first town, the town opened from the home tab's button and the egg tapped; the
// progress is saved and a second boot reads it back.
TEST(EggHuntRoadTest, APlayerStartsTheHuntOpensTheTownAndTapsTheFirstEgg) {
    testsupport::TempDir dir;
    const auto data = dir.Path() / "data";
    const auto config = dir.Path() / "old_config.json";
    menutest::WriteOldGenerationConfig(config);
    std::filesystem::create_directories(data);
    // A player past the first level, who starts on the home screen rather than in that level.
    testsupport::WriteFile(data / engine::Prefs::kFileName, R"({"PrefKey_LevelLinear":2,"PrefKey_CurrencyVersion":7})");
    engine::ManualClock clock(engine::DateTime::FromUnixSeconds(kInsideHunt));
    struct ClockBack {
        ~ClockBack() { engine::Clock::SetGame(nullptr); }
    } clockBack;
    {
        menutest::OldRoadRun run(data, config, "540x960", kSeed, &clock);
        run.GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({540, 960}));
        ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
        ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 90));
        EventManager* hunt = run.Find<EventManager>();
        ASSERT_NE(hunt, nullptr);
        ASSERT_TRUE(run.StepUntil([&] { return hunt->eventItems.size() == 10; }, 60 * 5)) << "the pool of ten eggs";
        hunt->OnEasterInfoActionClicked(Easter24InfoPopup::WindowState::Unlock);
        ASSERT_TRUE(run.StepUntil([&] { return PlacedEgg() != nullptr; }, 60 * 5)) << "the first egg lies in a town";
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

}  // namespace
