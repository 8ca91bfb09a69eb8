#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyRebootFixture.h"
#include "app/signals/ActiveLanguageChangedSignal.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/town/AddPersonButton.h"
#include "app/CurrencyService.h"
#include "features/town/Building.h"
#include "features/town/BuildingChoiceItem.h"
#include "features/town/BuildingDescView.h"
#include "features/town/BuildingSelectionWindow.h"
#include "features/town/CostTypeButton.h"
#include "features/town/PersonSelectionWindow.h"
#include "features/town/TownBirthChoiceItem.h"
#include "features/town/TownPersonSlot.h"
#include "features/town/Town.h"
#include "features/town/TownCameraManager.h"
#include "features/town/TownLot.h"
#include "features/town/TownLockBar.h"
#include "features/town/TownPerson.h"
#include "features/town/TownSectionHandler.h"
#include "features/town/TownService.h"
#include "features/town/TownTutorialManager.h"
#include "features/town/TownWindow.h"
#include "features/town/TownPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "lobby/BuildButton.h"
#include "lobby/TownInfoArea.h"
#include "app/RuntimeData.h"
#include "features/town/BuildingModel.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "features/town/TownCompleteViewNew.h"
#include "features/town/TownConfig.h"
#include "features/town/BuildingPersonReq.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

