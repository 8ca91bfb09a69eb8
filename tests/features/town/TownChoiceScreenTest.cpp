/*
 * Walks through the town's choice views one after another, new and old, and clicks them at their
 * place on the screen. The shipped settings are started first, because they decide which
 * candidates are special. A view is built, filled, given frames to settle, saved as a picture and,
 * where it has buttons under test, clicked; its callbacks write into local lists that are compared
 * straight after. A finished view is hidden before the next is built, so that it neither covers
 * the next one's buttons nor shows in its picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/town/BuildingChoiceItem.h"
#include "features/town/BuildingDescView.h"
#include "features/town/BuildingModel.h"
#include "features/town/BuildingSelectionWindow.h"
#include "features/town/CostTypeButton.h"
#include "features/town/PersonSelectionWindow.h"
#include "features/town/TownBirthChoiceItem.h"
#include "features/town/TownChoiceView.h"
#include "features/town/TownDetailView.h"
#include "features/town/TownLot.h"
#include "features/town/TownScreenFixture.h"
#include "support/PngImage.h"

using namespace kinloom;
using towntest::Color;
using towntest::Vec2;

namespace {

// The town's choice views over the town screen, drawn off screen and clicked through the scripted pointer.
class TownChoiceScreenTest : public towntest::TownScreenFixture {
protected:
    std::unique_ptr<engine::RenderBackend> MakeBackend() override { return engine::MakeOffscreenBackend({720, 1280}); }

    // The base fixture goes first, since the settings are started on what it sets up. Creating the
    // folder is harmless when an earlier run has left it there.
    void SetUp() override {
        TownScreenFixture::SetUp();
        StartShipped();  // two special candidates at 5 hammers; the reshuffle at 30 coins
        std::filesystem::create_directories(kShots);
    }

    // Saved under the test's own folder, looked at by hand: not blank, every text drawn.
    void Shot(const std::string& name) {
        // The extra frames let fresh content be laid out and drawn before the picture is taken. A
        // failed ASSERT leaves just this function, so the test goes on to its next step.
        Step(3);
        const std::string file = std::string(kShots) + "/" + name;
        ASSERT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(file));
        auto png = testsupport::PngImage::Load(file);
        ASSERT_FALSE(png.Empty());
        EXPECT_GT(png.ColourCount(3), 300u) << name;
        auto& fonts = GetEngine().Module<engine::FontSet>();
        // Looks for characters that no font can draw, which a count of colours would not reveal.
        // Empty texts have nothing to check.
        for (auto* text : GetWorld().FindObjectsOfType<engine::ui::Text>()) {
            if (text->GetText().empty()) continue;
            EXPECT_TRUE(engine::MissingGlyphs(fonts, text->GetText(), text->GetStyle()).empty()) << text->GetText();
        }
    }

    // Sends a press and a release to the component's screen position instead of calling the button
    // directly, so a view lying on top would make the check fail. The position is read once to
    // keep both at the same point.
    void Click(const engine::Component& c) {
        const Vec2 at = ScreenOf(c);
        Press(at);
        Release(at);
        Step();
    }

    // Follows the order of the fixture's cards, so item i in a view stands for cards[i]. The empty
    // middle label covers a candidate without a title.
    std::vector<TownPersonData> Candidates() {
        std::vector<TownPersonData> records;
        const char* labels[] = {"Doctor", "", "Firefighter"};
        for (int i = 0; i < 3; ++i) {
            TownPersonData d = cards[i]->ToData();
            d.ReqLabel = labels[i];
            records.push_back(d);
        }
        return records;
    }

    // The payment type decides the look: None gives a normal model, HardCurrency a premium one.
    BuildingModel& Model(const char* emoji, PaymentType payment) {
        auto& m = engine::SceneObject::Create("Model").AddComponent<BuildingModel>();
        m.IconSprite = Sprite::Emoji(emoji);
        m.PaymentType = payment;
        return m;
    }

    engine::SceneObject& WindowRoot(const char* name) {
        auto& root = engine::SceneObject::CreateUI(name, canvasObject);
        // Anchors at opposite corners with no size difference stretch the window over the whole
        // canvas.
        root.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
        root.GetRectTransform()->SetSizeDelta({0, 0});
        return root;
    }

    static constexpr const char* kShots = "/tmp/TownChoiceScreenTest_shots";
};

TEST_F(TownChoiceScreenTest, EachClickReachesItsCallbackOnceAndEveryViewIsDrawn) {
    // The newer birth choice.
    PersonSelectionWindow& persons = PersonSelectionWindow::BuildInto(WindowRoot("PersonSelection"));
    persons.SetActive(true);
    Step(2);
    std::vector<std::string> picks;
    // The same callback serves both pick buttons, so the suffix records which kind was pressed.
    persons.BirthChoicePickedCallback.Add(persons, [&](TownBirthChoiceItemNew& item) { picks.push_back(item.PersonData.Id() + (item.IsAd() ? " special" : "")); });
    persons.ResetView(Candidates());
    Shot("01_person_selection.png");
    // The first two candidates are special under the shipped settings, so the third is the one
    // with a normal button.
    Click(*persons._items[2]->_pickNormalButton);
    EXPECT_EQ(picks, std::vector<std::string>{cards[2]->ID});
    Click(*persons._items[0]->_pickAdButton);
    EXPECT_EQ(picks, (std::vector<std::string>{cards[2]->ID, cards[0]->ID + " special"}));
    persons.SetActive(false);

    // The old one.
    TownBirthChoiceView& oldPersons = TownBirthChoiceView::BuildInto(*canvasObject);
    Step(2);
    oldPersons.ResetView(Candidates());
    oldPersons.SetReshuffleCostText({config::CostType::Coins, 30});
    engine::tween::Sequence show = oldPersons.AnimateShow(true, true);
    // The limit of 200 frames, over three seconds, stops a sequence that does not end from hanging
    // the test.
    for (int i = 0; i < 200 && show.IsActive(); ++i) Step();
    Shot("02_old_birth_choice.png");
    oldPersons.ImmediateHide();
    oldPersons.GetSceneObject().SetActive(false);

    // The newer model choice, its second model premium.
    BuildingSelectionWindow& models = BuildingSelectionWindow::BuildInto(WindowRoot("BuildingSelection"));
    models.SetActive(true);
    Step(2);
    // The site carries no data; what matters is that the same pointer comes back with the pick.
    TownLot& lot = engine::SceneObject::Create("Lot").AddComponent<TownLot>();
    std::vector<std::pair<BuildingModel*, TownLot*>> built;
    models.BuildingChoicePickedCallback.Add(models, [&](BuildingChoiceItemNew& item, TownLot* at) { built.emplace_back(item.Model(), at); });
    BuildingModel& house = Model("🏠", PaymentType::None);
    BuildingModel& castle = Model("🏰", PaymentType::HardCurrency);
    const SimpleGameItem reward = SimpleGameItem::Coins(100);
    models.ResetView(&lot, {&house, &castle}, {config::CostType::Coins, 50}, &reward);
    Shot("03_building_selection.png");
    Click(*models._items[1]->_pickAdButton);
    EXPECT_EQ(built, (std::vector<std::pair<BuildingModel*, TownLot*>>{{&castle, &lot}}));
    models.SetActive(false);

    // The old one.
    BuildingChoiceView& oldModels = BuildingChoiceView::BuildInto(*canvasObject);
    Step(2);
    // This view's ResetView is given no reward, so the items receive it one by one. They get a
    // pointer to the local above, which outlives them here.
    for (auto& item : oldModels._items) item->SetReward(&reward);
    oldModels.ResetView(&lot, {&house, &castle}, {config::CostType::Ads, 1});
    engine::tween::Sequence showModels = oldModels.AnimateShow(true);
    for (int i = 0; i < 200 && showModels.IsActive(); ++i) Step();
    Shot("04_old_building_choice.png");
    oldModels.ImmediateHide();
    oldModels.GetSceneObject().SetActive(false);

    // The balloon over a site: three requirements, one placed.
    BuildingDescView& balloon = BuildingDescView::BuildInto(*canvasObject);
    std::vector<int> cleared;
    int builds = 0;
    balloon.ClearSlotClickedCallback.Add(balloon, [&](int i) { cleared.push_back(i); });
    balloon.ActionCallback.Add(balloon, [&] { ++builds; });
    Step(2);
    const std::vector<BuildingPersonReq> reqs = {{"Man", Gender::Male, Occupation::None},
                                                 {"Doctor", Gender::Female, Occupation::Doctor},
                                                 {"<i>Anyone</i>", Gender::None, Occupation::None}};
    // The persons line up with the requirements by index, so the middle slot is filled and the
    // other two are empty.
    balloon.SetAsBuildView({-120, 150}, reqs, {TownPersonData::NewEmpty(), cards[1]->ToData(), TownPersonData::NewEmpty()}, 12, true);
    balloon.AnimateShow();
    // Half a second, twice what the balloon takes to grow, so it is at full size when it is
    // clicked.
    Step(30);
    Shot("05_build_balloon.png");
    // Slot 1 is the filled one, so it is the slot with a clear button, and its index must come
    // back.
    Click(*balloon._closeButtons[1]);
    Click(*balloon._actionButton);
    EXPECT_EQ(cleared, std::vector<int>{1});
    EXPECT_EQ(builds, 1);

    // Over a built building: its residents.
    balloon.SetAsBirthView({150, 150}, {cards[0]->ToData(), cards[1]->ToData()});
    Step(2);
    Shot("06_residents_balloon.png");
    balloon.ImmediateHide();

    // The old town panel.
    TownDetailView& panel = TownDetailView::BuildInto(*canvasObject);
    panel.SetTownName("Willow Creek");
    panel.SetBarText("2/6");
    panel.SetBarSegment(6);
    panel.SetCompleteRibbonActive(false);
    engine::tween::Tween fill = panel.AnimateBar(2.f / 6);
    // Filling a third of an empty bar takes 0.33 / 1.5 = 0.22 s, about 14 frames, so the bar is at
    // rest in the picture.
    Step(30);
    Shot("07_town_panel.png");
}

}  // namespace
