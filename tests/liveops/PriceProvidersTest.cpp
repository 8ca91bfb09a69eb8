/*
 * Checks the price and purchase providers that stand between a shop view and the services: price
 * text, icon and availability for ads, soft currency, free and store payments, and what a purchase
 * through a slot, an offer or a chain reports. SetUp extends the fixture's configuration, then
 * puts in a mission log and a wallet whose contents the tests can set. Price providers raise
 * StatusChanged only between subscribing and unsubscribing, but their availability can be read at
 * other times as well. Purchases answer through a callback, so tests go through Buy, which steps
 * the engine until the answer is there. The last test covers how item counts are turned into text.
 */
#include <nlohmann/json.hpp>

#include "foundation/config/EventSchema.h"
#include "foundation/localisation/LanguageHelper.h"
#include "liveops/BasePriceProvider.h"
#include "liveops/BasePurchaseProvider.h"
#include "liveops/EventService.h"
#include "liveops/ItemsExtensions.h"
#include "liveops/OfferService.h"
#include "liveops/OffersTracking.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/liveops/PurchaseBook.h"
#include "LiveOpsFixture.h"

using namespace kinloom;
using sdk::liveops::ConfigService;

namespace {

template <class T>
T& Get() {
    return LiveOpsSystem::Get<T>();
}

// The fixture's wallet, whose entries carry an icon named after the item.
class IconWallet : public TestWallet {
public:
    // Null is passed on, so an item the wallet does not know stays unknown and gets no icon. For
    // item_coins the icon is "icon_item_coins".
    std::shared_ptr<UnnyInventoryItem> CreateInventoryItem(const std::string& id) override {
        auto item = TestWallet::CreateInventoryItem(id);
        if (item) item->Icon = "icon_" + id;
        return item;
    }
};

// A store whose payments succeed or fail as told, each with its own order id.
class ScriptedStore : public TestStore {
public:
    // Notes each attempt, failed ones included, and answers before it returns.
    void Purchase(const std::string& productId, std::function<void(bool)> done) override {
        payments.push_back(productId);
        done(succeeds);
    }
    std::optional<ProductInfo> GetProductInfo(const std::string& id) override {
        auto info = TestStore::GetProductInfo(id);
        // A transaction id that can be told from the product id: chain_3 gives "order-chain_3".
        // The mission reports must carry this one. An unlisted product stays without info.
        if (info) info->TransactionID = "order-" + id;
        return info;
    }
    // Read at the moment of payment, so a test can let one payment fail and the next succeed in
    // the same store.
    bool succeeds = true;
};

// Mission reports as "<kind> <offer> <transaction>"; soft purchases as "<store item> <parent>" apart.
class MissionLog : public EventService {
public:
    MissionLog(std::vector<std::string>& lines, std::vector<std::string>& parents) : lines_(lines), parents_(parents) {}
    // Kept apart from the missions, because a soft purchase through an offer causes both kinds of
    // report and the tests compare each list whole.
    void SoftPurchase(const sdk::liveops::StoreItem& item, const std::string& parent) override {
        parents_.push_back(item.GetId() + " " + parent);
    }
    // The space before the transaction is written even when there is none, so a soft purchase
    // reads "completed tlo_soft " with a space at its end.
    void OfferMissionCompleted(const OfferData& o, const OfferTrackingInfo&, const std::string&, const std::string& t) override {
        lines_.push_back("completed " + o.GetOfferUnnyId() + " " + t);
    }
    void OfferMissionStep(const OfferData& o, const OfferTrackingInfo&, const std::string&, const std::string& t) override {
        lines_.push_back("step " + o.GetOfferUnnyId() + " " + t);
    }
    void OfferMissionFailed(const OfferData& o, const OfferTrackingInfo&, const std::string&) override {
        lines_.push_back("failed " + o.GetOfferUnnyId());
    }

private:
    std::vector<std::string>& lines_;
    std::vector<std::string>& parents_;
};

// Parsing throws on malformed text, so a typing error in the configuration below stops the test at
// once.
nlohmann::ordered_json Json(const char* text) { return nlohmann::ordered_json::parse(text); }

// The fixture's shop with prices of every kind, a slot sold three times a day, a slot with logic rules, a
// time-limited offer and a chain of three steps (the last one paid in the store) of game event 7, and items
// with count formats.
class PriceProvidersTest : public LiveOpsTest {
protected:
    void SetUp() override {
        // Has to be set before the base SetUp runs, since that is what applies it to the fixture's
        // document.
        editConfig = [](nlohmann::ordered_json& doc) {
            auto& m = doc["models"];
            for (const char* item : {
                     R"({"id": "si_ads3", "Name": "Ads3", "Price": {"Type": 2, "Ads": 3}, "Reward": [{"ItemId": "item_coins", "Count": 1}]})",
                     R"({"id": "si_ads1", "Name": "Ads1", "Price": {"Type": 2, "Ads": 1}, "Reward": [{"ItemId": "item_coins", "Count": 1}]})",
                     R"({"id": "si_free", "Name": "Free", "Price": {"Type": 1}, "Reward": [{"ItemId": "item_coins", "Count": 1}]})",
                     R"({"id": "si_gems", "Name": "Gems", "Price": {"Type": 1, "Items": [{"ItemId": "item_gems", "Count": 1}]}, "Reward": [{"ItemId": "item_coins", "Count": 1}]})",
                     R"({"id": "si_tlo_pack", "Name": "TloPack", "Price": {"Type": 0, "ProductId": "tlo_pack"}, "Reward": [{"ItemId": "item_coins", "Count": 5}]})",
                     R"({"id": "si_c1", "Name": "C1", "Price": {"Type": 1, "Items": [{"ItemId": "item_coins", "Count": 1}]}, "Reward": [{"ItemId": "item_hammers", "Count": 1}]})",
                     R"({"id": "si_c2", "Name": "C2", "Price": {"Type": 1}, "Reward": [{"ItemId": "item_hammers", "Count": 1}]})",
                     R"({"id": "si_c3", "Name": "C3", "Price": {"Type": 0, "ProductId": "chain_3"}, "Reward": [{"ItemId": "item_hammers", "Count": 1}]})"})
                m["MyStoreItem"].push_back(Json(item));
            m["MyShopSlot"].push_back(Json(R"({"id": "slot_three", "StoreItem": "si_noads", "LimitPerCycle": 3, "CycleSeconds": 86400})"));
            m["MyShopSlot"].push_back(Json(R"({"id": "slot_rules", "StoreItem": "si_noads", "HasLogicRules": true})"));
            // A slot is offered only if a section lists it, so defining the two slots is not
            // enough.
            for (const char* slot : {"slot_three", "slot_rules"}) m["MyShopSection"][0]["Slots"].push_back(slot);
            m["OfferTLO"].push_back(Json(R"({"id": "tlo_pack", "Name": "Pack", "StoreItem": "si_tlo_pack", "Priority": 3})"));
            m["OfferTLO"].push_back(Json(R"({"id": "tlo_soft", "Name": "Soft", "StoreItem": "si_noads", "Priority": 3})"));
            // Replaces the whole chain list, where the other entries are added to what the fixture
            // already has.
            m["OfferCO"] = Json(R"([{"id": "co_chain", "Name": "Chain", "StoreItems": ["si_c1", "si_c2", "si_c3"], "Priority": 4}])");
            m["LiveGameEvent"].push_back(Json(R"({"id": "7", "Name": "Seven", "StartTime": 1699999900, "Offers": ["tlo_pack", "tlo_soft", "co_chain"]})"));
            for (const char* item : {
                     R"({"id": "item_kmbt", "Name": "K", "AmountFormat": 1})",
                     R"({"id": "item_time", "Name": "T", "AmountFormat": 2})",
                     R"({"id": "item_month", "Name": "M", "AmountFormat": 100})",
                     R"({"id": "item_month_short", "Name": "MS", "AmountFormat": 101})",
                     R"({"id": "item_custom", "Name": "C", "AmountFormat": 1, "CustomFormat": "fmt.coins"})",
                     R"({"id": "item_bad", "Name": "B", "AmountFormat": 1, "CustomFormat": "fmt.bad"})"})
                m["MyItem"].push_back(Json(item));
            auto& en = doc["localization"]["en"];
            en["DEFAULT/Loading..."] = "Loading...";
            en["DEFAULT/CLAIM"] = "Claim";
            en["DEFAULT/FREE"] = "Free";
            en["DEFAULT/ITEMS_AVAILABLE"] = "{0}/{1} left";
            en["fmt.coins"] = "{0} coins";
            // The brace is left open on purpose: a pattern that cannot be formatted must fall back
            // to the plain count.
            en["fmt.bad"] = "{0 coins";
            en["ui.times"] = "x{0}";
            // The month name is the key and the value is the text to show; its "DEFAULT/" prefix
            // is dropped, so the item reads "March in the shop".
            en["March"] = "DEFAULT/March in the shop";
            en["MAR"] = "DEFAULT/MRZ";
        };
        // Fixed before the services start, so the texts come from the English table on a machine
        // of whatever language.
        LanguageHelper::SetSystemLanguageForTests(Language::English);
        LiveOpsTest::SetUp();
        Get<EventService>().OverrideAdapter(std::make_unique<MissionLog>(missions, softParents));
        Get<InventoryService>().Initialize(wallet);
        Get<RewardService>().Initialize(wallet);
    }
    static std::shared_ptr<sdk::liveops::StoreItem> Item(const std::string& id) {
        return ConfigService::Instance().Models().Get<sdk::liveops::StoreItem>(id);
    }
    // Gives a copy of the active slot. An unknown id marks the test as failed and gives an empty
    // slot, whose members are null.
    static sdk::liveops::ActiveSlot Slot(const std::string& id) {
        for (const auto& page : ConfigService::Instance().GetDefaultStore().ActivePages)
            for (const auto& s : page.ActiveSlots)
                if (s.slot->GetId() == id) return s;
        ADD_FAILURE() << "no slot " << id;
        return {};
    }
    template <class T>
    static std::shared_ptr<T> Offer(const std::string& id) {
        // Gives null if the id is listed but belongs to another kind of offer, for example when a
        // chain is asked for as TLOData.
        for (const auto& o : Get<OfferService>().AllOffers)
            if (o->GetOfferUnnyId() == id) return std::dynamic_pointer_cast<T>(o);
        ADD_FAILURE() << "no offer " << id;
        return nullptr;
    }
    // Buys through the provider and steps until the answer comes.
    bool Buy(BasePurchaseProvider& provider) {
        // Empty until the provider answers, which keeps "no answer yet" apart from "refused". If
        // no answer comes within the limit, the test fails and the purchase counts as not made.
        std::optional<bool> answer;
        provider.Purchase("Collect", [&](bool ok) { answer = ok; });
        StepUntil([&] { return answer.has_value(); }, 60);
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(false);
    }
    // The ad layer started with a video always at hand.
    void StartAds() {
        // Videos always fill, last no time and end well, so a test depends only on the few steps
        // that loading takes.
        sdk::SdkSettings::Current().SetSection("ads", {{"fill", "always"}, {"duration_s", 0}, {"show", {{"script", {"ok"}}}}});
        sdk::ads::AdLayer::Current();
        sdk::ads::AdMediation::Current().InitializeSdk();
        Step(3);
    }