// The shipped lobby and towns, reached and left by taps as a player would (level 1 itself opens in the level).
class LobbyTownSectionTest : public lobbytest::LobbyRebootTest {
protected:
    TownWindow& Window() { return *Root().TownWindow().Get(); }
    TownSectionHandler& Handler() { return Lobby()->Resolve<TownSectionHandler>(); }
    Town* Focus() { return Lobby()->Resolve<TownService>().FocusTown(); }
    static bool On(const engine::Component* c) { return c && c->GetSceneObject().IsActiveInHierarchy(); }
    void TapButton(const engine::ui::Button* b) {
        ASSERT_NE(b, nullptr);
        Tap(*b->GetSceneObject().GetRectTransform());
        Step(45);
    }
    void OpenTown() {
        PastArrivalOffers();
        TapButton(Play().buildButton->button.Get());
        ASSERT_EQ(Shown(), std::vector<Type>{Type::Town});
        ASSERT_TRUE(StepUntil([&] { return Handler().IsReady(); }, 120));
    }
    static engine::Vec2 Centre(const engine::Component& c) {
        const engine::RectTransform& rect = *c.GetSceneObject().GetRectTransform();
        const engine::Rect r = rect.GetRect();
        engine::Vec2 screen;
        EXPECT_TRUE(engine::ui::LocalToScreenPoint(rect, {r.x + r.width / 2, r.y + r.height / 2}, screen));
        return screen;
    }
    // Hammers for a birth, the add-person button and the first candidate's pick; `shot` names a picture of the
    // candidates.
    void BirthByTaps(const char* shot = nullptr) {
        Lobby()->Resolve<CurrencyService>().AddTownCurrency(30, true);
        Step(5);
        TapButton(Window()._addPersonButton->costTypeButton->actionButton.Get());
        PersonSelectionWindow* choice = Root().PersonSelection()->Get();
        ASSERT_NE(choice, nullptr);
        ASSERT_TRUE(choice->GetSceneObject().IsActiveInHierarchy());
        ASSERT_FALSE(choice->_items.empty());
        EXPECT_EQ(On(choice->_reshuffleButton.Get()), !TutorialRuns()) << "the reshuffle is offered outside the tutorial only";
        if (shot) {
            Step(30);
            testsupport::ExpectShot(GetEngine(), dir, shot);
        }
        const size_t before = Handler().Persons().size();
        TapButton(choice->_items[0]->_pickNormalButton.Get());
        Step(60);
        ASSERT_EQ(Handler().Persons().size(), before + 1) << "born into the bar";
        EXPECT_FALSE(choice->GetSceneObject().IsActiveInHierarchy());
    }
    // A player past the tutorial: the cottage stands, built by the one person born for it.
    static void CottageBuiltBefore() {
        auto& record = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>();
        record.AddOrUpdateTownData(TownData("town1", false, false, {BuildingData("house2", true, "default", {TownPersonData("Zx98Cv76", "Woman_Light", "Ann")})}, 1));
        PersonalDataManager::Instance().SavePersonalData<TownPersonalData>();
        PersonalDataManager::ResetInstance();
    }
    bool TutorialRuns() { return Window()._tutorialManager && Window()._tutorialManager->IsRunning(); }
    // The cottage stands and the tutorial's close hint is followed: the section left and opened again.
    void CloseAndReopen() {
        TapButton(Window()._closeButton.Get());
        ASSERT_EQ(Shown(), std::vector<Type>{Type::Play});
        OpenTown();
        Step(30);
    }
    // The tutorial as a new player meets it: its person already in the bar, the cottage's site tapped, the person
    // dragged into its slot, the build button and the plain look.
    void TheTutorialsCottageByTaps() {
        ASSERT_TRUE(TutorialRuns());
        ASSERT_EQ(Handler().Persons().size(), 1u) << "the tutorial's birth";
        EXPECT_EQ(Focus()->BirthCount, 1);
        TownLot* cottage = nullptr;
        ASSERT_NO_FATAL_FAILURE(cottage = Cottage());
        ASSERT_NO_FATAL_FAILURE(DragTheBarPersonIntoTheCottage(*cottage));
        TapButton(Window()._buildDescView->ActionButton());
        EXPECT_FALSE(cottage->Building->IsBuilt()) << "the cottage has a premium look too: the choice comes first";
        BuildingSelectionWindow* looks = Root().BuildingSelection()->Get();
        ASSERT_NE(looks, nullptr);
        ASSERT_TRUE(looks->GetSceneObject().IsActiveInHierarchy());
        ASSERT_FALSE(looks->_items.empty());
        TapButton(looks->_items[0]->_pickNormalButton.Get());
        Step(60);
        EXPECT_TRUE(cottage->Building->IsBuilt());
        EXPECT_EQ(cottage->Building->BuiltModelName(), "default");
        EXPECT_FALSE(looks->GetSceneObject().IsActiveInHierarchy());
    }
    // A site's balloon, as a tap on it opens it; a second tap on an open one would close it.
    void OpenBalloon(TownLot& lot) {
        if (Handler().FocusLot() != &lot || !Window().IsBuildShow()) {
            Handler().HandleSelectTownLot(&lot);
            Step(30);
        }
        ASSERT_TRUE(Window().IsBuildShow());
        ASSERT_EQ(Handler().FocusLot(), &lot);
    }
    // A tap where the window's picture shows this point of the window's canvas.
    void TapAt(engine::Vec3 world) {
        engine::RectTransform& root = *Window().GetSceneObject().GetRectTransform();
        engine::Vec2 screen;
        ASSERT_TRUE(engine::ui::LocalToScreenPoint(root, root.InverseTransformPoint(world).xy(), screen));
        auto& input = GetEngine().Module<engine::Input>();
        input.Script().Press(input.NextFrame(), screen);
        Step();
        input.Script().Release(input.NextFrame(), screen);
        Step();
    }
    void TapSite(const TownLot& lot) {
        std::optional<engine::Vec3> at = Handler().SiteToScreen(lot);
        ASSERT_TRUE(at.has_value());
        TapAt(*at);
    }
    TownLot* Cottage() {
        for (const auto& lot : Focus()->TownLots)
            if (lot && lot->Building && lot->Building->BuildingId == "house2") return lot.Get();
        ADD_FAILURE() << "no cottage";
        return nullptr;
    }
    // The cottage's balloon opened by a tap on the town's picture, and the bar's last person dragged into its
    // slot through the scripted pointer.
    void DragTheBarPersonIntoTheCottage(TownLot& cottage) {
        ASSERT_NO_FATAL_FAILURE(TapSite(cottage));
        Step(30);
        ASSERT_EQ(Handler().FocusLot(), &cottage);
        ASSERT_TRUE(Window().IsBuildShow());
        ASSERT_FALSE(Handler().Persons().empty());
        const size_t before = Handler().Persons().size();
        auto& input = GetEngine().Module<engine::Input>();
        const engine::Vec2 from = Centre(*Handler().Persons().back());
        const engine::Vec2 to = Centre(*Window()._buildDescView->Slots()[0]);
        input.Script().Press(input.NextFrame(), from);
        Step();
        for (int i = 1; i <= 10; ++i) {
            input.Script().Move(input.NextFrame(), from + (to - from) * (static_cast<float>(i) / 10));
            Step();
        }
        input.Script().Release(input.NextFrame(), to);
        Step(30);
        EXPECT_EQ(Handler().Persons().size(), before - 1) << "the person left the bar for the slot";
    }
};

