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
#include "foundation/ui/MenuPopup.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"
#include "menu/HomeManager.h"
#include "menu/MainMenuManager.h"
#include "liveops/BaseOfferPopup.h"
#include "support/FileText.h"
#include "support/OfferFixture.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261229;
constexpr const char* kSize = "540x960";

bool MenuStarted(menutest::OldRoadRun& run) {
    auto* menu = run.Find<MainMenuManager>();
    return run.ActiveScene() == "MainMenuScene" && menu && menu->IsStartUpDone();
}

// The popups the menu shows first, closed by their close buttons.
void ClosePopups(menutest::OldRoadRun& run) {
    run.Step(120);
    for (int i = 0; i < 6; ++i) {
        if (auto* offers = LiveOpsSystem::FindIfInitialized<OfferPopupService>(); offers && offers->CurrentPopup()) {
            offers->DestroyCurrentPopup();
            run.Step(60);
            continue;
        }
        MenuPopup* shown = nullptr;
        for (auto* popup : run.GetEngine().GetWorld().FindObjectsOfType<MenuPopup>(true))
            if (popup->IsShow() && popup->_closeButton) shown = popup;
        if (!shown) break;
        run.Tap(run.ScreenOf(shown->_closeButton));
        run.Step(90);
    }
}

engine::Vec2 At(menutest::OldRoadRun& run, const engine::Component& c) { return run.ScreenOf(*c.GetSceneObject().GetRectTransform()); }

// A point of the site clear of the town's panel, which covers the inner half of the bottom row's sites.
engine::Vec2 SiteAt(menutest::OldRoadRun& run, const TownLot& lot) {
    const engine::RectTransform& rect = *lot.GetSceneObject().GetRectTransform();
    const engine::Rect r = rect.GetRect();
    const bool left = rect.GetAnchoredPosition().x < 0;
    engine::Vec2 screen;
    EXPECT_TRUE(engine::ui::LocalToScreenPoint(rect, {r.x + r.width * (left ? 0.2f : 0.8f), r.y + r.height * 0.7f}, screen));
    return screen;
}

// A card of the bar carried onto a slot of the open balloon, lifted first as a player does.
void DragInto(menutest::OldRoadRun& run, TownPerson& card, TownPersonSlot& slot) {
    const engine::Vec2 from = At(run, card), to = At(run, slot);
    std::vector<engine::Vec2> path{from, from + engine::Vec2{0, 40}};
    for (float t : {0.3f, 0.7f, 1.0f}) path.push_back(from + (to - from) * t);
    run.Drag(path);
    run.Step(60);
}

// One birth by the add-person button: a candidate that fits `req` where one does (a regular one first), else
// the regular one, which is made for another open slot of the town.
void BuyBirth(menutest::OldRoadRun& run, TownManager& town, const BuildingPersonReq& req) {
    run.Tap(At(run, *town._addPersonButton->costTypeButton->actionButton));
    run.Step(60);
    TownBirthChoiceItem* pick = nullptr;
    for (const auto& item : town._birthChoiceView->Items())
        if (item && item->PersonData.IsReqValid(req) && (!pick || (pick->IsAd() && !item->IsAd()))) pick = item.Get();
    if (!pick)
        for (const auto& item : town._birthChoiceView->Items())
            if (item && !item->IsAd()) pick = item.Get();
    ASSERT_NE(pick, nullptr);
    run.Tap(pick->IsAd() ? At(run, *pick->_pickAdButton->actionButton) : At(run, *pick->_pickNormalButton));
    run.Step(120);
}

// A bar person for the slot; for a slot that asks no occupation, one without, so nobody another slot needs
// is spent on it.
TownPerson* BarPersonFor(TownManager& town, const BuildingPersonReq& req, const std::vector<TownPerson*>& taken = {}) {
    TownPerson* found = nullptr;
    for (TownPerson* p : town.BarPersons()) {
        if (std::find(taken.begin(), taken.end(), p) != taken.end() || !p->ToData().IsReqValid(req)) continue;
        if (!found || (req.Occupation == Occupation::None && p->ToData().Occupation == Occupation::None)) found = p;
    }
    return found;
}

