/*
 * Drives the snowman popup, its menu button and the menu hook that creates the popup by stepping
 * the engine and reading the widgets. The fixture owns the seasonal manager, the currency manager,
 * a fixed clock and a seeded random source. The popup reaches the managers through its services,
 * whose callbacks write back into counters and lists of the fixture. A test usually sets owned
 * parts and canes first, then calls Make, presses buttons and steps time forward before it checks.
 * That order matters, because the checks right after Make expect the popup to show the data it was
 * built on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "analytics/BaseAnalyticClient.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Particles.h"
#include "engine/audio/Audio.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "features/seasonal/MenuXmas23Manager.h"
#include "features/seasonal/SnowmanPartViews.h"
#include "features/seasonal/Xmas23Bar.h"
#include "features/seasonal/Xmas23BuyAnimator.h"
#include "features/seasonal/Xmas23ClaimView.h"
#include "features/seasonal/Xmas23Popup.h"
#include "features/seasonal/Xmas23TutorialPopup.h"
#include "features/stories_skins_shop/SkinType.h"
#include "features/town/RecommendPlayPopup.h"
#include "foundation/ui/TopRibbonCloseButton.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameFixture.h"
#include "menu/MainMenuBannerHandler.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

// Every event the popup reports, by name.
struct Recorder : BaseAnalyticClient {
    AnalyticType Type() const override { return AnalyticType::Game; }
    // Keeps a copy, so a test can read the name and parameters long after the popup has finished
    // reporting.
    void Send(const AnalyticEvent& event) override { events.push_back(event); }
    std::vector<AnalyticEvent> events;
};

// The shipped snowman catalogue on 10 December 2023, the popup built on a 720x1280 canvas drawn off screen.
class Xmas23PopupTest : public GameTest {
protected:
    // The configuration, wallet, clock and random source go in before Initialize, so the manager
    // starts with its final inputs. The popup is left to Make, which gives each test room to set
    // up ownership and balances first.
    void SetUp() override {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        xmas.SetConfig(Xmas23Config::Load());
        // A fatal failure here makes the test framework skip the test body, so a broken catalogue
        // is reported as its own problem text and not as a crash on a missing part.
        ASSERT_TRUE(xmas.Config().IsUsable()) << xmas.Config().problem;
        xmas.SetCurrencyManager(&currency);
        xmas.SetClock(&clock);
        xmas.SetRandom(&random);
        xmas.Initialize();
        canvas = &engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // Build puts the popup component on the root, which is why it is fetched only afterwards.
    // Services must be in place before Initialize; the last step lets a first frame pass before
    // the test looks at anything.
    Xmas23Popup& Make() {
        auto& root = engine::SceneObject::CreateUI("Xmas23Popup", canvas);
        Xmas23Popup::Build(root);
        Xmas23Popup& popup = *root.GetComponent<Xmas23Popup>();
        popup.SetServices(Services());
        popup.Initialize();
        Sort(popup);
        Step();
        return popup;
    }
    // The callbacks capture the fixture, so what the popup does ends up in its members: feedback
    // is counted, gifts and skin ids are listed in the order they arrive. The fixed level 12 is
    // what the play offer later shows as "Lv. 12".
    Xmas23Popup::Services Services() {
        Xmas23Popup::Services s;
        s.xmas = &xmas;
        s.currency = &currency;
        s.feedback = [this] { ++feedbacks; };
        s.levelNumber = [] { return 12; };
        s.grant = [this](const GameItem& gift) { granted.push_back(gift); };
        s.useSkin = [this](const std::string& id) { usedSkins.push_back(id); };
        // The popup hands over a function that wants a client. It is run at once on the recorder,
        // so the events stand in the order in which they were reported.
        s.analytics = [this](const std::function<void(BaseAnalyticClient&)>& event) { event(recorder); };
        return s;
    }
    // The skin kinds by their ids' prefixes.
    static void Sort(Xmas23Popup& popup) {
        // rfind with position 0 can match only at the start, so it is a prefix test:
        // "background_xmas23" gives Background, while an id that merely contains "panel" further
        // on gives 0, as does an unknown one.
        popup._claimView->skinKindOf = [](const std::string& id) {
            if (id.rfind("panel", 0) == 0) return static_cast<int>(SkinType::Panel);
            if (id.rfind("background", 0) == 0) return static_cast<int>(SkinType::Background);
            if (id.rfind("frame", 0) == 0) return static_cast<int>(SkinType::Frame);
            return 0;
        };
    }
    // Sixty steps make a second. Adding 0.5 before the cast rounds to the nearest step: 0.83 s is
    // 49.8 steps and runs 50, where plain truncation would run 49.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    // Steps twice before comparing, so a change made just before the call has had frames to reach
    // the picture.
    void Shot(const std::string& name) {
        Step(2);
        testsupport::ExpectShot(GetEngine(), dir, name);
    }
    const std::vector<SnowmanPart>& Parts() const { return xmas.Config().snowmanRepo.GetAllParts(); }
    // Writes ownership straight into the data, so no canes are spent and no buy is reported. The
    // index is not checked, so the count must stay within the catalogue.
    void OwnFirst(int count) {
        for (int i = 0; i < count; ++i) xmas.Data().OwnSnowmanPart(Parts()[static_cast<size_t>(i)].PartId);
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : recorder.events) names.push_back(e.name);
        return names;
    }
    // Reads the object's own flag only: an active object under a hidden parent still counts as
    // shown. A null component counts as not shown.
    static bool Shown(const engine::Component* c) { return c && c->GetSceneObject().IsActiveSelf(); }

    // Noon is given in local time and then converted, so the local date is 10 December whatever
    // time zone the machine is in. The clock, the random source and the wallet are declared before
    // the manager that points to them, so they are destroyed after it.
    engine::ManualClock clock{engine::DateTime(2023, 12, 10, 12, 0, 0, engine::DateTimeKind::Local).ToUniversalTime()};
    // The fixed seed makes the randomly picked parts repeat from run to run.
    engine::Random random{20231210};
    GameCurrencyManager currency;
    GameXmas23Manager xmas;
    engine::SceneObject* canvas = nullptr;
    Recorder recorder;
    int feedbacks = 0;
    std::vector<GameItem> granted;
    std::vector<std::string> usedSkins;
};

TEST_F(Xmas23PopupTest, TheBarFillsByMilestoneAndShowsTheGiftsNotTaken) {
    Xmas23Popup& popup = Make();
    Xmas23Bar& bar = *popup._bar;
    // The expected values follow straight lines between milestones at 10, 20 and 30 parts, which
    // sit at 0.3, 0.65 and 1. Eleven parts are a tenth of the way through the second stretch: 0.3
    // + 0.1 * 0.35 = 0.335. Beyond 30 the fill stays at 1.
    for (auto [value, fill] : std::vector<std::pair<int, float>>{{0, 0}, {1, 0.03f}, {10, 0.3f}, {11, 0.335f}, {20, 0.65f}, {30, 1}, {35, 1}}) {
        SCOPED_TRACE(value);
        EXPECT_NEAR(bar.GetFillPct(value), fill, 1e-5f);
    }
    // Twelve parts give 0.3 + 0.2 * 0.35 = 0.37. The claimed list has one entry for three
    // milestones on purpose, so the second has to do without one.
    bar.UpdateViewImmediate(12, {true});
    EXPECT_NEAR(bar.FillAmount(), 0.37f, 1e-5f);
    EXPECT_FALSE(bar.GetBarMilestone(0)->IsGiftImageEnabled()) << "claimed";
    EXPECT_TRUE(bar.GetBarMilestone(1)->IsGiftImageEnabled()) << "beyond the list counts as not claimed";
    // Twelve has passed the first milestone but not the second, so their nodes carry different
    // sprites.
    EXPECT_EQ(bar.GetBarMilestone(0)->_nodeImage->GetSprite(), bar.GetBarMilestone(0)->_nodeActiveImage);
    EXPECT_EQ(bar.GetBarMilestone(1)->_nodeImage->GetSprite(), bar.GetBarMilestone(1)->_nodeInactiveImage);
    // An index past either end gives null and not an out-of-range read.
    EXPECT_EQ(bar.GetBarMilestone(3), nullptr);
    EXPECT_EQ(bar.GetBarMilestone(-1), nullptr);
    EXPECT_EQ(bar.GetBarMilestone(2)->_nodeText->GetText(), "30");
}

TEST_F(Xmas23PopupTest, GridItemsShowTheirStateAndATapSwapsThePartOnTheSnowman) {
    // The catalogue is grouped by kind with the heads first, so these three compete for the same
    // slot on the snowman.
    const std::string used = Parts()[0].PartId, owned = Parts()[1].PartId, locked = Parts()[2].PartId;
    xmas.Data().OwnSnowmanPart(used);
    xmas.Data().OwnSnowmanPart(owned);
    xmas.UseSnowmanPart(used);
    Xmas23Popup& popup = Make();
    // The alpha is that of the tab's own background: it is clear on the selected tab and opaque on
    // the others.
    EXPECT_FLOAT_EQ(popup._snowmanPartTabs[0]->_backgroundImage->GetColor().a, 0) << "active tab";
    EXPECT_FLOAT_EQ(popup._snowmanPartTabs[1]->_backgroundImage->GetColor().a, 1) << "inactive tab";
    EXPECT_TRUE(popup.FindSlot(SnowmanPartType::Head)->IsPartImageEnabled());
    EXPECT_FALSE(popup.FindSlot(SnowmanPartType::Eyes)->IsPartImageEnabled());
    // Index 7 is the eighth box, which has no part to show and is hidden.
    EXPECT_FALSE(Shown(popup._snowmanPartItems[7].Get())) << "seven parts of a kind, eight boxes";

    // One row per state: the part, then whether its question mark, its icon and its used mark are
    // expected.
    struct Case {
        std::string id;
        SnowmanPartState state;
        bool question, icon, mark;
    };
    for (const Case& c : std::vector<Case>{{used, SnowmanPartState::Used, false, true, true},
                                           {owned, SnowmanPartState::Unlocked, false, true, false},
                                           {locked, SnowmanPartState::Locked, true, false, false}}) {
        SCOPED_TRACE(c.id);
        SnowmanPartItem* item = popup.FindItem(c.id);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->ViewState(), c.state);
        EXPECT_EQ(Shown(item->_questionMark.Get()), c.question);
        EXPECT_EQ(item->IsIconImageEnabled(), c.icon);
        EXPECT_EQ(Shown(item->_usedImage.Get()), c.mark);
        // The expected box sprite is taken from the item's own fields, so the check is about which
        // sprite is chosen and not about its art.
        const engine::Sprite& box = c.state == SnowmanPartState::Locked ? item->_boxLockedSprite
                                    : c.state == SnowmanPartState::Used ? item->_boxUsedSprite
                                                                        : item->_boxUnlockedSprite;
        EXPECT_EQ(item->_boxImage->GetSprite(), box);
    }

    // Locked: nothing. Used: off, with no highlight. Unlocked: on, highlighted.
    popup.FindItem(locked)->_button->Press();
    // The locked tap leaves the worn part in place, so the next tap still finds it in use. The
    // three taps build on one another and cannot be reordered.
    EXPECT_EQ(xmas.Data().GetUsedSnowmanPartId(SnowmanPartType::Head), used);
    popup.FindItem(used)->_button->Press();
    // An empty id means that nothing is worn in that slot.
    EXPECT_EQ(xmas.Data().GetUsedSnowmanPartId(SnowmanPartType::Head), "");
    EXPECT_FALSE(popup.FindSlot(SnowmanPartType::Head)->IsPartImageEnabled());
    EXPECT_FALSE(popup.IsHighlightRunning());
    EXPECT_EQ(popup.FindItem(used)->ViewState(), SnowmanPartState::Unlocked);
    popup.FindItem(owned)->_button->Press();
    EXPECT_EQ(xmas.Data().GetUsedSnowmanPartId(SnowmanPartType::Head), owned);
    EXPECT_EQ(popup.FindItem(owned)->ViewState(), SnowmanPartState::Used);
    EXPECT_TRUE(popup.IsHighlightRunning());
    // During the highlight a copy stands in for the slot's image, so the slot itself is switched
    // off. It has to come back when the highlight ends, or the part would vanish.
    EXPECT_FALSE(Shown(popup.FindSlot(SnowmanPartType::Head))) << "its copy is highlighted";
    Seconds(0.5);
    EXPECT_FALSE(popup.IsHighlightRunning());
    EXPECT_TRUE(Shown(popup.FindSlot(SnowmanPartType::Head)));
    // Three taps, three pulses: the locked part gives feedback too, though nothing else happens.
    EXPECT_EQ(feedbacks, 3);

    // The second tab shows the eyes.
    popup._snowmanPartTabs[1]->_button->Press();
    EXPECT_EQ(popup.SelectedTab()->PartType(), SnowmanPartType::Eyes);
    // Seven heads take indices 0 to 6, so index 7 is the first of the eyes.
    EXPECT_TRUE(popup.FindItem(Parts()[7].PartId));
    EXPECT_FLOAT_EQ(popup._snowmanPartTabs[0]->_backgroundImage->GetColor().a, 1);
}

TEST_F(Xmas23PopupTest, TooFewCandyCanesOfferTheNextLevelAndBuyNothing) {
    // The first part costs 5, so 4 canes are just one short.
    currency.SetEventCurrency(4, false);
    Xmas23Popup& popup = Make();
    int plays = 0;
    popup.RequestPlayCallback.Add(popup, [&] { ++plays; });
    popup._snowmanBuyButton->_button->Press();
    EXPECT_EQ(xmas.GetOwnedSnowmanPartCount(), 0);
    EXPECT_EQ(currency.EventCurrency(), 4);
    EXPECT_TRUE(recorder.events.empty());
    // Gives the offer time to fade in; its alpha is then expected to be full.
    Seconds(0.8);
    EXPECT_EQ(popup._recommendPlayPopup->_playButtonText->GetText(), "Lv. 12");
    EXPECT_FLOAT_EQ(popup._recommendPlayPopup->_canvasGroup->GetAlpha(), 1);
    // The offer's button does not start a level itself: it raises the popup's play request, which
    // is counted here.
    popup._recommendPlayPopup->_playButton->Press();
    EXPECT_EQ(plays, 1);
}

TEST_F(Xmas23PopupTest, ABuyFliesThePartIntoTheGridAndPutsItOn) {
    currency.SetEventCurrency(60, false);
    Xmas23Popup& popup = Make();
    EXPECT_EQ(popup._snowmanBuyButton->_costText->GetText(), "5");
    popup._snowmanBuyButton->_button->Press();
    // Ownership, payment and events are settled by the press itself, before a step has run. Only
    // putting the part on waits for the flight.
    ASSERT_EQ(xmas.GetOwnedSnowmanPartCount(), 1);
    // The part is picked at random, so its id is read back from the data and its kind looked up.
    // The checks below hold whichever part it was.
    const std::string id = xmas.Data().OwnedSnowmanPartIds()[0];
    EXPECT_EQ(currency.EventCurrency(), 55);
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"BuySnowmanPart", "ProgressSnowmanPart"}));
    EXPECT_EQ(recorder.events[0].params["itemCost"]["event_currency"], 5);
    EXPECT_EQ(recorder.events[0].params["itemCost"]["hard_currency"], 0);
    EXPECT_EQ(recorder.events[1].params["partCount"], 1);

    const SnowmanPart* part = xmas.GetSnowmanPart(id);
    ASSERT_TRUE(part);
    EXPECT_EQ(popup.SelectedTab()->PartType(), part->PartType) << "the bought kind is shown";
    SnowmanPartItem* item = popup.FindItem(id);
    ASSERT_TRUE(item);
    Xmas23BuyAnimator& animator = *popup._buyAnimator;
    engine::Transform& flying = animator._dummyItemIcon->GetTransform();
    EXPECT_FALSE(item->IsIconImageEnabled()) << "hidden while its part flies";
    EXPECT_FLOAT_EQ(animator._shineCanvasGroup->GetAlpha(), 1);
    // Times counted from the press: grown to 1.6 at 0.5 s, still 1.6 at 0.8 s when the move
    // starts, shine still full at 1.0 s, gone by 1.35 s, landed by 1.6 s. The waits add up, so
    // changing one shifts the later checks.
    Seconds(0.5);
    EXPECT_NEAR(flying.GetLocalScale().x, 1.6f, 0.02f);
    Seconds(0.3);
    EXPECT_NEAR(flying.GetLocalScale().x, 1.6f, 0.02f) << "held 0.3 s";
    Seconds(0.2);
    EXPECT_FLOAT_EQ(animator._shineCanvasGroup->GetAlpha(), 1) << "the shine waits 0.2 s into the move";
    Seconds(0.35);
    EXPECT_NEAR(animator._shineCanvasGroup->GetAlpha(), 0, 0.02f);
    EXPECT_EQ(xmas.Data().GetUsedSnowmanPartId(part->PartType), "") << "still flying";
    Seconds(0.25);
    EXPECT_TRUE(item->IsIconImageEnabled());
    EXPECT_FALSE(Shown(animator._dummyItemIcon.Get()));
    EXPECT_EQ(xmas.Data().GetUsedSnowmanPartId(part->PartType), id);
    EXPECT_TRUE(popup.IsHighlightRunning());
    EXPECT_EQ(popup._currencyView->CurrentValue(), 55) << "the counter came down";
    // One part of the ten to the first milestone fills a tenth of 0.3.
    EXPECT_NEAR(popup._bar->FillAmount(), 0.03f, 1e-4f);

    // A second buy during the flight lands the first at once.
    popup._snowmanBuyButton->_button->Press();
    // Far short of the 1.6 s a flight takes, so the second part is still in the air at the next
    // press.
    Seconds(0.2);
    // Owned ids are kept in the order of buying, so index 1 is the second purchase.
    const std::string second = xmas.Data().OwnedSnowmanPartIds()[1];
    popup._snowmanBuyButton->_button->Press();
    const SnowmanPart* secondPart = xmas.GetSnowmanPart(second);
    // This holds even if the third part is of the same kind: that one is still flying and has not
    // replaced the second.
    EXPECT_EQ(xmas.Data().GetUsedSnowmanPartId(secondPart->PartType), second) << "completed by the next buy";
    EXPECT_EQ(xmas.GetOwnedSnowmanPartCount(), 3);
}

TEST_F(Xmas23PopupTest, BuyingTheLastPartHidesTheBuyButtonDuringItsFlight) {
    // With 34 parts owned one is left to buy, priced at 35.
    OwnFirst(34);
    currency.SetEventCurrency(100, false);
    Xmas23Popup& popup = Make();
    EXPECT_TRUE(Shown(popup._snowmanBuyButton.Get()));
    EXPECT_EQ(popup._snowmanBuyButton->_costText->GetText(), "35");
    popup._snowmanBuyButton->_button->Press();
    EXPECT_TRUE(popup.IsBuyRunning());
    EXPECT_FALSE(Shown(popup._snowmanBuyButton.Get()));

    // A buy the manager refuses changes nothing.
    recorder.events.clear();
    // The button is hidden by now, so the handler is called directly. The balance stays at 100 -
    // 35 = 65 and no event is reported.
    popup.OnBuyButtonClicked();
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(currency.EventCurrency(), 65);
}

TEST_F(Xmas23PopupTest, TheTutorialShowsOnceAndItsFlagIsSavedAtOnce) {
    Xmas23Popup& popup = Make();
    popup.AnimateEntrance();
    Seconds(1.5);
    EXPECT_TRUE(popup._tutorialPopup->IsShown());
    // Read while the tutorial is still open: the flag must not wait for the player to close it, or
    // quitting at this point would bring the tutorial back.
    EXPECT_EQ(engine::Prefs::Current().GetInt(GameXmas23Manager::kPrefKeyIsTutorialPopupShown, 0), 1);
    Shot("xmas23_tutorial.png");
    popup._tutorialPopup->_closeButton->Press();
    Seconds(0.5);
    EXPECT_FALSE(popup._tutorialPopup->IsShown());
    // The same popup makes its entrance again, and the flag now keeps the tutorial away.
    popup.AnimateEntrance();
    Seconds(1.5);
    EXPECT_FALSE(popup._tutorialPopup->IsShown()) << "once only";
}

TEST_F(Xmas23PopupTest, GiftsAreOfferedInTurnGrantedOnceAndTheirSkinsUsed) {
    // Thirty parts reach the milestones at 10, 20 and 30, so three gifts are due at once and have
    // to be offered one by one.
    OwnFirst(30);
    // Without this the entrance would bring up the tutorial.
    xmas.SetIsTutorialPopupShown(true);
    Xmas23Popup& popup = Make();
    Xmas23ClaimView& view = *popup._claimView;
    popup.AnimateEntrance();
    Seconds(1.2);
    EXPECT_EQ(view.RewardIndex, 0) << "the first gift first";
    // The bar gives up its gift picture as soon as the gift is offered, before the tap that grants
    // it.
    EXPECT_FALSE(popup._bar->GetBarMilestone(0)->IsGiftImageEnabled());
    for (const auto& skin : view._skinGOs) EXPECT_FALSE(skin->IsActiveSelf()) << "gift 0 names no skin";
    Seconds(1.2);
    Shot("xmas23_gift_closed.png");

    // The first press opens the box and grants the gift. The second lands during the opening and
    // must not grant or report it again.
    view._button->Press();
    view._button->Press();
    EXPECT_EQ(granted.size(), 1u) << "a tap while opening raises nothing";
    EXPECT_TRUE(xmas.Data().IsGiftClaimed(0));
    ASSERT_EQ(EventNames(), std::vector<std::string>{"ClaimXmasMilestone"});
    Seconds(3);
    view._laterButton->Press();
    Seconds(0.5);
    EXPECT_TRUE(usedSkins.empty()) << "later keeps the skins in use";

    // The next check offers gift 1, a frame.
    popup.RunGiftCheck();
    Step();
    EXPECT_EQ(view.RewardIndex, 1);
    EXPECT_EQ(view.RewardName(), "Xmas Frame");
    Seconds(2.5);
    view._button->Press();
    // The label is filled at the reveal, 0.9 s after the tap. The two further steps make sure that
    // moment has passed.
    Seconds(0.9);
    Step(2);
    EXPECT_EQ(view._rewardLabel->GetText(), "Xmas Frame");
    Seconds(2.5);
    Shot("xmas23_gift_opened.png");

    // Gift 2: a background and a panel; the last shown names the gift.
    popup.RunGiftCheck();
    Step();
    EXPECT_EQ(view.RewardIndex, 2);
    EXPECT_EQ(view.RewardName(), "Xmas Panel");
    Seconds(2.5);
    view._button->Press();
    Seconds(3);
    view._useButton->Press();
    // Only gift 2's skins are listed: gift 0 was put aside with the later button and gift 1 was
    // never answered. The ids keep the gift's order, which is why the panel, being last, gives the
    // name.
    EXPECT_EQ(usedSkins, (std::vector<std::string>{"background_xmas23", "panel_xmas23"}));
    Seconds(0.5);
    EXPECT_FLOAT_EQ(view._canvasGroup->GetAlpha(), 0);
    EXPECT_EQ(granted.size(), 3u);
    popup.RunGiftCheck();
    Step();
    // The index keeps its last value when there is nothing to offer, so an unchanged 2 means no
    // new gift came up.
    EXPECT_EQ(view.RewardIndex, 2) << "nothing more to offer";
}

TEST_F(Xmas23PopupTest, APartPutOnFromTheGridOffersADueGiftWhenItsHighlightEnds) {
    // Ten parts reach just the first milestone, so gift 0 is due. No entrance is run here; the
    // offer has to come from the end of the highlight.
    OwnFirst(10);
    xmas.SetIsTutorialPopupShown(true);
    Xmas23Popup& popup = Make();
    popup.FindItem(Parts()[0].PartId)->_button->Press();
    Seconds(0.3);
    // The index is -1 until a first gift has been offered.
    EXPECT_EQ(popup._claimView->RewardIndex, -1) << "not before the highlight ends";
    Seconds(0.3);
    EXPECT_EQ(popup._claimView->RewardIndex, 0);
}

TEST_F(Xmas23PopupTest, APopupWithADressedSnowmanIsDrawn) {
    // Five parts of each kind, the second of each on the snowman.
    for (SnowmanPartType kind : kSnowmanPartKinds) {
        const auto parts = xmas.GetSnowmanParts(kind);
        // Owning comes before wearing, part by part. Five parts of each of the five kinds make 25,
        // past the milestones at 10 and 20 but short of 30.
        for (int i = 0; i < 5; ++i) xmas.Data().OwnSnowmanPart(parts[static_cast<size_t>(i)].PartId);
        xmas.UseSnowmanPart(parts[1].PartId);
    }
    // Gifts 0 and 1 are already due at 25 parts, so they are marked as taken and the bar is drawn
    // with the third still ahead.
    xmas.Data().SetIsGiftClaimed(0, true);
    xmas.Data().SetIsGiftClaimed(1, true);
    currency.SetEventCurrency(60, false);
    Xmas23Popup& popup = Make();
    // Only the close button makes its entrance. The popup's own entrance would put the tutorial
    // over the picture, as its flag is not set here.
    popup._closeButton->AnimateEntrance();
    Seconds(1);
    Shot("xmas23_popup.png");
}

TEST_F(Xmas23PopupTest, TheButtonsDotFollowsWhatTheCandyCanesCanBuy) {
    currency.SetEventCurrency(5, false);
    auto& home = engine::SceneObject::CreateUI("Home", canvas);
    Xmas23Button& button = Xmas23Button::Build(home);
    button.GetSceneObject().SetActive(true);
    // This local counter hides the fixture's, so the button's feedback is counted apart from the
    // popup's.
    int clicks = 0, feedbacks = 0;
    button.SetManagers(&xmas, &currency, [&] { ++feedbacks; });
    button.ClickedCallback.Add(button, [&] {
        // Checked inside the click handler, because after the press the order of feedback and
        // click could no longer be told.
        EXPECT_EQ(feedbacks, 1) << "feedback first";
        ++clicks;
    });
    button.Initialize();
    EXPECT_TRUE(button.IsNotifShown()) << "5 canes buy the first part";
    EXPECT_EQ(button._currencyView->CurrentValue(), 5);
    // Bought through the manager and not the button, so the balance falls from 5 to 0 behind the
    // button's back. No step follows, so the dot must react to the change itself.
    ASSERT_TRUE(xmas.BuySnowmanPart(xmas.GetRandomBuyableSnowmanPartId()));
    EXPECT_FALSE(button.IsNotifShown()) << "spending the last canes hides it at once";
    currency.SetEventCurrency(10, false);
    EXPECT_TRUE(button.IsNotifShown());
    button._button->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Xmas23PopupTest, TheHookMakesThePopupOnceFirstAmongItsSiblingsAndKeepsItsAreaAboveTheBanner) {
    auto& menu = engine::SceneObject::CreateUI("Menu", canvas);
    auto& parent = engine::SceneObject::CreateUI("PopupParent", canvas);
    // Made before the popup, so the popup comes first only if it is moved there and not merely
    // appended.
    engine::SceneObject::CreateUI("Sibling", &parent);
    auto& banner = menu.AddComponent<MainMenuBannerHandler>();
    auto& hookObject = engine::SceneObject::CreateUI("Hook", &menu);
    auto& hook = hookObject.AddComponent<MenuXmas23Manager>();
    hook._popupParentTransform = &parent;
    hook._bannerHandler = &banner;
    // The hook builds the popup itself, so this callback does what Make does in the other tests:
    // it hands over the services and the skin kinds.
    hook.preparePopup = [this](Xmas23Popup& popup) {
        popup.SetServices(Services());
        Sort(popup);
    };
    int closes = 0;
    hook.CloseCallback.Add(hook, [&] { ++closes; });
    EXPECT_EQ(hook.GetOrCreateXmas23Popup(), nullptr) << "nothing before the asset has loaded";
    hook.Initialize();
    // The second call must not lead to a second popup; the child count of two below, sibling and
    // popup, would show it.
    hook.Initialize();
    ASSERT_TRUE(StepUntil([&] { return hook.IsInitialized(); }, 60));
    // Loading alone does not show the popup here; the menu becoming active is what runs its
    // entrance.
    hook.HandleMenuActiveChanged(true);
    Xmas23Popup* popup = hook.Popup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsInitialized());
    EXPECT_EQ(hook.GetOrCreateXmas23Popup(), popup) << "made once";
    EXPECT_EQ(parent.GetTransform().ChildCount(), 2);
    EXPECT_EQ(&parent.GetTransform().GetChild(0)->GetSceneObject(), &popup->GetSceneObject()) << "first among its siblings";
    // Taken while the popup is alive, so the same reference can be looked up again after the hook
    // has gone.
    const engine::Ref<engine::RectTransform> area(popup->SafeAreaRect());
    auto held = [&] { return std::find(banner._safeAreaRects.begin(), banner._safeAreaRects.end(), area) != banner._safeAreaRects.end(); };
    EXPECT_TRUE(held());
    Seconds(1.5);
    EXPECT_TRUE(popup->_tutorialPopup->IsShown()) << "the entrance ran";
    popup->_closeButton->_closeButton->Press();
    EXPECT_EQ(closes, 1);
    // The hook is destroyed while the banner handler under the menu lives on, so the hook has to
    // take its area back. The step lets the destruction go through.
    engine::Destroy(hookObject);
    Step();
    EXPECT_FALSE(held()) << "the area goes with the hook";
}

TEST_F(Xmas23PopupTest, AHookWhoseAssetFailsToLoadLogsAndStaysUninitialised) {
    engine::LogCapture log;
    // Made after the log capture, so the failed load is caught from its first line.
    auto& hookObject = engine::SceneObject::CreateUI("Hook", canvas);
    auto& hook = hookObject.AddComponent<MenuXmas23Manager>();
    hook._xmas23PopupRef = "no_such_snowman_popup";
    hook.Initialize();
    Step(5);
    EXPECT_FALSE(hook.IsInitialized());
    EXPECT_TRUE(log.Contains("no_such_snowman_popup"));
    // Activating the menu after a failed load must stay harmless and leave the hook without a
    // popup.
    hook.HandleMenuActiveChanged(true);
    EXPECT_EQ(hook.Popup(), nullptr);
}

TEST_F(Xmas23PopupTest, APartWithoutArtShowsTheDefaultArtWithALog) {
    engine::LogCapture log;
    // The fallback is a usable sprite, so a part with missing art can still be drawn; the log
    // names the key that was not found.
    const engine::Sprite art = SnowmanPartSprite("atlas/missing_hat");
    EXPECT_FALSE(art.Empty());
    EXPECT_TRUE(log.Contains("atlas/missing_hat"));
    // A key under "emoji/" comes back unchanged, without falling back to the default art.
    EXPECT_EQ(SnowmanPartSprite("emoji/\xF0\x9F\x8E\xA9").key, "emoji/\xF0\x9F\x8E\xA9");
}

TEST_F(Xmas23PopupTest, TheRevealKeepsItsTimings) {
    OwnFirst(30);
    Xmas23Popup& popup = Make();
    Xmas23ClaimView& view = *popup._claimView;
    GameItem gift(engine::Json{{"skin_ids", {"frame_xmas23"}}});
    // Starts the show directly for gift 1, without the gift check, so the times count from a known
    // step.
    view.AnimateShow(1, gift, popup._bar->GetBarMilestone(1)->GiftImage());
    auto scaleY = [](const engine::Ref<engine::RectTransform>& r) { return r->GetLocalScale().y; };
    Seconds(0.3);
    EXPECT_NEAR(view._canvasGroup->GetAlpha(), 1, 0.02f) << "fade 0.3 s";
    EXPECT_NEAR(scaleY(view._rewardBarRect), 0, 0.05f);
    // The view takes no input until the box has arrived, so an early tap cannot open it half way
    // in.
    EXPECT_FALSE(view._canvasGroup->GetInteractable());
    Seconds(0.5);
    EXPECT_NEAR(scaleY(view._rewardBarRect), 1, 0.01f) << "ribbon and box 0.5 s";
    EXPECT_TRUE(view._canvasGroup->GetInteractable());
    Seconds(1);
    EXPECT_NEAR(view._instructionText->GetColor().a, 1, 0.02f) << "text 1 s";

    auto chimed = [] {
        const auto& played = engine::Audio::Current().Played();
        return std::any_of(played.begin(), played.end(), [](const auto& r) { return r.id == "chime"; });
    };
    // Forgets earlier sounds, so a chime found later can only belong to this opening.
    engine::Audio::Current().ClearPlayed();
    view.AnimateOpen();
    Step();
    EXPECT_TRUE(view._rewardBoxAnimator->GetBool(Xmas23ClaimView::AnimParamBoxOpen));
    // With the step before it this makes 51 steps, 0.85 s, just under the 0.9 s wait. The next 27
    // steps reach 78, or 1.3 s, which is the wait and the 0.4 s growth of the group exactly.
    Seconds(0.83);
    EXPECT_NEAR(scaleY(view._rewardGroupRect), 0, 0.01f) << "0.9 s before the reveal";
    EXPECT_FALSE(view._explosion->IsAlive());
    EXPECT_FALSE(chimed());
    Seconds(0.45);
    EXPECT_NEAR(scaleY(view._rewardGroupRect), 1, 0.01f) << "the group in 0.4 s";
    EXPECT_TRUE(view._explosion->IsAlive()) << "the burst with the reveal";
    EXPECT_TRUE(chimed()) << "and its sound";
    EXPECT_EQ(view._rewardLabel->GetText(), "Xmas Frame");
    EXPECT_NEAR(view._useButton->GetTransform().GetLocalScale().x, 0, 0.01f) << "use waits 0.3 s";
    // Brings the time to 2 s after opening: the use button is fully grown while the later button
    // has not begun to show.
    Seconds(0.7);
    EXPECT_NEAR(view._useButton->GetTransform().GetLocalScale().x, 1, 0.01f);
    EXPECT_NEAR(view._laterButton->GetTransform().GetLocalScale().x, 0, 0.01f) << "later 0.8 s after use";
    Seconds(1.2);
    EXPECT_NEAR(view._laterButton->GetTransform().GetLocalScale().x, 1, 0.01f);
}

}  // namespace