TEST_F(LobbyTownSectionTest, TheBuildButtonOpensTheFirstTownTheArrowsVisitTheLockedOneAndCloseLeadsBackToPlay) {
    CottageBuiltBefore();
    BootTo(2);
    OpenTown();
    ASSERT_NE(Focus(), nullptr);
    EXPECT_EQ(Focus()->TownId, "town1");
    EXPECT_TRUE(On(Focus()));
    EXPECT_FALSE(Window().townInfo->townTitle->GetText().empty());
    EXPECT_FALSE(On(Window()._lockBar.Get()));
    EXPECT_FALSE(On(Window()._prevTownButton.Get()));
    EXPECT_TRUE(On(Window()._addPersonButton.Get()));

    TapButton(Window()._nextTownButton.Get());
    ASSERT_NE(Focus(), nullptr);
    EXPECT_EQ(Focus()->TownId, "town2");
    EXPECT_TRUE(On(Window()._lockBar.Get()));
    EXPECT_EQ(Window()._lockBar->_descText->GetText(), "Complete previous town to unlock");
    EXPECT_FALSE(On(Window()._addPersonButton.Get()));

    TapButton(Window()._prevTownButton.Get());
    EXPECT_EQ(Focus()->TownId, "town1");
    // A language change writes the title again.
    engine::ui::Text& title = *Window().townInfo->townTitle;
    const std::string translated = title.GetText();
    title.SetText("stale");
    bus().Publish(ActiveLanguageChangedSignal(Language::English));
    EXPECT_EQ(title.GetText(), translated);
    TapButton(Window()._closeButton.Get());
    EXPECT_EQ(Shown(), std::vector<Type>{Type::Play});
}

// The play section's town card and its hammer button both open the town, and its close button leads back, twice
// over, so the way in is not spent by the first visit.
TEST_F(LobbyTownSectionTest, TheTownCardAndTheHammerButtonOpenTheTownAndCloseLeadsBack) {
    CottageBuiltBefore();
    BootTo(2);
    PastArrivalOffers();
    const std::pair<const char*, engine::ui::Button*> ways[] = {{"the town card", Play().townButton.Get()},
                                                                {"the hammer button", Play().buildButton->button.Get()}};
    for (int round = 0; round < 2; ++round)
        for (const auto& [name, button] : ways) {
            SCOPED_TRACE(std::string(name) + " round " + std::to_string(round));
            ASSERT_TRUE(On(button));
            TapButton(button);
            ASSERT_EQ(Shown(), std::vector<Type>{Type::Town});
            ASSERT_TRUE(StepUntil([&] { return Handler().IsReady(); }, 120));
            ASSERT_NE(Focus(), nullptr);
            EXPECT_EQ(Focus()->TownId, "town1");
            ASSERT_TRUE(On(Window()._closeButton.Get()));
            TapButton(Window()._closeButton.Get());
            EXPECT_EQ(Shown(), std::vector<Type>{Type::Play});
        }
}

TEST_F(LobbyTownSectionTest, ARestartShowsTheSameTownAndTheSavedBarPersons) {
    CottageBuiltBefore();
    BootTo(2);
    OpenTown();
    Handler().CreatePerson(TownPersonData("Qw12Er34", "Man_Dark", "Ben"));
    Focus()->SetBirthCount(1);
    Handler().SaveData();
    Reboot(2);
    OpenTown();
    ASSERT_NE(Focus(), nullptr);
    EXPECT_EQ(Focus()->TownId, "town1");
    EXPECT_EQ(Focus()->BirthCount, 1);
    ASSERT_EQ(Handler().Persons().size(), 1u);
    EXPECT_EQ(Handler().Persons()[0]->ToData().Id(), "Qw12Er34");
}