    IconWallet wallet;
    std::vector<std::string> missions, softParents;
};

std::string IconOf(BasePriceProvider& p) {
    std::string icon = "<none>";
    p.TryLoadIcon([&](const PriceIcon& i) { icon = i.empty() ? "<empty>" : i; });
    return icon;
}

// The rows depend on their order: each `before` adds one watched video to the book, which takes
// si_ads3 from 0/3 to 3/3. Then nothing is left to watch, so the text turns to "Claim" and the
// icon is cleared. A price of a single video shows "Free" instead of a count.
TEST_F(PriceProvidersTest, EachPriceKindReadsItsTextIconAndAvailability) {
    auto& books = ConfigService::Instance().Purchases();
    AdsPriceProvider ads3(Item("si_ads3"), "icon_rv");
    AdsPriceProvider ads1(Item("si_ads1"), "icon_rv");
    SoftCurrencyPriceProvider soft(Item("si_noads"), Get<InventoryService>());
    FreePriceProvider free(Item("si_free"));
    struct Row {
        const char* what;
        BasePriceProvider& provider;
        std::function<void()> before;
        std::string text, icon;
    };
    const Row rows[] = {
        {"ads 0 of 3", ads3, [] {}, "0/3", "icon_rv"},
        {"ads 1 of 3", ads3, [&] { books.AddAdWatched("si_ads3"); }, "1/3", "icon_rv"},
        {"ads 2 of 3", ads3, [&] { books.AddAdWatched("si_ads3"); }, "2/3", "icon_rv"},
        {"ads 3 of 3", ads3, [&] { books.AddAdWatched("si_ads3"); }, "Claim", "<empty>"},
        {"ads of one video", ads1, [] {}, "Free", "icon_rv"},
        {"soft", soft, [] {}, "10", "icon_item_coins"},
        {"free", free, [] {}, "Claim", "<none>"},
    };
    for (const Row& r : rows) {
        r.before();
        EXPECT_EQ(r.provider.GetPriceText(), r.text) << r.what;
        EXPECT_EQ(IconOf(r.provider), r.icon) << r.what;
    }
    EXPECT_TRUE(free.IsAvailable());
    EXPECT_TRUE(soft.IsAvailable()) << "100 coins for a price of 10";
    // The ad layer was not started in this test, which is why there is no video.
    EXPECT_FALSE(ads3.IsAvailable()) << "no video loaded yet";
}

TEST_F(PriceProvidersTest, AnAdsPriceIsAvailableWhileAVideoIsReadyAndReportsEachChange) {
    AdsPriceProvider ads(Item("si_ads3"), "icon_rv");
    std::vector<bool> seen;
    ads.StatusChanged.Add(GetEngine(), [&] { seen.push_back(ads.IsAvailable()); });
    // Subscribed before the ad layer starts, so the first loaded video is heard as a change.
    ads.SubscribeListeners();
    StartAds();
    ASSERT_TRUE(ads.IsAvailable());
    ASSERT_EQ(seen, (std::vector<bool>{true}));
    // A show takes the video; the layer loads the next one.
    EXPECT_TRUE(sdk::ads::AdLayer::Current().ShowRewarded(GetEngine(), "test", [] {}));
    Step(10);
    // The second entry is the show using up the video, the third the next one being loaded.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    ads.UnsubscribeListeners();
    EXPECT_TRUE(sdk::ads::AdLayer::Current().ShowRewarded(GetEngine(), "test", [] {}));
    Step(10);
    EXPECT_EQ(seen.size(), 3u) << "nothing heard once unsubscribed";
}

// The price is 10 coins and the wallet starts with 100. Going to 50 changes nothing, 9 makes it
// unaffordable (1), 5 and 0 leave it so, 10 makes it affordable again (2), and 200 leaves it so. A
// view therefore redraws on a flip and not on each coin.
TEST_F(PriceProvidersTest, ASoftPriceReportsOnlyTheFlipsOfItsAvailability) {
    SoftCurrencyPriceProvider soft(Item("si_noads"), Get<InventoryService>());  // 10 coins
    int changes = 0;
    soft.StatusChanged.Add(GetEngine(), [&] { ++changes; });
    soft.SubscribeListeners();
    const std::pair<int, int> steps[] = {{50, 0}, {9, 1}, {5, 1}, {0, 1}, {10, 2}, {200, 2}};
    for (auto [coins, expected] : steps) {
        wallet.Set("item_coins", coins);
        EXPECT_EQ(changes, expected) << coins << " coins";
        EXPECT_EQ(soft.IsAvailable(), coins >= 10) << coins << " coins";
    }
    // Balances that move while nobody listens are read as they stand, and raise nothing later.
    soft.UnsubscribeListeners();
    wallet.Set("item_coins", 3);
    EXPECT_FALSE(soft.IsAvailable());
    // Subscribing takes the present state, 3 coins and not affordable, as its starting point.
    // Going to 2 is no flip, and the change made meanwhile is not reported late.
    soft.SubscribeListeners();
    wallet.Set("item_coins", 2);
    EXPECT_EQ(changes, 2);
}

TEST_F(PriceProvidersTest, ASoftPriceInAnItemTheInventoryLacksIsNeverSold) {
    engine::LogCapture log;
    SoftCurrencyPriceProvider soft(Item("si_gems"), Get<InventoryService>());
    EXPECT_FALSE(soft.IsAvailable());
    EXPECT_EQ(IconOf(soft), "<none>");
    EXPECT_TRUE(log.Contains("[Store] Store item si_gems is priced in item_gems"));
    soft.SubscribeListeners();  // nothing to listen to, and no crash
}

// The providers are made before the store is ready, as views may be. The text stays at
// "Loading..." and the price unavailable until the store reports the product. One that the store
// does not list stays that way.
TEST_F(PriceProvidersTest, AHardPriceReadsLoadingUntilTheStoreKnowsTheProduct) {
    auto& purchases = Get<PurchaseService>();
    InAppPurchasePriceProvider hard(Item("si_pack"), purchases);
    InAppPurchasePriceProvider unknown(Item("si_tlo_pack"), purchases);
    int changes = 0;
    hard.StatusChanged.Add(GetEngine(), [&] { ++changes; });
    hard.SubscribeListeners();
    unknown.SubscribeListeners();
    EXPECT_EQ(hard.GetPriceText(), "Loading...");
    EXPECT_FALSE(hard.IsAvailable());
    ScriptedStore store;
    store.prices = {{"pack_1", "$4.99"}};
    purchases.Initialize(store);
    Step(5);
    // One change for the provider, although the store answers over several steps.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(hard.IsAvailable());
    EXPECT_EQ(hard.GetPriceText(), "$4.99");
    EXPECT_FALSE(unknown.IsAvailable()) << "the store does not list it";
    EXPECT_EQ(unknown.GetPriceText(), "Loading...");
    // Made once the store is ready: knows its product at once.
    EXPECT_TRUE(InAppPurchasePriceProvider(Item("si_pack"), purchases).IsAvailable());
}

TEST_F(PriceProvidersTest, ASlotHintsItsRemainingPurchasesAndWaitsOutItsCycle) {
    ShopSlotPurchaseProvider three(Slot("slot_three"));
    ShopSlotPurchaseProvider once(Slot("slot_once"));
    ShopSlotPurchaseProvider plain(Slot("slot_noads"));
    // The hint needs a limit: slot_three allows 3 per cycle and two purchases leave "1/3 left". A
    // slot without a limit has no hint.
    EXPECT_EQ(three.GetHintText().value_or("<none>"), "3/3 left");
    EXPECT_EQ(plain.GetHintText().value_or("<none>"), "<none>");
    EXPECT_TRUE(Buy(three));
    EXPECT_TRUE(Buy(three));
    EXPECT_EQ(three.GetHintText().value_or("<none>"), "1/3 left");
    EXPECT_TRUE(three.IsPurchaseAvailable());
    // Zero as long as the cycle still has purchases left; a wait begins only when the limit is
    // used up.
    EXPECT_EQ(three.GetSecondsLeftUntilAvailable(), 0);
    EXPECT_TRUE(Buy(once));
    EXPECT_FALSE(once.IsPurchaseAvailable());
    // The cycle counts from the purchase: 86400 seconds at first, and after 86300 of them 100
    // remain. Stepping the engine in Buy does not move this clock, so the numbers are exact.
    EXPECT_EQ(once.GetSecondsLeftUntilAvailable(), 86400);
    clock.Advance(engine::TimeSpan::FromSeconds(86400 - 100));
    EXPECT_EQ(once.GetSecondsLeftUntilAvailable(), 100);
    EXPECT_EQ(once.GetStoreItem()->GetId(), "si_hammers");
    EXPECT_TRUE(missions.empty()) << "a slot reports no mission";
}

TEST_F(PriceProvidersTest, ASlotWithLogicRulesWaitsForTheServerClock) {
    // Leaves the clock not yet synchronised, which the normal SetUp would already have done.
    RestartGameWithoutStart();
    auto rules = std::make_shared<sdk::liveops::StoreSlot>();
    rules->HasLogicRules = true;
    // Built by hand so that the two slots differ in nothing but HasLogicRules.
    ShopSlotPurchaseProvider withRules(sdk::liveops::ActiveSlot{rules, Item("si_noads")});
    ShopSlotPurchaseProvider without(sdk::liveops::ActiveSlot{std::make_shared<sdk::liveops::StoreSlot>(), Item("si_noads")});
    EXPECT_FALSE(withRules.IsTimeValid());
    EXPECT_TRUE(without.IsTimeValid());
    Get<LiveOpsService>().Initialize();
    EXPECT_TRUE(StepUntil([] { return ConfigService::Instance().Clock().IsSynchronised(); }, 600));
    EXPECT_TRUE(withRules.IsTimeValid());
}

TEST_F(PriceProvidersTest, AChainReportsStepsThenTheCompletionWithTheOrderOfItsStorePayment) {
    ScriptedStore store;
    store.prices = {{"chain_3", "$1.99"}};
    Get<PurchaseService>().Initialize(store);
    Step(5);
    auto chain = Offer<COData>("co_chain");
    ASSERT_TRUE(chain);
    // Nothing is bought yet, so si_c1 is the current step and si_c2 is refused.
    EXPECT_FALSE(COPurchaseProvider(chain, Item("si_c2")).IsPurchaseAvailable()) << "steps are sold in order";
    for (const char* id : {"si_c1", "si_c2", "si_c3"}) {
        // A new provider for each step, over the same chain object. Buying a step makes its own
        // provider unavailable and opens the next item.
        COPurchaseProvider step(chain, Item(id));
        EXPECT_TRUE(step.IsPurchaseAvailable()) << id;
        EXPECT_TRUE(Buy(step)) << id;
        EXPECT_FALSE(step.IsPurchaseAvailable()) << id << " is not sold again";
    }
    // si_c1 and si_c2 are not the last item, so each reports a step, with no transaction because
    // no store payment was made. si_c3 ends the chain and reports the completion with its order
    // id.
    EXPECT_EQ(missions, (std::vector<std::string>{"step co_chain ", "step co_chain ", "completed co_chain order-chain_3"}));
    EXPECT_EQ(store.payments, std::vector<std::string>{"chain_3"});
}

TEST_F(PriceProvidersTest, AFailedStorePaymentFailsTheOfferMissionAndReportsNothingForASlot) {
    ScriptedStore store;
    store.prices = {{"tlo_pack", "$2.99"}, {"pack_1", "$4.99"}};
    store.succeeds = false;
    Get<PurchaseService>().Initialize(store);
    Step(5);
    TLOPurchaseProvider offer(Offer<TLOData>("tlo_pack"));
    ShopSlotPurchaseProvider slot(Slot("slot_pack"));
    EXPECT_FALSE(Buy(offer));
    EXPECT_FALSE(Buy(slot));
    // Two payments failed and one line appears: the slot belongs to no offer, so it has no mission
    // to fail.
    EXPECT_EQ(missions, std::vector<std::string>{"failed tlo_pack"});
    store.succeeds = true;
    // A failed payment does not use the offer up; the same provider can buy it again.
    EXPECT_TRUE(Buy(offer));
    EXPECT_EQ(missions.back(), "completed tlo_pack order-tlo_pack");
    // 100 coins plus the 5 of the pack: neither the failed payment nor the slot's gave a reward.
    EXPECT_EQ(wallet.balances["item_coins"], 105);
    // Payments started through a provider are not booked as external purchases.
    EXPECT_EQ(ConfigService::Instance().Purchases().ExternalPurchases(), 0);
}

TEST_F(PriceProvidersTest, ASoftOfferPurchaseCompletesTheMissionWithoutATransaction) {
    TLOPurchaseProvider offer(Offer<TLOData>("tlo_soft"));  // 10 coins
    // Views that close on the announcement must not cut the report short.
    std::vector<std::string> reportedBeforeAnnouncement;
    // Copies the reports at the moment of the announcement. If the mission were reported after it,
    // this copy would be empty and differ from the final list.
    Get<PurchaseService>().OnStoreItemPurchased.Add(GetEngine(), [&](const std::string&) { reportedBeforeAnnouncement = missions; });
    EXPECT_TRUE(Buy(offer));
    EXPECT_EQ(missions, std::vector<std::string>{"completed tlo_soft "});
    EXPECT_EQ(reportedBeforeAnnouncement, missions);
    EXPECT_EQ(wallet.balances["item_coins"], 90);
}

TEST_F(PriceProvidersTest, PurchaseReportsNameTheProvidersParentRecord) {
    ShopSlotPurchaseProvider slot(Slot("slot_three"));
    TLOPurchaseProvider offer(Offer<TLOData>("tlo_soft"));
    EXPECT_TRUE(Buy(slot));
    EXPECT_TRUE(Buy(offer));
    // A slot has no offer above it, so it names the store item itself as parent; an offer names
    // its own id. Both sell si_noads, and only the parent tells the purchases apart.
    EXPECT_EQ(softParents, (std::vector<std::string>{"si_noads si_noads", "si_noads tlo_soft"}));
}

TEST_F(PriceProvidersTest, EachProviderNamesItsParentRecord) {
    ShopSlotPurchaseProvider slot(Slot("slot_three"));
    TLOPurchaseProvider offer(Offer<TLOData>("tlo_pack"));
    // The chain's id stays the same for each of its steps; the store item tells which step is
    // meant.
    COPurchaseProvider chain(Offer<COData>("co_chain"), Item("si_c2"));
    EXPECT_EQ(slot.GetUnnyId(), "si_noads");
    EXPECT_EQ(offer.GetUnnyId(), "tlo_pack");
    EXPECT_EQ(chain.GetUnnyId(), "co_chain");
    EXPECT_EQ(BasePurchaseProvider::GetPlatform(), 8);
    EXPECT_EQ(offer.GetStoreItem()->GetId(), "si_tlo_pack");
    EXPECT_EQ(chain.GetStoreItem()->GetId(), "si_c2");
}

// Counts shorten to at most two decimals and zeros at the end are dropped: 1,250 gives 1.25K and
// 2,000,000 gives 2M. Rounding may reach the next unit, as 999,999 gives 1M and not 1000K. Times
// use whole units: 59 seconds are "0 Minute", 72 hours still read as hours, and 73 hours become 3
// days.
TEST_F(PriceProvidersTest, CountTextsFollowTheItemFormats) {
    // Mid-March at noon, whatever the time zone.
    clock.Set(engine::DateTime::FromUnixSeconds(1'773'576'000));
    config::ItemUI times;
    times.Text.key = "ui.times";
    config::ItemUI bad;
    bad.Text.key = "fmt.bad";
    // A text given by the UI takes the place of the item's own format, so 5 becomes "x5". A broken
    // pattern, or an item without a format or unknown to the configuration, gives plain digits:
    // item_bad shows 1250, not 1.25K.
    struct Case {
        const char* item;
        int count;
        const config::ItemUI* ui;
        const char* text;
    };
    const Case cases[] = {
        {"item_kmbt", 999, nullptr, "999"},
        {"item_kmbt", 1'000, nullptr, "1K"},
        {"item_kmbt", 1'250, nullptr, "1.25K"},
        {"item_kmbt", 1'234'567, nullptr, "1.23M"},
        {"item_kmbt", 2'000'000, nullptr, "2M"},
        {"item_kmbt", 999'999, nullptr, "1M"},
        {"item_kmbt", 1'500'000'000, nullptr, "1.5B"},
        {"item_kmbt", 2'000'000'000, nullptr, "2B"},
        {"item_kmbt", -5, nullptr, "-5"},
        {"item_time", 59, nullptr, "0 Minute"},
        {"item_time", 120, nullptr, "2 Minutes"},
        {"item_time", 3'600, nullptr, "1 Hour"},
        {"item_time", 7'200, nullptr, "2 Hours"},
        {"item_time", 72 * 3600, nullptr, "72 Hours"},
        {"item_time", 73 * 3600, nullptr, "3 Days"},
        {"item_month", 1, nullptr, "March in the shop"},
        {"item_month_short", 1, nullptr, "MRZ"},
        {"item_custom", 1'250, nullptr, "1.25K coins"},
        {"item_bad", 1'250, nullptr, "1250"},
        {"item_kmbt", 5, &times, "x5"},
        {"item_kmbt", 5, &bad, "5"},
        {"item_coins", 1'250, nullptr, "1250"},
        {"item_unknown", 1'250, nullptr, "1250"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemsExtensions::GetCountText({c.item, c.count}, c.ui), c.text) << c.item << " " << c.count;
    // Beyond 32 bits.
    EXPECT_EQ(ItemsExtensions::FormatKMBT(1'000'000'000'000), "1T");
    // 999.999999 million rounds to 1000 million and moves up to 1B.
    EXPECT_EQ(ItemsExtensions::FormatKMBT(999'999'999), "1B");
    // T is the largest unit, so here the rounded value has nowhere to move up to and stays 1000T.
    EXPECT_EQ(ItemsExtensions::FormatKMBT(999'999'999'999'999), "1000T");
}

}  // namespace
