/*
 * Checks the town's choice views without drawing them: price buttons, candidate and model choices,
 * the balloon over a site, the old panel and the birth animation. The tests build a view onto the
 * fixture's canvas, run a few frames, feed it data and then read its widgets, pressing buttons
 * directly instead of through the pointer. Timings are checked in two ways, by the duration a
 * tween reports and by counting frames of 1/60 s. Expected values mostly stand in tables, and
 * several loops reuse one view on purpose, so that state left from one case would show in the
 * next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/text/RichText.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/town/BuildingChoiceItem.h"
#include "features/town/BuildingDescView.h"
#include "features/town/BuildingModel.h"
#include "features/town/BuildingSelectionWindow.h"
#include "features/town/TownBirthAnimator.h"
#include "features/town/TownChoiceView.h"
#include "features/town/TownDetailView.h"
#include "foundation/ui/TopRibbonCloseButton.h"
#include "engine/render/Canvas.h"
#include "features/town/TownLot.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "features/town/PersonSelectionWindow.h"
#include "features/town/TownBirthChoiceItem.h"
#include "features/town/AddPersonButton.h"
#include "features/town/CostTypeButton.h"
#include "features/town/TownScreenFixture.h"

using namespace kinloom;
using config::CostType;
using towntest::Color;
using towntest::Vec2;

namespace {

class TownChoiceViewsTest : public towntest::TownScreenFixture {
protected:
    static float AlphaOf(const TownPerson& card) { return card._canvasGroup->GetAlpha(); }
    // Builds a new button on every call, so a case in a loop does not inherit the look of the one
    // before.
    CostTypeButton& Price(std::string name = "Price") {
        return CostTypeButton::BuildInto(*canvasObject, std::move(name), {220, 90}, Color::FromBytes(0x4C, 0xAF, 0x50));
    }
};

TEST_F(TownChoiceViewsTest, APriceShowsTheLookOfItsTypeAndAlwaysItsAmount) {
    struct Case {
        CostType type;
        bool ads, currency;
        const char* icon;
    } cases[] = {
        {CostType::Ads, true, false, ""},
        {CostType::Coins, false, true, "🪙"},
        {CostType::Hammers, false, true, "🔨"},
        {CostType::Free, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CostTypeButton& price = Price();
        price.SetUp({c.type, 1250});
        Step(3);
        // The two looks exclude each other, and a free price shows neither. The amount is written
        // in all four cases, even when the part that would show it is hidden.
        EXPECT_EQ(price.adsVisuals->IsActiveSelf(), c.ads);
        EXPECT_EQ(price.currencyVisuals->IsActiveSelf(), c.currency);
        EXPECT_EQ(price.currencyCost->GetText(), "1250");
        // Reading the first character tells the rows that name an icon from those that do not.
        if (*c.icon) EXPECT_EQ(price.currencyIcon->GetSprite(), Sprite::Emoji(c.icon));
        else EXPECT_TRUE(price.currencyIcon->GetSprite().Empty());
    }
}

TEST_F(TownChoiceViewsTest, AMissingCurrencyIconLeavesTheIconEmptyAndTheAmountShownWithALog) {
    engine::LogCapture logs;
    CostTypeButton& price = Price();
    // The atlas name has to be changed before SetUp, which is given the price whose icon is looked
    // up.
    price.iconAtlas = "NoSuchAtlas";
    price.SetUp({CostType::Hammers, 30});
    Step(3);
    EXPECT_TRUE(price.currencyIcon->GetSprite().Empty());
    EXPECT_TRUE(price.currencyVisuals->IsActiveSelf());
    EXPECT_EQ(price.currencyCost->GetText(), "30");
    // Exactly one warning after three frames: the failed lookup must not be logged again on each
    // of them.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "The price icon \"Hammer\""), 1);
}

TEST_F(TownChoiceViewsTest, TheAddPersonButtonKeepsItsStartingLookAsActiveAndFollowsInteractivity) {
    engine::ui::ViewBuilder b(*canvasObject);
    b.Panel("AddPerson").Size({260, 120});
    auto& add = b.Last().AddComponent<AddPersonButton>();
    b.Image("Frame", Sprite::Shape("shape/rounded?r=20"), Color::FromBytes(0xF2, 0xC9, 0x4C)).Stretch().Bind(add._frameImage);
    b.Image("FrameIcon", Sprite::Emoji("👶"), Color::White()).Size({60, 60}).Bind(add._frameIcon);
    b.Image("ButtonImage", Sprite::Shape("shape/rounded?r=10")).Size({220, 90}).Bind(add._buttonSprite);
    b.End();
    add.costTypeButton = &CostTypeButton::BuildInto(b.Last(), "Price", {200, 80}, Color::FromBytes(0x4C, 0xAF, 0x50));
    // Just the inactive look is filled in. What the frame and button return to later can come from
    // nowhere but the look the images were built with.
    add._inactivePreset._frameSprite = Sprite::Shape("shape/rounded?r=4");
    add._inactivePreset._frameColor = Color::FromBytes(0x90, 0x90, 0x90);
    add._inactivePreset._frameIconColor = Color::FromBytes(0x60, 0x60, 0x60);
    add._inactivePreset._buttonSprite = Sprite::Shape("shape/rounded?r=2");
    int presses = 0;
    add.ButtonCallback.Add(add, [&] { ++presses; });
    // Lets the component start while the images still have their original look, before the first
    // switch replaces it.
    Step(2);

    add.SetButtonInteractable(false);
    EXPECT_FALSE(add.costTypeButton->actionButton->GetInteractable());
    EXPECT_EQ(add._frameImage->GetSprite(), add._inactivePreset._frameSprite);
    EXPECT_EQ(add._frameImage->GetColor(), add._inactivePreset._frameColor);
    EXPECT_EQ(add._frameIcon->GetColor(), add._inactivePreset._frameIconColor);
    EXPECT_EQ(add._buttonSprite->GetSprite(), add._inactivePreset._buttonSprite);
    // Presses the price button inside, whose press is what reaches ButtonCallback while the button
    // is enabled.
    add.costTypeButton->actionButton->Press();
    EXPECT_EQ(presses, 0) << "a disabled price button raises nothing";

    add.SetButtonInteractable(true);
    EXPECT_TRUE(add.costTypeButton->actionButton->GetInteractable());
    // Switching back must restore the built look and not leave the preset's sprites and colours in
    // place.
    EXPECT_EQ(add._frameImage->GetSprite(), Sprite::Shape("shape/rounded?r=20"));
    EXPECT_EQ(add._frameImage->GetColor(), Color::FromBytes(0xF2, 0xC9, 0x4C));
    EXPECT_EQ(add._buttonSprite->GetSprite(), Sprite::Shape("shape/rounded?r=10"));
    add.costTypeButton->actionButton->Press();
    EXPECT_EQ(presses, 1);
}

}  // namespace

namespace {

class TownBirthChoiceTest : public towntest::TownScreenFixture {
protected:
    // Builds the window, switches its root on and runs two frames, so that its components have
    // started before a test fills it.
    PersonSelectionWindow& Window() {
        auto& root = engine::SceneObject::CreateUI("PersonSelection", canvasObject);
        PersonSelectionWindow& w = PersonSelectionWindow::BuildInto(root);
        root.SetActive(true);
        Step(2);
        return w;
    }
    // Makes one record per label, with ids id0, id1 and so on, and men at even places. An empty
    // label means no occupation; a filled one gives Doctor whatever the text says, since the tests
    // look at the label alone.
    static std::vector<TownPersonData> Records(std::vector<std::string> labels) {
        std::vector<TownPersonData> out;
        for (size_t i = 0; i < labels.size(); ++i) {
            TownPersonData d("id" + std::to_string(i), "", "Name" + std::to_string(i));
            d.Gender = i % 2 ? Gender::Female : Gender::Male;
            d.Occupation = labels[i].empty() ? Occupation::None : Occupation::Doctor;
            d.ReqLabel = labels[i];
            out.push_back(d);
        }
        return out;
    }
};

// Candidate i is special when i is below the count and a price exists. A count of 1 gives just the
// first, a count of 5 still gives no more than the three there are, and without a price the count
// does not matter.
TEST_F(TownBirthChoiceTest, OnlyAsManyCandidatesAsTheRemoteCountAreSpecialAndOnlyWithAPrice) {
    const std::optional<CostItem> price = CostItem(CostType::Hammers, 5);
    struct Case {
        int count;
        std::optional<CostItem> price;
        std::vector<bool> special;
    } cases[] = {
        {0, price, {false, false, false}},
        {1, price, {true, false, false}},
        {3, price, {true, true, true}},
        {5, price, {true, true, true}},
        {3, std::nullopt, {false, false, false}},
    };
    for (const Case& c : cases) {
        std::vector<bool> got;
        for (int i = 0; i < 3; ++i) got.push_back(TownBirthChoiceItem::SpecialPriceOf(i, c.count, c.price).has_value());
        EXPECT_EQ(got, c.special) << c.count;
    }
}

TEST_F(TownBirthChoiceTest, TheWindowShowsTheShippedSpecialPricesTitlesAndReportsEveryPickToOneCallback) {
    StartShipped();  // two special candidates at 5 hammers, a reshuffle of 30 coins
    PersonSelectionWindow& w = Window();
    std::vector<std::pair<TownBirthChoiceItemNew*, bool>> picks;
    w.BirthChoicePickedCallback.Add(w, [&](TownBirthChoiceItemNew& item) { picks.emplace_back(&item, item.IsAd()); });
    int reshuffles = 0;
    w.BirthChoiceReshuffleCallback.Add(w, [&] { ++reshuffles; });
    // The three labels cover a plain title, a missing one and one with markup that has to be shown
    // as text.
    w.ResetView(Records({"Doctor", "", "<b>Chef</b>"}));
    Step(3);
    for (int i = 0; i < 3; ++i) {
        TownBirthChoiceItemNew& item = *w._items[i];
        // The shipped count is two, so items 0 and 1 take the special look and item 2 the regular
        // one. For each item one of the two buttons must be hidden, or it would offer two prices.
        const bool special = i < 2;
        EXPECT_EQ(item.IsAd(), special) << i;
        EXPECT_EQ(item._pickAdButton->GetSceneObject().IsActiveSelf(), special) << i;
        EXPECT_EQ(item._pickNormalButton->GetSceneObject().IsActiveSelf(), !special) << i;
        EXPECT_EQ(item.premium[0]->IsActiveSelf(), special) << i;
        EXPECT_EQ(item.regular[0]->IsActiveSelf(), !special) << i;
        EXPECT_EQ(item.Person()->ID, "id" + std::to_string(i));
    }
    EXPECT_EQ(w._items[0]->_pickAdButton->currencyCost->GetText(), "5");
    EXPECT_EQ(w._items[0]->_titleText->GetText(), "Doctor");
    EXPECT_EQ(w._items[1]->_titleText->GetText(), "") << "no requirement label, no title";
    EXPECT_EQ(w._items[2]->_titleText->GetText(), engine::EscapeRichText("<b>Chef</b>")) << "marks shown as they are";
    EXPECT_EQ(w._reshuffleButton->currencyCost->GetText(), "30");

    w._items[0]->_pickAdButton->actionButton->Press();
    w._items[2]->_pickNormalButton->Press();
    w._reshuffleButton->actionButton->Press();
    // Stops here when a pick is missing, since the next lines index into the list.
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0], std::make_pair(w._items[0].Get(), true));
    EXPECT_EQ(picks[1], std::make_pair(w._items[2].Get(), false));
    EXPECT_EQ(reshuffles, 1);

    // The argument says whether the player may reshuffle or close: false takes both buttons away.
    w.SetTutorial(false);
    EXPECT_FALSE(w._reshuffleButton->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(w.closeBtn->GetSceneObject().IsActiveSelf());
    w.SetTutorial(true);
    // Closing goes through the window's own handler; the test registers none for it.
    w.closeBtn->Press();
    EXPECT_FALSE(w.GetSceneObject().IsActiveSelf()) << "close hides the window";
}

TEST_F(TownBirthChoiceTest, WithoutRemotePricesNoCandidateIsSpecialAndTheReshuffleCostsThirtyCoins) {
    // Settings without prices. Special candidates then disappear, because they need a price, while
    // the reshuffle falls back to a built-in cost.
    StartWith(R"({"models": {}})");
    PersonSelectionWindow& w = Window();
    w.ResetView(Records({"Doctor", "Doctor", "Doctor"}));
    Step(3);
    for (auto& item : w._items) EXPECT_FALSE(item->IsAd());
    EXPECT_EQ(w._reshuffleButton->currencyCost->GetText(), "30");
    // The shipped settings also cost 30, so the currency look and the coin icon are checked along
    // with the amount.
    EXPECT_TRUE(w._reshuffleButton->currencyVisuals->IsActiveSelf());
    EXPECT_EQ(w._reshuffleButton->currencyIcon->GetSprite(), Sprite::Emoji("🪙"));
}

}  // namespace

namespace {

// Holds one balloon and records what it reports: changes between shown and hidden, cleared slots
// and presses of the build button.
class BalloonTest : public towntest::TownScreenFixture {
protected:
    void SetUp() override {
        TownScreenFixture::SetUp();
        balloon = &BuildingDescView::BuildInto(*canvasObject);
        balloon->ShowStateChangedCallback.Add(*balloon, [this](bool shown) { states.push_back(shown); });
        balloon->ClearSlotClickedCallback.Add(*balloon, [this](int i) { cleared.push_back(i); });
        balloon->ActionCallback.Add(*balloon, [this] { ++builds; });
        // The listeners are already in place during these frames, so states may hold entries from
        // the start. A test that compares the list clears it first.
        Step(2);
    }
    TownPersonData Placed() const { return cards[1]->ToData(); }
    // Makes n requirements with the labels Req0, Req1 and so on, so a label in a slot tells which
    // requirement landed there.
    static std::vector<BuildingPersonReq> Reqs(int n) {
        std::vector<BuildingPersonReq> reqs;
        for (int i = 0; i < n; ++i) reqs.push_back({"Req" + std::to_string(i), Gender::Female, Occupation::Doctor});
        return reqs;
    }
    bool Shown(int slot) const { return balloon->_slots[slot]->GetSceneObject().IsActiveSelf(); }
    bool ClearShown(int slot) const { return balloon->_closeButtons[slot]->GetSceneObject().IsActiveSelf(); }
    // A slot and its person lie over each other and are switched by alpha, so one of them being
    // active does not tell which is visible.
    float PersonAlpha(int slot) const { return balloon->_persons[slot]->_canvasGroup->GetAlpha(); }

    BuildingDescView* balloon = nullptr;
    std::vector<bool> states;
    std::vector<int> cleared;
    int builds = 0;
};

TEST_F(BalloonTest, TheBalloonGrowsFromItsAnchorAndKeepsItsBoxOnTheCanvas) {
    // Equal widths take the slot count out of the first part, so just the position varies.
    balloon->_boxWidths = {400, 400, 400, 400};
    struct Case {
        float x, pivot, boxX;
    } cases[] = {{-360, 0, -75}, {-50, 310.f / 720, -50}, {0, 0.5f, 0}, {200, 560.f / 720, 75}, {360, 1, 75}};
    for (const Case& c : cases) {
        balloon->RepositionAndResize({c.x, 140}, 3);
        // The pivot is the anchor's place across the 720 wide canvas: x = 200 gives (200 + 360) /
        // 720 = 560 / 720. The balloon therefore grows out of the point its arrow marks.
        EXPECT_NEAR(balloon->_containerRectTransform->GetPivot().x, c.pivot, 1e-5f) << c.x;
        // The box follows the anchor until 75 from the middle and stops there, while the arrow
        // goes on to the anchor itself. For x = 200 the box stays at 75 and the arrow is at 200.
        EXPECT_FLOAT_EQ(balloon->_boxRectTransform->GetAnchoredPosition().x, c.boxX) << c.x;
        EXPECT_FLOAT_EQ(balloon->_boxRectTransform->GetSizeDelta().x, 400);
        EXPECT_FLOAT_EQ(balloon->_arrowRectTransform->GetAnchoredPosition().x, c.x);
        // The root takes just the height. The sideways part is left to the arrow and the box,
        // which move differently.
        EXPECT_EQ(balloon->_rectTransform->GetAnchoredPosition(), Vec2(0, 140));
    }
    // More slots than widths: the last width, logged, instead of reading past the list.
    engine::LogCapture logs;
    balloon->_boxWidths = {180, 300};
    balloon->RepositionAndResize({0, 0}, 4);
    // Four slots ask for a fourth width where two exist, so the last one, 300, is used.
    EXPECT_FLOAT_EQ(balloon->_boxRectTransform->GetSizeDelta().x, 300);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "A balloon of 4 slots has no box width"), 1);
}

TEST_F(BalloonTest, TheBuildViewShowsOneSlotPerRequirementThePlacedPersonAndTheCost) {
    // Both values run on the same balloon; the build button stays visible in either case and
    // changes just whether it can be pressed.
    for (bool buildable : {false, true}) {
        SCOPED_TRACE(buildable);
        balloon->SetAsBuildView({-100, 200}, Reqs(3), {TownPersonData::NewEmpty(), Placed(), TownPersonData::NewEmpty()}, 1250, buildable);
        // Three requirements use the first three of five slots, and the rest have to be hidden.
        EXPECT_EQ((std::vector<bool>{Shown(0), Shown(1), Shown(2), Shown(3), Shown(4)}),
                  (std::vector<bool>{true, true, true, false, false}));
        // A clear button belongs to a filled slot, so just the middle one has it.
        EXPECT_EQ((std::vector<bool>{ClearShown(0), ClearShown(1), ClearShown(2)}), (std::vector<bool>{false, true, false}));
        EXPECT_EQ((std::vector<float>{PersonAlpha(0), PersonAlpha(1), PersonAlpha(2)}), (std::vector<float>{0, 1, 0}));
        EXPECT_EQ(balloon->_persons[1]->ID, Placed().Id());
        EXPECT_FLOAT_EQ(balloon->_slots[0]->_canvasGroup->GetAlpha(), 1) << "an empty slot shows";
        EXPECT_FLOAT_EQ(balloon->_slots[1]->_canvasGroup->GetAlpha(), 0) << "a filled slot gives way to its person";
        EXPECT_EQ(balloon->_slots[2]->_labelText->GetText(), "Req2");
        EXPECT_TRUE(balloon->_actionButton->GetSceneObject().IsActiveSelf());
        EXPECT_EQ(balloon->_actionButton->GetInteractable(), buildable);
        EXPECT_EQ(balloon->_costText->GetText(), "1250");
        EXPECT_FALSE(balloon->_labelGO->IsActiveSelf());
    }
}

TEST_F(BalloonTest, TheResidentsViewShowsPersonsWithoutClearButtonsOrBuildButton) {
    // Fills all five slots first, so that clear buttons, persons and the build button are there
    // for the residents view to remove.
    balloon->SetAsBuildView({0, 0}, Reqs(5), {Placed(), Placed(), Placed(), Placed(), Placed()}, 3, true);
    balloon->SetAsBirthView({0, 0}, {Placed(), Placed()});
    EXPECT_EQ((std::vector<bool>{Shown(0), Shown(1), Shown(2)}), (std::vector<bool>{true, true, false}));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(ClearShown(i)) << i;
    EXPECT_EQ((std::vector<float>{PersonAlpha(0), PersonAlpha(1)}), (std::vector<float>{1, 1}));
    EXPECT_FALSE(balloon->_actionButton->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(balloon->_labelGO->IsActiveSelf());
}

TEST_F(BalloonTest, ADraggedPersonShowsOverItsSlotUntilPlacedOrCleared) {
    balloon->SetAsBuildView({0, 0}, Reqs(2), {TownPersonData::NewEmpty(), TownPersonData::NewEmpty()}, 3, false);
    // A slot is recognised by identity. A slot the balloon does not own, and null, both give -1.
    EXPECT_EQ(balloon->GetSlotIndex(balloon->_slots[1].Get()), 1);
    EXPECT_EQ(balloon->GetSlotIndex(slots[0]), -1) << "a slot of another view";
    EXPECT_EQ(balloon->GetSlotIndex(nullptr), -1);
    for (bool correct : {true, false}) {
        // This is the preview while a card hovers over the slot. The person shown must let the
        // pointer through, because blocking it would cut the slot off from the drag that is still
        // going on, and there is nothing to clear yet.
        balloon->UpdateSlotView(0, Placed(), correct);
        EXPECT_FLOAT_EQ(PersonAlpha(0), 1);
        EXPECT_FALSE(balloon->_persons[0]->_canvasGroup->GetBlocksRaycasts()) << "the dragged card stays under the pointer";
        EXPECT_FALSE(ClearShown(0));
        EXPECT_EQ(balloon->_slots[0]->_slotImage->GetColor(), correct ? balloon->_slots[0]->_correctColor : balloon->_slots[0]->_wrongColor);
    }
    // Clearing has to undo four things: the person's alpha, the slot's alpha, its raycasts and its
    // colour.
    balloon->ClearSlotView(0);
    EXPECT_FLOAT_EQ(PersonAlpha(0), 0);
    EXPECT_FLOAT_EQ(balloon->_slots[0]->_canvasGroup->GetAlpha(), 1);
    EXPECT_TRUE(balloon->_slots[0]->_canvasGroup->GetBlocksRaycasts());
    EXPECT_EQ(balloon->_slots[0]->_slotImage->GetColor(), balloon->_slots[0]->_defaultColor);
    // The last argument says whether the placement can be undone; with false no clear button
    // appears.
    balloon->UpdateSlotFinalView(0, Placed(), false);
    EXPECT_FALSE(ClearShown(0)) << "placed without a way back";
    // Once placed, pointer hits pass from the slot to the person, the reverse of the state during
    // a drag.
    EXPECT_TRUE(balloon->_persons[0]->_canvasGroup->GetBlocksRaycasts());
    EXPECT_FALSE(balloon->_slots[0]->_canvasGroup->GetBlocksRaycasts());
}

TEST_F(BalloonTest, EveryShowStateChangeIsReportedEvenWhenAlreadyHidden) {
    // Drops what was reported while the balloon was being set up.
    states.clear();
    // The balloon is hidden already, yet both ways of hiding must report it, which gives the first
    // two false entries below.
    balloon->AnimateHide();
    balloon->ImmediateHide();
    EXPECT_NEAR(balloon->AnimateShow().Duration(), 0.25f, 1e-5f);
    // The flag and the raycasts change when the call is made, not when the growth ends.
    EXPECT_TRUE(balloon->IsShow);
    EXPECT_TRUE(balloon->_canvasGroup->GetBlocksRaycasts());
    Step(30);
    EXPECT_NEAR(balloon->_containerRectTransform->GetLocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(balloon->AnimateHide().Duration(), 0.15f, 1e-5f);
    // No frame has run since the last hide, so the report and the end of pointer hits come at its
    // start and not after its 0.15 s.
    EXPECT_EQ(states, (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(balloon->_canvasGroup->GetBlocksRaycasts());
}

}  // namespace

namespace {

class ModelChoiceTest : public towntest::TownScreenFixture {
protected:
    // The object is created from the name before the name is moved into the model; the other way
    // round it would be built from a moved-from string.
    BuildingModel& Model(std::string name, const char* emoji, PaymentType payment) {
        auto& o = engine::SceneObject::Create("Model " + name);
        auto& m = o.AddComponent<BuildingModel>();
        m.ModelName = std::move(name);
        m.IconSprite = Sprite::Emoji(emoji);
        m.PaymentType = payment;
        return m;
    }
    // The root is switched on and given two frames before the test fills the window or adds items
    // to it.
    BuildingSelectionWindow& Window() {
        auto& root = engine::SceneObject::CreateUI("BuildingSelection", canvasObject);
        BuildingSelectionWindow& w = BuildingSelectionWindow::BuildInto(root);
        root.SetActive(true);
        Step(2);
        return w;
    }
};

// Each of the two conditions fails alone: none has a count of 100 but no kind, and zero has a kind
// but nothing to give. A null reward counts as no reward.
TEST_F(ModelChoiceTest, ARewardShowsOnlyWithAKindAndACount) {
    auto& item = BuildingChoiceItem::BuildInto(*canvasObject, "Item");
    const SimpleGameItem none{GameItemType::None, 100}, zero = SimpleGameItem::Coins(0), coins = SimpleGameItem::Coins(100);
    struct Case {
        const SimpleGameItem* reward;
        bool shown;
    } cases[] = {{nullptr, false}, {&none, false}, {&zero, false}, {&coins, true}};
    for (const Case& c : cases) {
        item.SetReward(c.reward);
        EXPECT_EQ(item._currencyReward->IsActiveSelf(), c.shown);
    }
    EXPECT_EQ(item._simpleGameItemView->amount->GetText(), "+100");
}

TEST_F(ModelChoiceTest, TheWindowShowsEachModelHidesTheRestAndReportsThePickWithItsSite) {
    BuildingSelectionWindow& w = Window();
    // Adds an item beyond those the window was built with, so hiding the unused ones has to cover
    // the whole list and not a fixed number.
    w._items.emplace_back(&BuildingChoiceItemNew::BuildInto(*canvasObject, "Item3"));
    Step(2);
    auto& lotObject = engine::SceneObject::Create("Lot");
    TownLot& lot = lotObject.AddComponent<TownLot>();
    std::vector<std::pair<BuildingModel*, TownLot*>> picks;
    w.BuildingChoicePickedCallback.Add(w, [&](BuildingChoiceItemNew& item, TownLot* at) { picks.emplace_back(item.Model(), at); });
    BuildingModel& normal = Model("default", "🏠", PaymentType::None);
    BuildingModel& premium = Model("castle", "🏰", PaymentType::HardCurrency);
    const SimpleGameItem reward = SimpleGameItem::Coins(100);
    // One price and one reward are passed for the whole window, and it applies them to the premium
    // model alone.
    w.ResetView(&lot, {&normal, &premium}, {CostType::Coins, 50}, &reward);
    Step(3);
    EXPECT_EQ((std::vector<bool>{w._items[0]->GetSceneObject().IsActiveSelf(), w._items[1]->GetSceneObject().IsActiveSelf(),
                                 w._items[2]->GetSceneObject().IsActiveSelf(), w._items[3]->GetSceneObject().IsActiveSelf()}),
              (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(w._items[1]->icon->GetSprite(), Sprite::Emoji("🏰"));
    EXPECT_TRUE(w._items[1]->_pickAdButton->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(w._items[1]->_pickNormalButton->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(w._items[1]->premium[0]->IsActiveSelf());
    EXPECT_EQ(w._items[1]->_pickAdButton->currencyCost->GetText(), "50");
    EXPECT_FALSE(w._items[0]->_pickAdButton->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(w._items[0]->regular[0]->IsActiveSelf());
    EXPECT_FALSE(w._items[0]->_currencyReward->IsActiveSelf()) << "a normal model pays nothing";
    EXPECT_TRUE(w._items[1]->_currencyReward->IsActiveSelf());
    EXPECT_EQ(w._items[1]->_simpleGameItemView->amount->GetText(), "+100");

    // Pressed in the opposite order of the items, so the list also shows that a pick reports the
    // item pressed. Both picks must carry the site given to ResetView.
    w._items[1]->_pickAdButton->actionButton->Press();
    w._items[0]->_pickNormalButton->Press();
    EXPECT_EQ(picks, (std::vector<std::pair<BuildingModel*, TownLot*>>{{&premium, &lot}, {&normal, &lot}}));
    w.SetTutorial(false);
    EXPECT_FALSE(w.close->GetSceneObject().IsActiveSelf());
}

}  // namespace

namespace {

TEST_F(TownChoiceViewsTest, TheOldPanelWritesTheNameFillsItsBarAtItsSpeedAndSplitsIt) {
    TownDetailView& panel = TownDetailView::BuildInto(*canvasObject);
    panel.SetTownName("Willow Creek");
    // The name is written to two texts, and both have to follow it.
    EXPECT_EQ(panel._townNameText->GetText(), "Willow Creek");
    EXPECT_EQ(panel._townNamePlaceholderText->GetText(), "Willow Creek");

    struct Fill {
        float to, duration;
    } fills[] = {{0.5f, 0.3f}, {0.8f, 0.2f}, {0.8f, 0}};  // min(|to - now| / 1.5, 0.3)
    // Each fill starts where the last one ended, so the order of the rows matters. From an empty
    // bar, 0.5 / 1.5 = 0.33 is cut to 0.3; from 0.5 to 0.8 it is 0.3 / 1.5 = 0.2; the repeated
    // target has no way to go and takes no time.
    for (const Fill& f : fills) {
        engine::tween::Tween bar = panel.AnimateBar(f.to);
        EXPECT_NEAR(bar.Duration(), f.duration, 1e-4f) << f.to;
        // 25 frames are about 0.42 s, longer than the cap of 0.3 s.
        Step(25);
        // The full bar is 267.8 wide, so half of it is 133.9.
        EXPECT_NEAR(panel._barRectTransform->GetSizeDelta().x, 267.8f * f.to, 0.01f);
    }

    // Collects the anchors of the marks that are switched on, since unused marks stay in the list
    // and are just hidden.
    auto marks = [&] {
        std::vector<float> at;
        for (auto& m : panel._segmentRectTransforms)
            if (m->GetSceneObject().IsActiveSelf()) at.push_back(m->GetAnchorMin().x);
        return at;
    };
    // Four parts need three marks, at 1/4, 2/4 and 3/4; a single part needs none.
    panel.SetBarSegment(4);
    EXPECT_EQ(marks(), (std::vector<float>{0.25f, 0.5f, 0.75f}));
    panel.SetBarSegment(1);
    EXPECT_TRUE(marks().empty());
}

}  // namespace

namespace {

class OldChoiceViewTest : public towntest::TownScreenFixture {
protected:
    // The frame at which each transform first grows above scale 0, stepping until the sequence ends.
    std::vector<int> GrowthFrames(engine::tween::Sequence seq, const std::vector<engine::Transform*>& items) {
        // A value of -1 stands for a transform that did not grow while the sequence ran.
        std::vector<int> at(items.size(), -1);
        for (int f = 0; f < 200 && seq.IsActive(); ++f) {
            // The frame runs before the scales are read, so 0 means grown by the end of the first
            // frame. The tests compare differences between entries, which do not depend on that
            // start.
            Step();
            for (size_t i = 0; i < items.size(); ++i)
                if (at[i] < 0 && items[i]->GetLocalScale().x > 0) at[i] = f;
        }
        return at;
    }
};

TEST_F(OldChoiceViewTest, TheOldCandidatesPopInOneAfterAnotherAndTheReshuffleOnlyWhenAllowed) {
    TownBirthChoiceView& view = TownBirthChoiceView::BuildInto(*canvasObject);
    int closes = 0;
    view.CloseCallback.Add(view, [&] { ++closes; });
    Step(2);
    struct Case {
        bool reshuffle, close;
        float duration;
    } cases[] = {{false, false, 0.775f}, {true, false, 1.375f}};  // bar ends at 0.375, items 0.3 + 0.1, then 0.2 + 0.4
    // The second case reuses the view after the first has left its items at full size. AnimateShow
    // has to shrink them again, or all three would count as grown in the first frame and the gap
    // of 6 would be lost.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reshuffle);
        engine::tween::Sequence seq = view.AnimateShow(c.reshuffle, c.close);
        // The items end at 0.375 + 0.3 + 0.1 = 0.775 s, and the reshuffle adds 0.2 + 0.4 to reach
        // 1.375 s.
        EXPECT_NEAR(seq.Duration(), c.duration, 1e-3f);
        EXPECT_FALSE(view._blinkParticleGO[0]->IsActiveSelf());
        std::vector<int> at = GrowthFrames(seq, {&view._items[0]->GetTransform(), &view._items[1]->GetTransform(), &view._items[2]->GetTransform()});
        // 0.1 s is 6 frames. The first candidate leads, and the other two follow together.
        EXPECT_EQ(at[1] - at[0], 6) << "0.1 s later";
        EXPECT_EQ(at[2], at[1]);
        EXPECT_TRUE(view._blinkParticleGO[0]->IsActiveSelf());
        EXPECT_NEAR(view._reshuffleButton->GetTransform().GetLocalScale().x, c.reshuffle ? 1 : 0, 1e-4f);
        EXPECT_EQ(view._reshuffleButton->actionButton->GetInteractable(), c.reshuffle);
        EXPECT_NEAR(view._parentCanvasGroup->GetAlpha(), 1, 1e-4f);
        EXPECT_FALSE(view._closeButton->GetSceneObject().IsActiveSelf()) << "a choice that cannot close has no close ribbon";
    }
    // One that may close shows its ribbon, whose press closes it.
    view.AnimateShow(false, true);
    // Two seconds, enough for the whole sequence to end.
    Step(120);
    ASSERT_TRUE(view._closeButton->GetSceneObject().IsActiveSelf());
    view._closeButton->_closeButton->Press();
    EXPECT_EQ(closes, 1);
    // Pointer hits stop with the press itself, before the fade has run, so a second click cannot
    // reach the choice while it disappears.
    EXPECT_FALSE(view._parentCanvasGroup->GetBlocksRaycasts());
    Step(15);
    EXPECT_FLOAT_EQ(view._parentCanvasGroup->GetAlpha(), 0);
}

TEST_F(OldChoiceViewTest, TheOldModelChoiceHidesUnusedItemsAndShowsThePremiumLook) {
    BuildingChoiceView& view = BuildingChoiceView::BuildInto(*canvasObject);
    Step(2);
    auto& o = engine::SceneObject::Create("Model");
    auto& castle = o.AddComponent<BuildingModel>();
    castle.IconSprite = Sprite::Emoji("🏰");
    // Another paid type than in the window test, and it must give the same premium look. The
    // second model's payment type is left at its default, which counts as normal.
    castle.PaymentType = PaymentType::TownCurrency;
    auto& house = engine::SceneObject::Create("Model").AddComponent<BuildingModel>();
    house.IconSprite = Sprite::Emoji("🏠");
    // Two models for a view with at least three items; no site is needed, because nothing is
    // picked here.
    view.ResetView(nullptr, {&castle, &house}, {CostType::Hammers, 12});
    EXPECT_TRUE(view._items[0]->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(view._items[1]->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(view._items[2]->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(view._items[0]->_exclusiveGO->IsActiveSelf());
    EXPECT_FALSE(view._items[0]->_defaultGO->IsActiveSelf());
    // Only the pick button of the model's look shows: no price over a normal model.
    for (int i : {0, 1}) {
        const bool premium = i == 0;
        // Asks for the state including the parents, since a button may be hidden through the look
        // it belongs to and not by its own flag.
        EXPECT_EQ(view._items[i]->_pickAdButton->GetSceneObject().IsActiveInHierarchy(), premium) << i;
        EXPECT_EQ(view._items[i]->_pickNormalButton->GetSceneObject().IsActiveInHierarchy(), !premium) << i;
    }
    EXPECT_EQ(view._items[0]->_iconImages[0]->GetSprite(), Sprite::Emoji("🏰"));
    EXPECT_EQ(view._items[0]->_pickAdButton->currencyCost->GetText(), "12");
    // Without a reshuffle this takes as long as the old candidates do, 0.775 s.
    EXPECT_NEAR(view.AnimateShow(false).Duration(), 0.775f, 1e-3f);
}

}  // namespace

namespace {

// Replaces the playing of clips by a list of their ids, so a test can tell which one was asked for
// without an animation behind it.
class RecordingBirthAnimator : public TownBirthAnimatorNew {
public:
    std::vector<std::string> clips;

protected:
    void PlayClip(std::string id) override { clips.push_back(std::move(id)); }
};

TEST_F(TownChoiceViewsTest, ABirthCarriesACopyOfThePickIntoTheBarOnTheFixedStep) {
    struct Case {
        bool highlight;
        const char* clip;
        float sequence;     // ends when the flight starts, or after the shine's fade-out
        float flightStart;  // 0.2 wait or the grow, idle and shrink, then the 0.25 s scroll
    } cases[] = {{false, "AddPersonNormal", 0.45f, 0.45f}, {true, "AddPersonHighlight", 1.25f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        engine::ui::ViewBuilder b(*canvasObject);
        // The shine starts fully visible, so the alpha of 0 checked after Initialize has to come
        // from Initialize.
        b.Panel("Shine", Color::FromBytes(0xFF, 0xF3, 0xB0)).Size({300, 300}).Group(1);
        auto& animator = engine::SceneObject::CreateUI("Animator", canvasObject).AddComponent<RecordingBirthAnimator>();
        animator._shineCanvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
        // The factory, the parent and the bar are handed over before Initialize and before the
        // birth, which needs them to make the copy and to find the card's place.
        animator._personFactory = factory;
        animator._parentTransform = &canvasObject->GetTransform();
        animator._personBar = bar;
        animator.Initialize();
        EXPECT_FLOAT_EQ(animator._shineCanvasGroup->GetAlpha(), 0);
        TownPerson* preview = factory->CreatePerson(cards[2]->ToData(), canvasObject);
        // A position and a scale unlike the card's own make it visible that the copy starts from
        // the preview.
        preview->GetTransform().SetPosition({360, 800, 0});
        preview->GetTransform().SetLocalScale(1.3f);
        Step();

        // The copy exists as soon as this returns. It takes the card's id and the preview's place,
        // while the card itself turns transparent and keeps a gap open in the bar for the copy to
        // land in.
        engine::tween::Sequence seq = animator.AnimateBirth(*preview, *cards[2], c.highlight);
        EXPECT_NEAR(seq.Duration(), c.sequence, 1e-4f);
        TownPerson* copy = animator.FlyingCopy();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->ID, cards[2]->ID);
        EXPECT_EQ(copy->GetTransform().GetPosition().xy(), Vec2(360, 800));
        EXPECT_FLOAT_EQ(AlphaOf(*cards[2]), 0);
        float peak = 0;
        int frames = 0;
        // Counts frames until the copy is gone, which marks the end of the flight: about 42 for
        // the normal birth (0.45 + 0.25 s) and 75 for the highlighted one (1.0 + 0.25 s). The
        // limit keeps a copy that stays from hanging the test.
        while (animator.FlyingCopy() && frames < 200) {
            Step();
            ++frames;
            // Fetched again after the step, because the copy may have gone in that very frame.
            if (auto* flying = animator.FlyingCopy()) peak = std::max(peak, flying->GetTransform().GetLocalScale().x);
        }
        EXPECT_EQ(animator.clips, std::vector<std::string>{c.clip});
        // The flight of 0.25 s starts with the scroll's end; a few frames of slack for the step boundaries.
        EXPECT_NEAR(frames / 60.f, c.flightStart + 0.25f, 2.5f / 60);
        // The highlight enlarges the copy by 1.2 from the preview's 1.3, to 1.56; a normal birth
        // does not grow beyond 1.3.
        EXPECT_NEAR(peak, c.highlight ? 1.3f * 1.2f : 1.3f, 0.02f);
        EXPECT_FALSE(seq.IsActive() && !c.highlight) << "a normal sequence ends when the flight starts";
        // A third of a second more lets the card be visible again and the shine be gone in both
        // cases.
        Step(20);
        EXPECT_FLOAT_EQ(AlphaOf(*cards[2]), 1);
        EXPECT_FLOAT_EQ(animator._shineCanvasGroup->GetAlpha(), 0);
    }
}

}  // namespace