// The town camera draws the latest town into the window's picture: each site, found on the picture where the
// tutorial's finger would point, is what a tap there picks, and its balloon opens; a neighbour never shows
// beside it.
TEST_F(LobbyTownSectionTest, ATapOnTheTownPictureReachesTheSiteDrawnThere) {
    CottageBuiltBefore();
    BootTo(2);
    OpenTown();
    Town& town = *Focus();
    TownCameraManager& camera = *Window()._cameraManager;
    std::vector<std::string> picked;
    engine::Lifetime listening;
    camera.SelectTownLotCallback.Add(listening, [&](TownLot* lot) { picked.push_back(lot ? lot->GetSceneObject().GetName() : "none"); });
    camera.SelectNothingCallback.Add(listening, [&] { picked.push_back("nothing"); });
    ASSERT_GE(town.TownLots.size(), 3u);
    for (const auto& lot : town.TownLots) {
        if (!lot->GetSceneObject().IsActiveSelf()) continue;  // the built cottage's site
        picked.clear();
        ASSERT_NO_FATAL_FAILURE(TapSite(*lot));
        EXPECT_EQ(picked, std::vector<std::string>{lot->GetSceneObject().GetName()});
        EXPECT_EQ(Handler().FocusLot(), lot.Get()) << "its balloon opened";
        EXPECT_TRUE(Window().IsBuildShow());
    }
    // The next town stands 100 units on, out of the camera's view.
    const engine::Rect view = camera._camera->ViewRect();
    EXPECT_LT(view.x + view.width, 100 - 640 * TownWindow::kTownScale / 2);
    EXPECT_GT(view.height, 660 * TownWindow::kTownScale) << "the whole town is in view";

    // Back on the play section, the hidden town takes no taps.
    const engine::Vec3 lastSite = *Handler().SiteToScreen(*town.TownLots.back());
    TapButton(Window()._closeButton.Get());
    ASSERT_EQ(Shown(), std::vector<Type>{Type::Play});
    picked.clear();
    TapAt(lastSite);
    EXPECT_TRUE(picked.empty());
}

// A new player's first visit is the tutorial: the person born for the cottage, the cottage's site opened by a
// tap, that person dragged from the bar into its slot, the build button; then, the tutorial over, a birth of the
// player's own with the reshuffle offered. A restart finds the cottage built and both births counted.
TEST_F(LobbyTownSectionTest, TheTutorialsBirthADragIntoTheCottagesSlotAndItsBuildByTapsAndARestartKeepsIt) {
    BootTo(2);
    Lobby()->Resolve<CurrencyService>().AddTownCurrency(30, true);
    OpenTown();
    Step(60);
    ASSERT_NO_FATAL_FAILURE(TheTutorialsCottageByTaps());
    ASSERT_NO_FATAL_FAILURE(CloseAndReopen());
    EXPECT_FALSE(TutorialRuns());
    ASSERT_NO_FATAL_FAILURE(BirthByTaps());

    Reboot(2);
    OpenTown();
    ASSERT_NE(Focus(), nullptr);
    Building* again = Focus()->GetBuilding("house2");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsBuilt());
    EXPECT_EQ(Focus()->BirthCount, 2);
    EXPECT_EQ(Handler().Persons().size(), 1u) << "the second person waits in the bar";
}

