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
#include "features/town/TownWindow.h"
#include "lobby/BuildButton.h"
#include "lobby/TownInfoArea.h"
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
        EXPECT_FALSE(On(choice->_reshuffleButton.Get())) << "no reshuffle is offered that the section cannot carry out";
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

TEST_F(LobbyTownSectionTest, ARestartShowsTheSameTownAndTheSavedBarPersons) {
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
    BootTo(2);
    OpenTown();
    Town& town = *Focus();
    TownCameraManager& camera = *Window()._cameraManager;
    std::vector<std::string> picked;
    engine::Lifetime listening;
    camera.SelectTownLotCallback.Add(listening, [&](TownLot* lot) { picked.push_back(lot ? lot->GetSceneObject().GetName() : "none"); });
    camera.SelectNothingCallback.Add(listening, [&] { picked.push_back("nothing"); });
    ASSERT_GE(town.TownLots.size(), 2u);
    for (const auto& lot : town.TownLots) {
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

// A new player's first building, by taps and a drag: the add-person button, a candidate's pick, the site's
// balloon, the new person dragged from the bar into its slot, the build button; a restart finds it built.
TEST_F(LobbyTownSectionTest, ABirthADragIntoTheCottagesSlotAndItsBuildByTapsAndARestartKeepsIt) {
    BootTo(2);
    OpenTown();
    ASSERT_NO_FATAL_FAILURE(BirthByTaps());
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

    Reboot(2);
    OpenTown();
    ASSERT_NE(Focus(), nullptr);
    Building* again = Focus()->GetBuilding("house2");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsBuilt());
    EXPECT_EQ(Focus()->BirthCount, 1);
}

// Off-screen, every text drawn: the section on the first town, its candidates, the cottage's balloon with the
// person placed, the choice of looks, then the section on the locked second town.
TEST_F(LobbyTownSectionTest, TheTownSectionOnTheFirstTownAndOnALockedOneOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    BootTo(2);
    OpenTown();
    Step(30);
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_town_section_town1.png");
    ASSERT_NO_FATAL_FAILURE(BirthByTaps("kinloom_town_person_selection.png"));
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
    TapButton(Window()._nextTownButton.Get());
    Step(30);
    ASSERT_TRUE(On(Window()._lockBar.Get()));
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_town_section_locked.png");
}

}  // namespace
