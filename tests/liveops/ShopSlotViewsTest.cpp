/*
 * Exercises the views that sell a shop slot (slot, buy button, badges, countdown, shop marker and
 * open button) against a configured store, a test wallet and a movable clock. SetUp puts the
 * slots, looks and badges into the configuration before the base fixture starts the game, and the
 * tests look a slot up by id, bind it to a view built from the default template and read labels,
 * visibility and input state. Step runs frames, while Tick moves the clock and fires the
 * one-second event. Tests of an unavailable shop restart the game first.
 */
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/RuntimeData.h"
#include "engine/Assets.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LanguageHelper.h"
#include "foundation/ui/rewards/CurrencyAtlases.h"
#include "liveops/RemoteShop.h"
#include "liveops/ShopButtons.h"
#include "liveops/ShopSlotTemplates.h"
#include "liveops/ShopSlotViews.h"
#include "liveops/ShopWindow.h"
#include "LiveOpsFixture.h"

using namespace kinloom;
using sdk::liveops::ConfigService;
using Json = nlohmann::ordered_json;

namespace {

// The fixture's store with a 90-second once-slot flagged for the marker, a slot sold by rules, a four-item
// pack whose look has two reward entries, and badges of every type (one of them, wrongly, for Default).
class ShopSlotViewsTest : public LiveOpsTest {
protected:
    // Order matters: editConfig is assigned before the base SetUp so that the game starts from the
    // edited document, and the wallet services are initialised after it, on the services of that
    // new game.
    void SetUp() override {
        editConfig = [this](Json& doc) {
            auto& m = doc["models"];
            // The cooldown tests depend on this number: 90 reads "1m 30s" right after a purchase,
            // and the marker test moves the clock by 91 to get past it.
            m["MyShopSlot"][2]["CycleSeconds"] = 90;
            m["MyShopSlot"][2]["ShowNotificationIcon"] = true;
            m["MyShopSlot"].push_back(Json::parse(R"({"id": "slot_rules", "StoreItem": "si_noads", "HasLogicRules": true})"));
            m["MyShopSlot"].push_back(Json::parse(R"({"id": "slot_four", "StoreItem": "si_four", "SlotUI": "ui_four", "Type": 2})"));
            // Slot() searches the active pages, so a new slot has to be listed in a section before
            // a test can find it.
            m["MyShopSection"][0]["Slots"].push_back("slot_rules");
            m["MyShopSection"][0]["Slots"].push_back("slot_four");
            // Coins appear twice, with counts 1 and 4, so the test also shows that equal items are
            // not merged into one view.
            m["MyStoreItem"].push_back(Json::parse(R"({"id": "si_four", "Name": "Four", "Description": "desc.four",
              "Price": {"Type": 1}, "Reward": [{"ItemId": "item_coins", "Count": 1}, {"ItemId": "item_hammers", "Count": 2},
              {"ItemId": "item_gems", "Count": 3}, {"ItemId": "item_coins", "Count": 4}]})"));
            // The second look names a template the catalogue does not have.
            m["RewardsUI"] = Json::parse(R"([{"id": "rw_two", "UI": [{"Text": "fmt.first", "Asset": "NoSuchItem"}, {"Text": "fmt.rest"}]}])");
            // The look is reached through ids: slot_four names ui_four, and ui_four names rw_two
            // with its two reward entries.
            m["ShopSlotUI"] = Json::parse(R"([{"id": "ui_four", "RewardsUI": "rw_two"}])");
            m["BadgeInfo"] = Json::array();
            // Type 0 is listed so that a test can see it refused, 2 is the type of slot_four, and
            // 9 is left out to serve as the unknown type.
            for (int type = 0; type <= 7; ++type)
                m["BadgeInfo"].push_back({{"id", "badge_" + std::to_string(type)}, {"Type", type}, {"Text", "badge." + std::to_string(type)}});
            auto& en = doc["localization"]["en"];
            // The placeholder takes the item's count, so a count of 1 gives "A1" here and a count
            // of 2 gives "B2" from the next format.
            en["fmt.first"] = "A{0}";
            en["fmt.rest"] = "B{0}";
            en["desc.four"] = "Four things";
            en["badge.2"] = "BEST";
            en["DEFAULT/ITEMS_AVAILABLE"] = "{0}/{1} left";
            // Runs last, so a test's own edit sees the finished document and can append to the
            // lists built above.
            if (edit) edit(doc);
        };
        // The texts above are added under "en", so the language is fixed before the game starts;
        // the expected strings would not match in another one.
        LanguageHelper::SetSystemLanguageForTests(Language::English);
        LiveOpsTest::SetUp();
        Get<InventoryService>().Initialize(wallet);
        Get<RewardService>().Initialize(wallet);
        Step();
    }
    template <class T>
    static T& Get() {
        return LiveOpsSystem::Get<T>();
    }
    // Gives a copy of the first active slot with this id. A missing id is recorded with
    // ADD_FAILURE because the ASSERT macros need a function that returns void; the caller then
    // goes on with an empty slot.
    static sdk::liveops::ActiveSlot Slot(const std::string& id) {
        for (const auto& page : ConfigService::Instance().GetDefaultStore().ActivePages)
            for (const auto& s : page.ActiveSlots)
                if (s.slot->GetId() == id) return s;
        ADD_FAILURE() << "no slot " << id;
        return {};
    }
    // Builds a new canvas at each call, so a test can hold several slot views that do not share a
    // parent.
    SlotView& MakeSlot() {
        engine::SceneObject& canvas = engine::SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        return *engine::Instantiate(ShopSlotTemplates::DefaultSlot(), &canvas)->GetComponent<SlotView>();
    }
    // Turns the purchase callback into a return value. The optional tells "no answer yet" from
    // "refused" while frames run; if the limit of 60 is reached without an answer, the result is
    // false.
    bool Buy(const std::string& slot, const std::string& item) {
        std::optional<bool> answer;
        Get<PurchaseService>().Purchase({sdk::liveops::PurchaseTarget::ShopSlot, slot, item}, [&](bool ok) { answer = ok; });
        StepUntil([&] { return answer.has_value(); }, 60);
        return answer.value_or(false);
    }
    // One tick of the service's one-second timer, after the clock moved on.
    void Tick(int seconds) {
        // The clock moves before the event fires, so listeners read the new time. The event fires
        // once however many seconds are passed: Tick(60) is one jump, not sixty ticks.
        clock.Advance(engine::TimeSpan::FromSeconds(seconds));
        ConfigService::Instance().Clock().OnSecond.Invoke();
    }
    // The marker text keeps a missing text component apart from one that is present but empty.
    static std::string TextOf(engine::ui::Text* text) { return text ? text->GetText() : "<none>"; }
    // Looks at the object's own active flag and not at its parents, so a child of a hidden object
    // can still count as shown. Null counts as hidden.
    static bool Shown(engine::Component* c) { return c && c->GetSceneObject().IsActiveSelf(); }
    static bool Shown(engine::SceneObject* o) { return o && o->IsActiveSelf(); }