// A new player's first town to its end: the tutorial's cottage, then births, drops into the sites' slots and
// builds (hammers granted as further wins would) until the town is complete; its completion view, the claim,
// the second town shown. A restart finds the second town as left, with the bar and the rewards kept.
TEST_F(LobbyTownSectionTest, ANewPlayerFinishesTheFirstTownClaimsItAndARestartFindsTheSecond) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    BootTo(4);
    CurrencyService& wallet = Lobby()->Resolve<CurrencyService>();
    wallet.AddTownCurrency(30, true);
    OpenTown();
    Step(60);
    ASSERT_NO_FATAL_FAILURE(TheTutorialsCottageByTaps());
    ASSERT_NO_FATAL_FAILURE(CloseAndReopen());
    ASSERT_FALSE(TutorialRuns());
    Town& town = *Focus();
    int births = 0;
    for (int guard = 0; !town.IsComplete() && guard < 80; ++guard) {
        auto site = std::find_if(town.TownLots.begin(), town.TownLots.end(), [](const auto& lot) { return lot && !lot->Building->IsBuilt(); });
        ASSERT_NE(site, town.TownLots.end());
        TownLot& lot = **site;
        Building& building = *lot.Building;
        const std::vector<TownPersonData>& seated = building.PersonsData();
        int open = -1;
        for (size_t i = 0; i < building.PersonReqs.size(); ++i)
            if (i >= seated.size() || seated[i].Id().empty()) {
                open = static_cast<int>(i);
                break;
            }
        if (open < 0) {
            wallet.AddTownCurrency(building.BuildCost, true);
            ASSERT_NO_FATAL_FAILURE(OpenBalloon(lot));
            Handler().OnBuildDescViewAction();
            Step(30);
            if (!building.IsBuilt()) Handler().OnBuildingChoicePicked(*building.GetModel("default"), &lot);
            Step(60);
            ASSERT_TRUE(building.IsBuilt()) << building.BuildingId;
            continue;
        }
        const BuildingPersonReq& req = building.PersonReqs[static_cast<size_t>(open)];
        auto fit = std::find_if(Handler().Persons().begin(), Handler().Persons().end(), [&](const auto& p) { return p && p->IsReqValid(req); });
        if (fit == Handler().Persons().end()) {
            // A birth of the player's own: the candidate that fits this slot, else the first.
            wallet.AddTownCurrency(100, true);
            Handler().OnAddPersonButtonClicked();
            Step(30);
            PersonSelectionWindow* choice = Root().PersonSelection()->Get();
            ASSERT_TRUE(choice && choice->GetSceneObject().IsActiveInHierarchy());
            TownBirthChoiceItem* picked = choice->_items[0].Get();
            for (const auto& item : choice->_items)
                if (item && req.IsMetBy(item->PersonData.Gender, item->PersonData.Occupation)) picked = item.Get();
            Handler().OnBirthChoicePicked(*picked);
            Step(90);
            ++births;
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(OpenBalloon(lot));
        Window().OnTownPersonDraggerEndDrag(**fit, *Window()._buildDescView->Slots()[static_cast<size_t>(open)], &building, nullptr);
        Step(10);
    }
    ASSERT_TRUE(town.IsComplete());
    EXPECT_GT(births, 0);
    TownCompleteViewNew& view = *Window()._townCompleteView;
    ASSERT_TRUE(StepUntil([&] { return On(&view); }, 600)) << "the completion view";
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_town_complete_fireworks.png");
    EXPECT_TRUE(Handler().IsCompleting());
    const TownConfig* config = Lobby()->Resolve<TownService>().GetTownConfig("town1");
    ASSERT_NE(config, nullptr);
    int rewardCoins = 0;
    for (const SimpleGameItem& item : config->Rewards)
        if (item.Type == GameItemType::Coin) rewardCoins += item.Count;
    const int coins = wallet.HardCurrency();
    ASSERT_TRUE(StepUntil([&] { return On(view.actionBtn.Get()); }, 300)) << "the box to open";
    Step(10);
    TapButton(view.actionBtn.Get());
    ASSERT_TRUE(StepUntil([&] { return On(view.claimBtn.Get()); }, 300)) << "the claim button";
    Step(10);
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_town_complete_view.png");
    TapButton(view.claimBtn.Get());
    EXPECT_EQ(wallet.HardCurrency(), coins + rewardCoins);
    Step(300);
    ASSERT_NE(Focus(), nullptr);
    EXPECT_EQ(Focus()->TownId, "town2");
    EXPECT_FALSE(Handler().IsCompleting());
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_town_town2_after_claim.png");
    const size_t bar = Handler().Persons().size();
    const int coinsAfter = wallet.HardCurrency();

    Reboot(4);
    OpenTown();
    ASSERT_NE(Focus(), nullptr);
    EXPECT_EQ(Focus()->TownId, "town2");
    EXPECT_EQ(Focus()->BirthCount, 0);
    EXPECT_EQ(Handler().Persons().size(), bar);
    EXPECT_EQ(Lobby()->Resolve<CurrencyService>().HardCurrency(), coinsAfter);
    Town* first = Handler().GetTown("town1");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsClaimed());
}

