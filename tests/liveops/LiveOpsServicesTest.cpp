/*
 * Runs the live-ops services together on the fixture's small configuration: registry, offers and
 * popups, purchases, no-ads time, the remote shop, the clock and analytics. Purchase tests hand a
 * wallet to the inventory and reward services, buy through the test hook, step frames for the
 * answer and then compare balances. Several results arrive only with a later frame, so where a
 * Step stands is part of what is tested. Tests that need the state before the start, or saved data
 * read again, restart the game on the same folder.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analytics/AnalyticClients.h"
#include "engine/ui/ViewBuilder.h"
#include "game/GameItem.h"
#include "liveops/DebugService.h"
#include "liveops/LiveOpsClock.h"
#include "liveops/LiveOpsTestHook.h"
#include "liveops/LiveOpsWindow.h"
#include "liveops/NoAdsService.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/OfferPopupService.h"
#include "liveops/OfferService.h"
#include "liveops/PurchaseService.h"
#include "liveops/RemoteShop.h"
#include "liveops/ShopSlotViews.h"
#include "LiveOpsFixture.h"

using namespace kinloom;

namespace {
// Looks the service up at each call. After a restart the tests fetch services anew instead of
// keeping a reference from the run before.
template <class T>
T& Get() {
    return LiveOpsSystem::Get<T>();
}
}  // namespace

TEST_F(LiveOpsTest, TheRegistryThrowsItsTextsAndStartsOnce) {
    auto& system = LiveOpsSystem::Current();
    EXPECT_TRUE(system.IsInitialized());
    int raised = 0;
    // The fixture has already started the system, so a count above 0 could come only from the
    // second Initialize below.
    system.OnInitialized.Add(GetEngine(), [&] { ++raised; });
    system.Initialize();
    EXPECT_EQ(raised, 0) << "a second start changes nothing";
    try {
        // A type can be registered once. The duplicate throws a runtime_error and the unknown type
        // below a logic_error; neither derives from the other, so mixing them up would escape the
        // catch and fail the test.
        system.Add(std::make_shared<DebugService>(Get<LiveOpsService>(), Get<OfferService>()));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "ORVO OFFER SYSTEM: Service of type kinloom::DebugService already added");
    }
    try {
        LiveOpsSystem::Get<TestWallet>();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "ORVO OFFER SYSTEM: Service of type TestWallet not registered.");
    }
}

TEST_F(LiveOpsTest, TheServiceIsReadyAndItsProfilesLoaded) {
    auto& live = Get<LiveOpsService>();
    EXPECT_TRUE(live.IsInitialized);
    EXPECT_TRUE(live.IsSmartObjectsReady);
    EXPECT_TRUE(live.IsProfileReady());
    EXPECT_TRUE(live.IsInternalProfileReady());
    EXPECT_TRUE(Get<NoAdsService>().isInitialized);
    EXPECT_EQ(Get<DebugService>().GetUserID().size(), 36u) << "the app-scoped id";
}

TEST_F(LiveOpsTest, DebugServiceAnswersNotInitializedBeforeTheStart) {
    // SetUp has already started everything, so a run that stops short of the start is needed to
    // see these answers.
    RestartGameWithoutStart();
    EXPECT_EQ(Get<DebugService>().GetUserID(), "Not initialized");
    EXPECT_EQ(Get<DebugService>().GetActiveExperiments(), "Not initialized");
}

TEST_F(LiveOpsTest, OffersAreFiledByPlacement) {
    auto& offers = Get<OfferService>();
    ASSERT_EQ(offers.PopupOffers.size(), 2u);
    // The lower number comes first: tlo_a has priority 1, tlo_b has 2.
    EXPECT_EQ(offers.PopupOffers[0]->GetOfferUnnyId(), "tlo_a") << "by priority";
    EXPECT_EQ(offers.popupPlacements.at("ReturnHome").size(), 2u);
    // The empty placement name lists both offers as well, next to the list under their own
    // placement.
    EXPECT_EQ(offers.popupPlacements.at("").size(), 2u);
    // The event began 100 seconds before the fixture's clock and tlo_b lasts 600, so 500 are left.
    EXPECT_EQ(offers.PopupOffers[1]->GetSecondsLeft(), 500);
}

// The callback belongs to the whole sequence, not to each popup. It comes at once when there is
// nothing to show or another sequence is running, and otherwise after the last popup has closed.
TEST_F(LiveOpsTest, ShowOffersCallsBackOnceWhateverHappens) {
    auto& popups = Get<OfferPopupService>();
    int closed = 0;
    EXPECT_FALSE(popups.ShowOffers("NoSuchPlacement", [&] { ++closed; }));
    EXPECT_EQ(closed, 1) << "none: at once";

    closed = 0;
    ASSERT_TRUE(popups.ShowOffers("ReturnHome", [&] { ++closed; }));
    int refused = 0;
    EXPECT_FALSE(popups.ShowOffers("ReturnHome", [&] { ++refused; })) << "one at a time";
    EXPECT_EQ(refused, 1);
    // ShowOffers queues the offers, and the popup is looked for after a frame.
    Step();
    ASSERT_NE(popups.CurrentPopup(), nullptr);
    // Closing the first popup must not end the sequence: one frame later the second offer is on
    // screen and closed is still 0.
    popups.DestroyCurrentPopup();
    Step();
    EXPECT_EQ(closed, 0) << "the second offer follows";
    ASSERT_NE(popups.CurrentPopup(), nullptr);
    popups.DestroyCurrentPopup();
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(popups.CurrentPopup(), nullptr);
}

TEST_F(LiveOpsTest, APopupDestroyedByAnotherWayStillCallsBack) {
    auto& popups = Get<OfferPopupService>();
    int closed = 0;
    ASSERT_TRUE(popups.ShowOffer(Get<OfferService>().PopupOffers[0], [&] { ++closed; }));
    Step();
    // Goes around the service and destroys the object itself. The service has to notice this, call
    // back and become free, or later offers would be refused for the rest of the run.
    engine::Destroy(popups.CurrentPopup()->GetSceneObject());
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(popups.ShowOffers("ReturnHome", [] {})) << "free again";
}

TEST_F(LiveOpsTest, AQueuedOfferThatEndedIsSkipped) {
    auto& popups = Get<OfferPopupService>();
    int closed = 0;
    ASSERT_TRUE(popups.ShowOffers("ReturnHome", [&] { ++closed; }));
    Step();
    // tlo_b had 500 seconds left, so it ends while it waits behind tlo_a's popup.
    clock.Advance(engine::TimeSpan::FromSeconds(600));  // tlo_b's ten minutes are over
    popups.DestroyCurrentPopup();
    // There is no Step before this check: with nothing left to show, the callback comes from
    // within DestroyCurrentPopup.
    EXPECT_EQ(closed, 1);
}

TEST_F(LiveOpsTest, InventoryHasOneEntryPerCatalogueItemAndLogsTheMissing) {
    TestWallet wallet;
    engine::LogCapture log;
    Get<InventoryService>().Initialize(wallet);
    EXPECT_EQ(Get<InventoryService>().GetItem("item_coins")->Amount, 100);
    // The wallet holds no gems, so the catalogue item gets no entry and is logged once.
    EXPECT_EQ(Get<InventoryService>().GetItem("item_gems"), nullptr);
    EXPECT_EQ(log.Count("[OFFER SYSTEM] Inventory item not found: Gems : item_gems"), 1);
    wallet.Set("item_coins", 7);
    EXPECT_EQ(Get<InventoryService>().GetItem("item_coins")->Amount, 7) << "amounts follow the wallet";
}

// The price has two parts, 50 coins and 1 hammer. With 50 coins the sale leaves 50 - 50 = 0 coins
// and 3 - 1 + 5 = 7 hammers. With 49 it is refused, and the hammer must stay too, so no part of
// the price may be taken before all of it is covered.
TEST_F(LiveOpsTest, ASoftPurchaseChargesEveryPriceItemThenGrants) {
    TestWallet wallet;
    Get<InventoryService>().Initialize(wallet);
    Get<RewardService>().Initialize(wallet);
    struct Case {
        int coins;
        bool sold;
        int coinsAfter, hammersAfter;
    };
    for (const Case& c : {Case{50, true, 0, 7}, Case{49, false, 49, 3}}) {
        // Sets both balances afresh, so the second case does not depend on what the first one
        // left.
        wallet.balances = {{"item_coins", c.coins}, {"item_hammers", 3}};
        std::vector<bool> answers;
        LiveOpsTestHook::BuySlot("slot_hammers", [&](bool ok) { answers.push_back(ok); });
        Step();
        // Comparing the whole list also proves that the callback came exactly once.
        EXPECT_EQ(answers, std::vector<bool>{c.sold}) << c.coins;
        EXPECT_EQ(wallet.balances["item_coins"], c.coinsAfter) << c.coins;
        EXPECT_EQ(wallet.balances["item_hammers"], c.hammersAfter) << c.coins;
    }
}

TEST_F(LiveOpsTest, TheBalanceIsCheckedAgainWhenThePurchaseIsAnswered) {
    TestWallet wallet;
    Get<InventoryService>().Initialize(wallet);
    Get<RewardService>().Initialize(wallet);
    // Starts as true, so the test also fails if no answer comes at all.
    bool sold = true;
    // With 100 coins the request gets past any first check. The answer waits for the Step, and in
    // between the balance drops below the price of 50.
    LiveOpsTestHook::BuySlot("slot_once", [&](bool ok) { sold = ok; });
    wallet.Set("item_coins", 10);  // spent elsewhere meanwhile
    Step();
    EXPECT_FALSE(sold);
    EXPECT_EQ(wallet.balances["item_coins"], 10);
    EXPECT_EQ(wallet.grants, 0);
    // slot_once allows one purchase per cycle, so counting the refused attempt would make it
    // unavailable here.
    EXPECT_TRUE(Get<PurchaseService>().IsAvailable({sdk::liveops::PurchaseTarget::ShopSlot, "slot_once", "si_hammers"}))
        << "a refused purchase uses up no limit";
}

TEST_F(LiveOpsTest, ARealMoneySlotOverItsLimitIsRefusedBeforeTheStoreIsPaid) {
    TestWallet wallet;
    Get<InventoryService>().Initialize(wallet);
    Get<RewardService>().Initialize(wallet);
    TestStore store;
    Get<PurchaseService>().Initialize(store);
    // Gives the purchase service frames to set up the store before readiness is checked.
    Step(5);
    ASSERT_TRUE(Get<PurchaseService>().IsPurchaseAdapterReady());
    std::vector<bool> answers;
    for (int i = 0; i < 2; ++i) {
        LiveOpsTestHook::BuySlot("slot_pack", [&](bool ok) { answers.push_back(ok); });
        Step(5);
    }
    // slot_pack has a limit of one per cycle. The refusal has to come before the store is asked,
    // because TestStore takes the money at once.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(store.payments, std::vector<std::string>{"pack_1"}) << "the second is not paid";
    // One pack was granted: 3 + 10 = 13.
    EXPECT_EQ(wallet.balances["item_hammers"], 13);

    auto& shop = Get<RemoteShopService>().remoteShop;
    ASSERT_TRUE(shop.OpenShop("main_shop", "menu"));
    auto& window = shop.Window()->GetSceneObject();
    // Slots are numbered from 0 in the order of page_main, so slot_once is Slot2 and slot_pack is
    // Slot3.
    auto* once = engine::ui::FindInView<SlotView>(window, "Section0/Slot2");
    auto* pack = engine::ui::FindInView<SlotView>(window, "Section0/Slot3");
    ASSERT_TRUE(once && pack);
    // Both slots have the same limit, but purchases are counted per slot, so buying slot_pack
    // leaves slot_once open.
    EXPECT_TRUE(once->_buyButton->IsInteractable()) << "slot_once is still on sale";
    EXPECT_FALSE(pack->_buyButton->IsInteractable()) << "slot_pack is over its limit: nothing to press";
}

// RewardService is left without an adapter on purpose. The sale has to be refused before the price
// is charged, or the player would pay and get nothing; the 100 coins show that nothing was taken.
TEST_F(LiveOpsTest, WithoutARewardAdapterNothingIsSold) {
    TestWallet wallet;
    Get<InventoryService>().Initialize(wallet);
    engine::LogCapture log;
    int answers = 0;
    LiveOpsTestHook::BuySlot("slot_hammers", [&](bool ok) { ++answers; EXPECT_FALSE(ok); });
    Step();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(wallet.balances["item_coins"], 100);
    EXPECT_TRUE(log.Contains("no reward adapter"));
    EXPECT_FALSE(LiveOpsTestHook::Grant("si_hammers"));
}

TEST_F(LiveOpsTest, TemporaryNoAdsFromARewardTurnsOnAndEnds) {
    TestWallet wallet;
    Get<InventoryService>().Initialize(wallet);
    Get<RewardService>().Initialize(wallet);
    auto& noAds = Get<NoAdsService>();
    std::vector<bool> changes;
    noAds.OnNoAdsStatusChanged.Add(GetEngine(), [&](bool on) { changes.push_back(on); });
    ASSERT_TRUE(LiveOpsTestHook::Grant("si_noads"));
    EXPECT_TRUE(noAds.isNoAdsActive);
    // si_noads gives 2 items at 86400 seconds each, so 172800 seconds.
    EXPECT_EQ(noAds.GetNoAdsTimeLeft().TotalSeconds(), 2 * 86400);
    // Moves exactly to the end, which already counts as over. The frames after it let the service
    // notice, and the list shows one change on and one change off.
    clock.Advance(engine::TimeSpan::FromSeconds(2 * 86400));
    Step(61);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(noAds.GetNoAdsTimeLeft().TotalSeconds(), 0);
}

TEST_F(LiveOpsTest, AnEarlyNoAdsGrantAppliesWhenTheProfileLoads) {
    RestartGameWithoutStart();
    EXPECT_FALSE(Get<NoAdsService>().isInitialized);
    // The call succeeds although no profile is loaded: the grant is queued instead of applied.
    EXPECT_TRUE(Get<NoAdsService>().IncreaseNoAdsDuration(engine::TimeSpan::FromDays(1)));
    RestartGameWithoutStart();  // the run ends before the profile loads
    auto& noAds = Get<NoAdsService>();
    EXPECT_EQ(noAds.QueuedGrants(), 1u) << "the grant waits in the prefs";
    // Starts this service alone, which is enough to load the profile and apply the queue.
    Get<LiveOpsService>().Initialize();
    Step(5);
    EXPECT_TRUE(noAds.isInitialized);
    EXPECT_TRUE(noAds.isNoAdsActive);
    // The queue must be empty after use, or the next run would add the same day again.
    EXPECT_EQ(noAds.QueuedGrants(), 0u);
    RestartGame();
    EXPECT_TRUE(Get<NoAdsService>().isNoAdsActive) << "kept in the internal profile";
}

TEST_F(LiveOpsTest, RemoteShopOpensAWindowOfTheSlotsWithEvents) {
    auto& shop = Get<RemoteShopService>().remoteShop;
    std::vector<std::string> events;
    shop.OnShopOpened.Add(GetEngine(), [&] { events.push_back("opened"); });
    shop.OnShopClosed.Add(GetEngine(), [&] { events.push_back("closed"); });
    ASSERT_TRUE(shop.OpenShop("main_shop", "menu"));
    ShopWindow* window = shop.Window();
    // A second call on an open shop raises OnShopOpened again but must not build another window,
    // so the event list below has "opened" twice.
    EXPECT_TRUE(shop.OpenShop("main_shop", "menu")) << "opening an open shop reports it again";
    EXPECT_EQ(shop.Window(), window) << "in the same window";
    ASSERT_NE(shop.Window(), nullptr);
    shop.CloseShop();
    // The events are compared after a frame, when closing has been carried out.
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "opened", "closed"}));
}

TEST_F(LiveOpsTest, LiveOpsClockIsTheGameClockPlusTheCheatHours) {
    // Two hours are 2 * 3600 = 7200 seconds.
    Get<DebugService>().AddCheatHours(2);
    EXPECT_EQ(LiveOpsClock::UnixNow(), kNow + 7200);
    Step(61);
    // From here on the time rests on a synchronised server clock. The offset must still count
    // once; added twice, the result would be kNow + 14400.
    ASSERT_TRUE(sdk::liveops::ConfigService::Instance().Clock().IsSynchronised());
    EXPECT_EQ(LiveOpsClock::UnixNow(), kNow + 7200) << "the server clock carries the same offset";
}

TEST_F(LiveOpsTest, ResetProfileForgetsTrackingOnlyOnceStarted) {
    // Plants the key first, so its absence after the reset proves that the reset removed it.
    engine::Prefs::Current().SetString("PREF_OFFERS_TRACKING_DATA", "{}");
    Get<DebugService>().ResetProfile();
    EXPECT_FALSE(engine::Prefs::Current().HasKey("PREF_OFFERS_TRACKING_DATA"));
}

TEST_F(LiveOpsTest, NoPlayerIdReachesAnyFileOrTheLog) {
    const std::string id = Get<DebugService>().GetUserID();
    // Guards the whole test: the text "Not initialized" has 15 characters and would turn up
    // nowhere, so the searches below would pass without proving anything.
    ASSERT_EQ(id.size(), 36u);
    engine::LogCapture log;
    GameAnalyticClient game;
    PublisherAnalyticClient publisher;
    MobileAnalyticClient mobile;
    // Sends the same events through each client, so their files exist and have content when the
    // folder is scanned.
    for (BaseAnalyticClient* client : std::initializer_list<BaseAnalyticClient*>{&game, &publisher, &mobile}) {
        client->Initialize();
        client->CohortStart("exp", "b");
        client->LevelStart(1, "main");
        client->LevelComplete(1, "main", GameItem(), 10);
        client->IAPPurchase("coins", "shop", "pack_1", "EUR", 1.99f, "txn-1", GameItem());
    }
    auto& service = sdk::liveops::ConfigService::Instance();
    service.TrackAdRevenue("rewarded", 0.01, "revive");
    service.LogState();
    // Gives the services frames to write before the log and the folder are searched.
    Step(61);
    EXPECT_FALSE(log.Contains(id));
    size_t scanned = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
        if (!entry.is_regular_file() || entry.path() == engine::Prefs::Current().File()) continue;  // prefs keep the id
        // Reads raw bytes, so the id is found in any kind of file that stores it as plain text.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find(id), std::string::npos) << entry.path();
        ++scanned;
    }
    // Without this count the loop would also pass on an empty folder.
    EXPECT_GE(scanned, 4u) << "the analytics files and the profiles were written";
}