    // Has to be filled before SetUp runs to have an effect; left empty, the configuration stays as
    // SetUp writes it.
    std::function<void(Json&)> edit;
    TestWallet wallet;
};

TEST_F(ShopSlotViewsTest, ASlotOnCooldownCountsDownThenTakesInputWithItsPriceAndHint) {
    // The purchase comes before the view is bound, so the view meets a slot that is already
    // cooling down.
    ASSERT_TRUE(Buy("slot_once", "si_hammers"));
    SlotView& view = MakeSlot();
    view.InitShopSlot(Slot("slot_once"));
    BuyButton& buy = *view._buyButton;
    EXPECT_FALSE(buy.IsInteractable());
    EXPECT_FALSE(Shown(buy._priceLayout.Get())) << "the countdown instead of the price";
    EXPECT_FALSE(Shown(buy._amountContainer.Get()));
    ASSERT_TRUE(Shown(buy._timerView.Get()));
    EXPECT_EQ(TextOf(buy._timerView->TimerText()), "1m 30s");
    EXPECT_FALSE(Shown(view._timerView.Get())) << "the slot's own timer is off";
    // 90 - 30 leaves 60 seconds, and the text keeps the zero seconds: "1m 0s".
    Tick(30);
    EXPECT_EQ(TextOf(buy._timerView->TimerText()), "1m 0s");
    // The remaining 60 seconds bring the countdown to exactly zero. The view is not bound again,
    // so what follows comes from its own refresh.
    Tick(60);
    EXPECT_FALSE(Shown(buy._timerView.Get()));
    EXPECT_TRUE(buy.IsInteractable()) << "refreshed when the countdown ended";
    EXPECT_TRUE(Shown(buy._priceLayout.Get()));
    EXPECT_FALSE(TextOf(buy._priceText.Get()).empty());
    EXPECT_TRUE(Shown(buy._amountContainer.Get())) << "a limited slot shows what is left";
    EXPECT_EQ(TextOf(buy._amountText.Get()), "1/1 left");
}

TEST_F(ShopSlotViewsTest, APriceThatCannotBePaidStaysVisibleAndRefusesInput) {
    // Emptied before the binding, so the first checks cover a button that starts out unaffordable
    // rather than one that becomes so.
    wallet.Set("item_coins", 0);
    SlotView& view = MakeSlot();
    view.InitShopSlot(Slot("slot_hammers"));
    BuyButton& buy = *view._buyButton;
    EXPECT_FALSE(buy.IsInteractable());
    EXPECT_TRUE(Shown(buy._priceLayout.Get()));
    EXPECT_FALSE(Shown(buy._timerView.Get())) << "nothing to count down to";
    // No frame is stepped between this and the check, so the button has to react within the
    // wallet's change itself.
    wallet.Set("item_coins", 500);
    EXPECT_TRUE(buy.IsInteractable()) << "the price provider's status change refreshes it";
}

// Two slots priced in videos, five and one.
class VideoPriceTest : public ShopSlotViewsTest {
protected:
    // The edit is set in the constructor because googletest runs it before SetUp, which is where
    // the edit is read.
    VideoPriceTest() {
        edit = [](Json& doc) {
            auto& m = doc["models"];
            // The first element names the pair type and the second takes it over. From the id
            // "videos_5" come the item "si_videos_5" and the slot "slot_videos_5", which the test
            // asks for.
            for (auto [id, ads] : {std::pair{"videos_5", 5}, {"videos_1", 1}}) {
                m["MyStoreItem"].push_back({{"id", std::string("si_") + id}, {"Name", id}, {"Price", {{"Type", 2}, {"Ads", ads}}},
                                            {"Reward", Json::array({{{"ItemId", "item_coins"}, {"Count", 10}}})}});
                m["MyShopSlot"].push_back({{"id", std::string("slot_") + id}, {"StoreItem", std::string("si_") + id}});
                m["MyShopSection"][0]["Slots"].push_back(std::string("slot_") + id);
            }
        };
    }
};

// A price in videos reads as one: its count beside the video icon, never a bare "0/5".
TEST_F(VideoPriceTest, APriceInVideosShowsItsCountBesideTheVideoIcon) {
    // Added only when absent, so an engine that already holds the atlas does not get it a second
    // time.
    if (!GetEngine().GetAssets().Contains("Currency")) CurrencyAtlases::AddTo(GetEngine().GetAssets());
    struct Case {
        const char* slot;
        const char* price;
    };
    // Five videos read as progress from zero, "0/5"; a single video reads as free instead of
    // "0/1", but keeps the video icon.
    for (const Case& c : {Case{"slot_videos_5", "0/5"}, Case{"slot_videos_1", "DEFAULT/FREE"}}) {
        SCOPED_TRACE(c.slot);
        SlotView& view = MakeSlot();
        view.InitShopSlot(Slot(c.slot));
        BuyButton& buy = *view._buyButton;
        Step(3);
        EXPECT_EQ(TextOf(buy._priceText.Get()), c.price);
        ASSERT_TRUE(Shown(buy._icon.Get())) << "the button says the price is in videos";
        EXPECT_EQ(buy._icon->GetSprite(), engine::Sprite::Emoji(std::string(CurrencyAtlases::Emoji(CurrencyAtlases::kVideo))));
    }
}

TEST_F(ShopSlotViewsTest, ASlotWithRulesReadsLoadingUntilTheServerTimeIsSynchronised) {
    ASSERT_FALSE(ConfigService::Instance().Clock().IsSynchronised()) << "the fixture starts before the clock syncs";
    SlotView& view = MakeSlot();
    // Bound while the clock is still unsynchronised, which is the state that gives the loading
    // text.
    view.InitShopSlot(Slot("slot_rules"));
    BuyButton& buy = *view._buyButton;
    EXPECT_EQ(TextOf(buy._priceText.Get()), "DEFAULT/Loading...");
    EXPECT_FALSE(buy.IsInteractable());
    // The slot is not bound again after the sync, so the new label and the enabled input show that
    // the button listens for it.
    ASSERT_TRUE(StepUntil([] { return ConfigService::Instance().Clock().IsSynchronised(); }, 600));
    EXPECT_NE(TextOf(buy._priceText.Get()), "DEFAULT/Loading...");
    EXPECT_TRUE(buy.IsInteractable());
}

TEST_F(ShopSlotViewsTest, ABuyRefusesInputUntilItsCompletionThenRefreshes) {
    SlotView& view = MakeSlot();
    view.InitShopSlot(Slot("slot_hammers"));
    BuyButton& buy = *view._buyButton;
    Step();  // started: the press is wired
    ASSERT_TRUE(buy.IsInteractable());
    buy._button->Press();
    EXPECT_FALSE(buy.IsInteractable());
    // This press and the direct TryToBuy call arrive in the same frame as the first press, while
    // its purchase is still open. TryToBuy goes past the button component, so the refusal cannot
    // rest on the button's interactable state alone.
    buy._button->Press();
    buy.TryToBuy();
    // Becoming interactable again is the sign that the purchase has completed, so the wallet is
    // read after this point.
    ASSERT_TRUE(StepUntil([&] { return buy.IsInteractable(); }, 60));
    EXPECT_EQ(wallet.grants, 1) << "one purchase for three presses";
    EXPECT_EQ(wallet.balances["item_hammers"], 3 - 1 + 5);
}

TEST_F(ShopSlotViewsTest, RewardItemsTakeTheirLookAndTheLastLookPastTheEnd) {
    SlotView& view = MakeSlot();
    // Starts capturing before the slot is bound, so a message logged during the binding is counted
    // as well.
    engine::LogCapture log;
    view.InitShopSlot(Slot("slot_four"));
    Step(2);
    EXPECT_EQ(log.Count("uses the default item view"), 1) << "a missing item template gives the default item";
    std::vector<std::string> texts;
    // There are two looks for four items: the first item takes "A{0}", the second takes "B{0}",
    // and the third and fourth repeat that last look.
    for (engine::Transform* child : view._contentLayout->Children())
        texts.push_back(TextOf(child->GetSceneObject().GetComponent<RewardView>()->_text.Get()));
    EXPECT_EQ(texts, (std::vector<std::string>{"A1", "B2", "B3", "B4"})) << "in the reward's order, the late template too";
    EXPECT_EQ(TextOf(view._count.Get()), "A1");
    EXPECT_EQ(TextOf(view._slotName.Get()), "Four");
    EXPECT_TRUE(Shown(view._slotDescription.Get()));
    EXPECT_EQ(TextOf(view._slotDescription.Get()), "Four things");
    EXPECT_TRUE(Shown(view._shopSlotBadgeView.Get()));
    // The slot has type 2, whose badge text key is translated as "BEST" in SetUp.
    EXPECT_EQ(TextOf(view._shopSlotBadgeView->_text.Get()), "BEST");

    // Bound again: the old items go, an empty description hides.
    view.InitShopSlot(Slot("slot_hammers"));
    Step();
    // The four views of the previous slot must be gone, leaving one for the single reward of the
    // new slot.
    EXPECT_EQ(view._contentLayout->ChildCount(), 1u);
    EXPECT_FALSE(Shown(view._slotDescription.Get()));
}

TEST_F(ShopSlotViewsTest, BadgesByMultiplierAndBySlotType) {
    struct Case {
        float multiplier;
        bool shown;
        std::string subTitle;
    };
    // A badge needs a multiplier above 1: exactly 1 and 0.5 both hide it. Whole numbers print
    // without decimals, so 2 gives "x2" and 1.5 gives "x1.5".
    for (const Case& c : std::vector<Case>{{2, true, "x2"}, {1.5f, true, "x1.5"}, {1, false, ""}, {0.5f, false, ""}}) {
        SCOPED_TRACE(c.multiplier);
        sdk::liveops::StoreItem item;
        item.Name = "Doubled";
        item.Multiplier = c.multiplier;
        SlotView& view = MakeSlot();
        view.DisplayMultiplierBadge(item);
        EXPECT_EQ(Shown(view._offerBadgeView.Get()), c.shown);
        if (c.shown) {
            EXPECT_EQ(TextOf(view._offerBadgeView->_title.Get()), "DEFAULT/FIRST PURCHASE");
            EXPECT_EQ(TextOf(view._offerBadgeView->_subTitle.Get()), c.subTitle);
        }
    }
    SlotView& view = MakeSlot();
    ShopSlotBadgeView& badge = *view._shopSlotBadgeView;
    badge.HandleSlotType(0);
    EXPECT_FALSE(Shown(&badge)) << "Default never has a badge, whatever the configuration lists";
    // Depends on the call before it: type 0 has hidden the badge, so "leaves it" can be read as
    // still hidden.
    badge.HandleSlotType(9);
    EXPECT_FALSE(Shown(&badge)) << "an unknown type leaves it";
    badge.HandleSlotType(7);
    EXPECT_TRUE(Shown(&badge));
    // SetUp adds English text for badge.2 alone among the badges, so this one shows its key.
    EXPECT_EQ(TextOf(badge._text.Get()), "badge.7");
}

TEST_F(ShopSlotViewsTest, TheCountdownIsHiddenForNoneEndlessOrPastTimesAndEndsOnce) {
    SlotView& view = MakeSlot();
    liveops::TimerView& timer = *view._timerView;
    for (int32_t left : {0, -5, liveops::TimerView::kEndless}) {
        // The value is captured by copy because the timer keeps the function, while the loop
        // variable ends with its iteration.
        timer.InitTimer([left] { return left; }, {});
        EXPECT_FALSE(Shown(&timer)) << left;
    }
    // Without a function to ask for the time left there is nothing to count, and the timer stays
    // inactive.
    timer.InitTimer({}, {});
    EXPECT_FALSE(timer.IsActive());

    int32_t left = 2;
    int ends = 0;
    // Captured by reference this time, so the test can change the time left behind the timer's
    // back.
    timer.InitTimer([&] { return left; }, [&] { ++ends; });
    EXPECT_TRUE(Shown(&timer));
    EXPECT_EQ(TextOf(timer.TimerText()), "2s");
    left = 0;
    // The first update sees zero and ends the countdown; the second checks that the end callback
    // is not called again.
    timer.UpdateTimer();
    timer.UpdateTimer();
    EXPECT_FALSE(Shown(&timer));
    EXPECT_EQ(ends, 1);
}

TEST_F(ShopSlotViewsTest, TheMarkerFollowsFlaggedSlotsAfterEachCloseAndWaitsWhileUnavailable) {
    // The root stays inactive until the marker is assigned, so the icon is first activated with
    // its field set. The marker starts hidden, which means that a shown marker was switched on by
    // the icon.
    auto makeIcon = [] {
        engine::SceneObject& root = engine::SceneObject::CreateUI("ShopButton");
        engine::SceneObject& marker = engine::SceneObject::CreateUI("Marker", &root);
        marker.SetActive(false);
        root.SetActive(false);
        auto& icon = root.AddComponent<ShopNotificationIcon>();
        icon._icon = &marker;
        root.SetActive(true);
        return &icon;
    };
    ShopNotificationIcon* icon = makeIcon();
    EXPECT_TRUE(Shown(icon->_icon.Get())) << "the flagged once-slot is available";
    EXPECT_EQ(Get<RemoteShopService>().GetShopNotificationIcon(), icon);
    ASSERT_TRUE(Buy("slot_once", "si_hammers"));
    EXPECT_TRUE(Shown(icon->_icon.Get())) << "checked again only when the shop closes";
    RemoteShop& shop = Get<RemoteShopService>().remoteShop;
    // Opening and closing the shop is what makes the icon look again; by now the once-slot has
    // been bought and is cooling down.
    ASSERT_TRUE(shop.OpenShop("main_shop", "test"));
    shop.CloseShop();
    Step();
    EXPECT_FALSE(Shown(icon->_icon.Get()));
    // Deactivating the icon also withdraws it from the service, which then has none to update.
    icon->GetSceneObject().SetActive(false);
    EXPECT_EQ(Get<RemoteShopService>().GetShopNotificationIcon(), nullptr);

    // A new run once the slot is back: the marker waits for the shop before it looks.
    clock.Advance(engine::TimeSpan::FromSeconds(91));
    // The 91 seconds exceed the 90-second cooldown, so the slot is for sale again. The icon is
    // made before LiveOpsService is initialised, so it meets an unavailable shop and has to wait.
    RestartGameWithoutStart();
    Get<InventoryService>().Initialize(wallet);
    icon = makeIcon();
    EXPECT_TRUE(icon->IsPending());
    EXPECT_FALSE(Shown(icon->_icon.Get()));
    Get<LiveOpsService>().Initialize();
    ASSERT_TRUE(StepUntil([&] { return !icon->IsPending(); }, 30));
    EXPECT_TRUE(Shown(icon->_icon.Get()));
}

TEST_F(ShopSlotViewsTest, TheOpenButtonFollowsAvailabilityAndTheHelperWaitsForTheBuiltShop) {
    // The game is restarted without its live services so that the button is first seen while the
    // shop is unavailable.
    RestartGameWithoutStart();
    engine::SceneObject& root = engine::SceneObject::CreateUI("Open");
    engine::ui::ViewBuilder(root).Button("Button", "Shop");
    root.SetActive(false);
    auto& open = root.AddComponent<OpenShopButton>();
    open._button = engine::ui::FindInView<engine::ui::Button>(root, "Button");
    root.SetActive(true);
    EXPECT_FALSE(open._button->GetInteractable());
    Get<InventoryService>().Initialize(wallet);
    Get<LiveOpsService>().Initialize();
    ASSERT_TRUE(StepUntil([&] { return open._button->GetInteractable(); }, 30));
    open._button->Press();
    RemoteShop& shop = Get<RemoteShopService>().remoteShop;
    ASSERT_TRUE(shop.IsOpen());

    engine::SceneObject& holder = engine::SceneObject::CreateUI("Helper");
    auto& helper = holder.AddComponent<LiveOpsShopHelper>();
    ShopWindow& window = *shop.Window();
    // The helper is given the open window's own scroll, indicator and canvas group, so it judges
    // the state of that window.
    helper.scroll = window._scroll;
    helper.loadingObj = window._contentLoadingContainer;
    helper.contentCanvas = window._contentCanvasGroup;
    EXPECT_FALSE(helper.ShopReady(1)) << "behind its indicator";
    ASSERT_TRUE(StepUntil([&] { return !window._contentLoadingContainer->IsActiveSelf(); }, 10));
    // Ready needs three things together: the indicator gone, at least the requested number of
    // children and full opacity. The next checks break the last two in turn, with 100 children and
    // an alpha of 0.9.
    EXPECT_TRUE(helper.ShopReady(1));
    EXPECT_FALSE(helper.ShopReady(100)) << "fewer children than asked for";
    window._contentCanvasGroup->SetAlpha(0.9f);
    EXPECT_FALSE(helper.ShopReady(1)) << "still fading in";
}

// A scroll of 20 rows of 200 behind an indicator: the old helper scrolls to the coins only once the rows show.
TEST_F(ShopSlotViewsTest, TheOldHelperWaitsAtMostASecondForTheShopThenScrollsToTheCoins) {
    struct Case {
        const char* name;
        double indicatorSeconds;  // how long the indicator stays
        // Vertical position of the content at the end: 1000 when the helper has scrolled, 0 when
        // it gave up and left the list at its top.
        float landsAt;
    };
    // Only the scroll is under test: no old-generation root behind it.
    const bool redesign = RuntimeData::Redesign();
    // The flag is static and outlives the test, so the earlier value is put back at the end. The
    // loop uses EXPECT and not ASSERT, so a failed case still gets there.
    RuntimeData::SetRedesign(true);
    for (const Case& c : {Case{"shown after half a second", 0.5, 1000}, Case{"still loading after a second", 1.2, 0}}) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& canvas = engine::SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& helper = canvas.AddComponent<LiveOpsShopHelper>();
        engine::ui::ViewBuilder b(canvas);
        b.ScrollList("Scroll").Stretch().Bind(helper.scroll);
        helper.contentCanvas = &b.Container().AddComponent<engine::CanvasGroup>();
        for (int i = 0; i < 20; ++i) {
            b.Panel("Row" + std::to_string(i)).Height(200);
            b.Panel("Card").End();
            b.End();
        }
        b.End();
        b.Panel("Loading").Stretch().Bind(helper.loadingObj).End();
        helper.coinFocus = 3;
        // Asked for while the indicator is still up, so the helper has to wait before it can
        // scroll.
        helper.FocusScrollCoins();
        // Counts 60 frames to a second: 0.5 gives 30 frames, inside the helper's one-second wait,
        // and 1.2 gives 72, which is past it.
        const int indicatorFrames = static_cast<int>(c.indicatorSeconds * 60);
        Step(indicatorFrames);
        helper.loadingObj->SetActive(false);
        // Leaves time for the scroll to finish in the first case, and for a late scroll to show
        // itself in the second.
        Step(120);
        EXPECT_NEAR(helper.scroll->GetContent()->GetAnchoredPosition().y, c.landsAt, 1);
        engine::Destroy(canvas);
        Step();
    }
    RuntimeData::SetRedesign(redesign);
}

}  // namespace