// The shipped premium look costs one rewarded advertisement: one closed early or failing to show builds
// nothing and takes nothing; the one watched to the end builds the villa over the plain cottage.
TEST_F(LobbyTownSectionTest, APremiumLookPaidByAnAdvertisementIsBuiltOnlyWhenItPaysOut) {
    Behave("ads", {{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {"closed_early", "display_failed", "ok"}}}}});
    CottageBuiltBefore();
    BootTo(2);
    OpenTown();
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }, 600));
    TownLot* cottage = nullptr;
    ASSERT_NO_FATAL_FAILURE(cottage = Cottage());
    Building& building = *cottage->Building;
    ASSERT_TRUE(building.IsBuilt());
    BuildingModel* villa = building.GetModel("villa");
    ASSERT_NE(villa, nullptr);
    std::vector<std::string> placements;
    engine::Subscription shown = sdk::ads::AdMediation::Current().Rewarded.OnDisplayed.Subscribe(
        [&](const std::string&, const sdk::ads::AdInfo& info) { placements.push_back(info.Placement); });
    CurrencyService& wallet = Lobby()->Resolve<CurrencyService>();
    const int hammers = wallet.TownCurrency(), coins = wallet.HardCurrency();
    RuntimeData::SetSessionBuildingsBought(0);
    const auto watch = [&] {
        Handler().OnBuildingChoicePicked(*villa, cottage);
        Step(2);
        return StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing() && sdk::ads::AdLayer::Current().IsRewardedReady(); }, 600);
    };
    for (const char* outcome : {"closed early", "failed to show"}) {
        SCOPED_TRACE(outcome);
        ASSERT_TRUE(watch());
        EXPECT_EQ(building.BuiltModelName(), "default");
        EXPECT_EQ(wallet.TownCurrency(), hammers);
        EXPECT_EQ(wallet.HardCurrency(), coins);
        EXPECT_EQ(RuntimeData::SessionBuildingsBought(), 0);
    }
    ASSERT_TRUE(watch());
    Step(30);
    EXPECT_EQ(building.BuiltModelName(), "villa");
    EXPECT_EQ(RuntimeData::SessionBuildingsBought(), 1);
    ASSERT_FALSE(placements.empty());
    EXPECT_EQ(placements.back(), "pick_ad_building");
}

// Off-screen, every text drawn: the tutorial's finger, the cottage's balloon with the person placed, the choice
// of looks, the built cottage, the section on the first town after the tutorial and its candidates, then the
// section on the locked second town.
TEST_F(LobbyTownSectionTest, TheTownSectionOnTheFirstTownAndOnALockedOneOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    BootTo(2);
    Lobby()->Resolve<CurrencyService>().AddTownCurrency(30, true);
    OpenTown();
    Step(60);
    ASSERT_TRUE(TutorialRuns());
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_town_tutorial_finger.png");
    TownLot* cottage = nullptr;
    ASSERT_NO_FATAL_FAILURE(cottage = Cottage());
    ASSERT_NO_FATAL_FAILURE(DragTheBarPersonIntoTheCottage(*cottage));
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_town_balloon_person_placed.png");
    TapButton(Window()._buildDescView->ActionButton());
    Step(30);
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_town_building_selection.png");
    TapButton(Root().BuildingSelection()->Get()->_items[0]->_pickNormalButton.Get());
    Step(60);
    ASSERT_TRUE(cottage->Building->IsBuilt());
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_town_cottage_built.png");
    ASSERT_NO_FATAL_FAILURE(CloseAndReopen());
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_town_section_town1.png");
    ASSERT_NO_FATAL_FAILURE(BirthByTaps("kinloom_town_person_selection.png"));
    TapButton(Window()._nextTownButton.Get());
    Step(30);
    ASSERT_TRUE(On(Window()._lockBar.Get()));
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_town_section_locked.png");
}

}  // namespace