// Whether the bar holds a different person for each slot.
bool BarCovers(TownManager& town, const Building& b) {
    std::vector<TownPerson*> taken;
    for (const BuildingPersonReq& req : b.PersonReqs) {
        TownPerson* p = BarPersonFor(town, req, taken);
        if (!p) return false;
        taken.push_back(p);
    }
    return true;
}

// A new player at level 16, headless and by taps: the town button; the tutorial's birth, the drag into the
// cottage and its build; births and builds until town1 is complete; the claim and town2 focused; a restart
// shows town2 and the claim's coins.
TEST(OldTownEndToEndTest, ANewPlayerAtLevel16PlaysTheTutorialCompletesTown1AndClaimsIt) {
    testsupport::TempDir dir;
    const auto data = dir / "data", config = dir / "old_config.json";
    std::filesystem::create_directories(data);
    menutest::WriteOldGenerationConfig(config);
    {
        auto doc = nlohmann::ordered_json::parse(testsupport::ReadFile(config));
        testsupport::AddOffers(doc, {"TownComplete"});
        testsupport::WriteFile(config, doc.dump());
    }
    // Sixteen levels on, with the hammers of many wins.
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear":16,"PrefKey_CurrencyVersion":7,"PrefKey_TownCurrency":600})");
    int coins = 0;
    {
        menutest::OldRoadRun run(data, config, kSize, kSeed);
        ASSERT_TRUE(run.StepUntil([&] { return MenuStarted(run); }, 60 * 30));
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
        Building& cottage = *t1.GetBuilding("house2");
        run.Tap(At(run, *t1.GetTownLot(&cottage)));
        run.Step(60);
        ASSERT_TRUE(town._buildDescView->IsShow);
        DragInto(run, *town.BarPersons().front(), *town._buildDescView->Slots().at(0));
        ASSERT_FALSE(cottage.PersonsData()[0].IsEmpty()) << "dropped into the slot";
        run.Tap(run.ScreenOf(town._buildDescView->_actionButton));
        run.Step(90);
        BuildingChoiceItem* standard = nullptr;
        for (auto& item : town._buildingChoiceView->Items())
            if (item && item->GetSceneObject().IsActiveSelf() && item->Model() && item->Model()->ModelName == "default") standard = item.Get();
        ASSERT_NE(standard, nullptr);
        run.Tap(run.ScreenOf(standard->_pickNormalButton));
        run.Step(150);
        ASSERT_TRUE(cottage.IsBuilt());
        run.Tap(run.ScreenOf(town._closeButton));
        run.Step(60);
        ASSERT_FALSE(home.IsOnTown());
        EXPECT_FALSE(town.IsTutorialCanRun());

        // The other five: a birth for each slot, each dragged into its slot, then the build.
        run.Tap(run.ScreenOf(home._townBuildButton->_button));
        run.Step(90);
        for (const auto& ref : t1.Buildings) {
            Building& b = *ref;
            if (b.IsBuilt()) continue;
            SCOPED_TRACE(b.BuildingId);
            for (int births = 0; births < 20 && !BarCovers(town, b); ++births) {
                for (const BuildingPersonReq& req : b.PersonReqs)
                    if (!BarPersonFor(town, req)) {
                        BuyBirth(run, town, req);
                        break;
                    }
                if (HasFatalFailure()) return;
            }
            ASSERT_TRUE(BarCovers(town, b));
            run.Tap(SiteAt(run, *t1.GetTownLot(&b)));
            run.Step(60);
            ASSERT_TRUE(town._buildDescView->IsShow);
            for (size_t i = 0; i < b.PersonReqs.size(); ++i) {
                TownPerson* p = BarPersonFor(town, b.PersonReqs[i]);
                ASSERT_NE(p, nullptr);
                DragInto(run, *p, *town._buildDescView->Slots().at(i));
                ASSERT_FALSE(b.PersonsData()[i].IsEmpty());
            }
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
