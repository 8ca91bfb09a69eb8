/*
 * Checks the live-ops service on a small configuration: its start, clock, profiles, texts, offers,
 * purchases, inventory and products. A typical test installs the configuration with UseConfig,
 * starts the service, calls it and lets the answers arrive during Step. Two times are kept apart:
 * Step runs engine frames, 60 to a second, while the service's time follows the fixture's clock,
 * which stands still until clock.Advance, so offers and limits can be checked to the second. A
 * Restart followed by UseConfig and a new start shows what the service has kept.
 */
#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "sdk/liveops/ConfigService.h"
#include "SdkFixture.h"

using engine::Json;
using namespace sdk::liveops;

namespace {

// What the callbacks of a start reported: the events in order of arrival, how often onReady came,
// and whether its last response carried an error.
struct StartRecord {
    std::vector<std::string> events;
    int ready = 0;
    bool error = false;
};

// The callbacks hold a reference to r, so r has to outlive the start they are given to; the tests
// declare it before Init and outside any shorter block.
InitConfig Recording(StartRecord& r) {
    InitConfig c;
    c.onProgress = [&r](int stage) { r.events.push_back("stage " + std::to_string(stage)); };
    c.onReady = [&r](const InitResponse& response) {
        // A count and not a flag, so a second answer would show as 2.
        ++r.ready;
        r.error = response.hasError;
        r.events.push_back(response.hasError ? "ready error" : "ready");
    };
    return c;
}

// Gives true once the service is initialised and false when timeout seconds pass first, so a start
// that never answers cannot hold the waiting code.
engine::Task<bool> WaitReady(engine::TaskOwner owner, double timeout) {
    co_return co_await engine::WaitUntil([] { return ConfigService::Instance().IsInitialized(); }, timeout);
}

}  // namespace

TEST_F(LiveOpsSdkTest, StartRunsTheStagesInOrderThenNotifiesProfilesBeforeSmartObjects) {
    UseConfig(Fixture());
    StartRecord r;
    // Added before Init, so the start's own notifications land in the same list as the stages and
    // their order can be compared.
    Service().OnNotification.Add(GetEngine(), [&](const Notification& n) { r.events.push_back(NotificationName(n.kind)); });
    ASSERT_TRUE(Service().Init(GetEngine().GetLifetime(), Recording(r)));
    EXPECT_TRUE(r.events.empty()) << "nothing inside the call";
    Step(3);
    EXPECT_EQ(r.events, (std::vector<std::string>{"stage 0", "stage 1", "stage 2", "stage 3", "ready",
                                                  "user profiles loaded", "smart objects initialised"}));
    EXPECT_TRUE(Service().IsInitialized());
    EXPECT_TRUE(Service().IsSmartObjectsReady());

    engine::LogCapture log;
    // The refused start is given callbacks on the same record, so ready staying at 1 shows that
    // they are not called.
    EXPECT_FALSE(Service().Init(GetEngine().GetLifetime(), Recording(r))) << "a second start adds nothing";
    Step(5);
    EXPECT_EQ(r.ready, 1);
    EXPECT_TRUE(log.Contains("started already"));
}

TEST_F(LiveOpsSdkTest, AnInjectedErrorAnswersOnceAndLeavesTheFlagsFalse) {
    UseConfig(Fixture());
    Behave("liveops", {{"init", {{"fail", true}}}});
    StartRecord r;
    Service().Init(GetEngine().GetLifetime(), Recording(r));
    // Ten steps leave room for a further stage or a second answer to show up. onReady is called
    // for a failed start too, so a caller has to look at hasError.
    Step(10);
    EXPECT_EQ(r.events, (std::vector<std::string>{"stage 0", "ready error"}));
    EXPECT_FALSE(Service().IsInitialized());
    EXPECT_FALSE(Service().IsSmartObjectsReady());
}

TEST_F(LiveOpsSdkTest, NeverAnsweringEndsABoundedWaitByItsTimeOut) {
    UseConfig(Fixture());
    Behave("liveops", {{"init", {{"delay", "never"}}}});
    StartRecord r;
    Service().Init(GetEngine().GetLifetime(), Recording(r));
    // One second is 60 steps, so the 70 steps below go past the time-out.
    auto wait = WaitReady(GetEngine(), 1.0);
    Step(70);
    ASSERT_TRUE(wait.IsDone());
    EXPECT_FALSE(wait.Result());
    EXPECT_EQ(r.ready, 0);
}

TEST_F(LiveOpsSdkTest, AStartWhoseOwnerEndedIsDropped) {
    UseConfig(Fixture());
    StartRecord r;
    {
        // The owner ends before the first step, so not even stage 0 is reported, although r is
        // still there to record it.
        engine::Lifetime owner;
        Service().Init(owner, Recording(r));
    }
    Step(5);
    EXPECT_TRUE(r.events.empty());
}

TEST_F(LiveOpsSdkTest, ClockSynchronisesOnceAfterASecondAndTicksEverySecond) {
    UseConfig(Fixture());
    StartService();
    int synced = 0, ticks = 0;
    Service().Clock().OnServerTimeSynchronised.Add(GetEngine(), [&] { ++synced; });
    Service().Clock().OnSecond.Add(GetEngine(), [&] { ++ticks; });
    EXPECT_FALSE(Service().Clock().IsSynchronised());
    // 58 steps are just under a second, and the three after them make 61, just over.
    Step(58);
    EXPECT_FALSE(Service().Clock().IsSynchronised());
    Step(3);
    EXPECT_TRUE(Service().Clock().IsSynchronised());
    Step(180);
    EXPECT_EQ(synced, 1);
    // 61 + 180 = 241 steps are a little more than four seconds.
    EXPECT_EQ(ticks, 4);
    Service().Clock().SetDebugOffsetHours(2);
    // Two hours are 7,200 s. The four seconds of steps are not in the sum, since UnixNow follows
    // the fixture's clock and not the frames.
    EXPECT_EQ(Service().Clock().UnixNow(), kNow + 7200);
}

TEST_F(LiveOpsSdkTest, ProfileCountsSessionsAndUsesTheDeviceIdOnlyWhenAppScoped) {
    constexpr const char* kId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    UseConfig(Fixture());
    // Set ahead of each start in this test, because the start settles whose profile is loaded and
    // counts the session.
    Service().SetDeviceIdSupplier([] { return std::string(kId); });
    StartService();
    EXPECT_EQ(Service().UserId(), kId);
    EXPECT_EQ(Service().System()->Sessions(), 1);
    EXPECT_TRUE(Service().System()->IsNewUser());
    // Left in the first user's profile, to be found again after six starts as another user.
    Service().System()->SetLevel(7);
    // Anything but a GUID (a device id, a path, upper-case digits) names no folder: the offline user is used.
    for (const char* other : {"../escape", "device-123", "0F8FAD5B-D9CB-469F-A165-70867728950E", "0f8fad5b-d9cb-469f-a165-70867728950",
                              "0f8fad5b-d9cb-469f-a165-70867728950e0", "0f8fad5b_d9cb_469f_a165_70867728950e"}) {
        // The last three ids are near misses: one digit short, one digit long, and underscores in
        // place of hyphens.
        Restart();
        UseConfig(Fixture());
        Service().SetDeviceIdSupplier([other] { return std::string(other); });
        StartService();
        EXPECT_EQ(Service().UserId(), ConfigService::kOfflineUser) << other;
        // For "../escape" the joined path lies outside the profiles folder, so this also shows
        // that no folder was made there.
        EXPECT_FALSE(std::filesystem::exists(Service().Profiles().ProfilesFolder() / other)) << other;
    }
    // Six ids were refused with one start each, and all six count for the one offline user.
    EXPECT_EQ(Service().System()->Sessions(), 6) << "the offline user's own sessions";
    Restart();
    UseConfig(Fixture());
    Service().SetDeviceIdSupplier([] { return std::string(kId); });
    StartService();
    // Only the second start with this id: the six in between have not touched its count.
    EXPECT_EQ(Service().System()->Sessions(), 2);
    EXPECT_FALSE(Service().System()->IsNewUser());
    EXPECT_EQ(Service().System()->Level(), 7);
}

TEST_F(LiveOpsSdkTest, AConflictSettledForTheCloudReplacesTheLocalCopies) {
    UseConfig(Fixture());
    StartService();
    auto& storage = Service().Profiles();
    Service().System()->SetLevel(3);
    // The cloud copy stays at level 3 while the local one goes on to 8, so each side can be told
    // by its level.
    ASSERT_TRUE(storage.TransferToCloud(Service().UserId(), SystemProfile::kName));
    Service().System()->SetLevel(8);
    int loaded = 0;
    // Registered after the start, so the start's own notification is not counted; the comparison
    // adds 1 or 0.
    Service().OnNotification.Add(GetEngine(), [&](const Notification& n) { loaded += n.kind == NotificationKind::UserProfilesLoaded; });
    Service().ResolveConflict(ProfileSide::Local);
    // Reads the profile through the storage instead of asking System(), so the stored copy is what
    // is compared. The SystemProfile passed in is the type the result is cast back to.
    EXPECT_EQ(static_cast<SystemProfile&>(*storage.Load(Service().UserId(), SystemProfile())).Level(), 8) << "the local side keeps its copy";
    Service().ResolveConflict(ProfileSide::Cloud);
    EXPECT_EQ(static_cast<SystemProfile&>(*storage.Load(Service().UserId(), SystemProfile())).Level(), 3);
    EXPECT_EQ(loaded, 2) << "the profiles read as loaded again after each choice";
    EXPECT_EQ(Service().ConflictChoices(), (std::vector<ProfileSide>{ProfileSide::Local, ProfileSide::Cloud}));
}

TEST_F(LiveOpsSdkTest, AbTestsAndSegmentsComeFromTheConfiguration) {
    UseConfig(Fixture());
    // Asking early is allowed and gives false, even for a segment the user turns out to be in.
    EXPECT_FALSE(Service().IsInSegment("payers")) << "before the start";
    StartService();
    ASSERT_EQ(Service().AbTests().size(), 2u);
    EXPECT_TRUE(Service().AbTests()[0].IsRunning());
    EXPECT_FALSE(Service().AbTests()[1].IsRunning());
    EXPECT_TRUE(Service().IsInSegment("payers"));
    EXPECT_FALSE(Service().IsInSegment("whales"));
}

// A text the language lacks is shown in English, told once per key however often it is drawn; a key
// without any text stands for itself.
TEST_F(LiveOpsSdkTest, ATextMissingInTheLanguageFallsBackToEnglishLoggedOnce) {
    Json doc = Fixture();
    // nlohmann turns a list of pairs that begin with a string into an object, so this reads as
    // language, key, text. French lacks shop.new.
    doc["localization"] = {{"en", {{"shop.title", "Shop"}, {"shop.new", "New"}}}, {"fr", {{"shop.title", "Boutique"}}}};
    UseConfig(doc);
    StartService();
    Service().SetLocale("fr");
    engine::LogCapture log;
    // The rounds stand for drawn frames; a log line at each call would give a count of 3.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Service().Localize("shop.title"), "Boutique");
        EXPECT_EQ(Service().Localize("shop.new"), "New");
        EXPECT_EQ(Service().Localize("Pile of Coins"), "Pile of Coins");
    }
    EXPECT_EQ(log.Count("shop.new"), 1);
    EXPECT_EQ(log.Count("Pile of Coins"), 0);
}

TEST_F(LiveOpsSdkTest, AConfigurationNamingHebrewByItsCurrentCodeIsStillRead) {
    Json doc = Fixture();
    // With only en and he present, a Hebrew answer for iw shows that the two codes were matched; a
    // failed match would fall back to the English "Shop".
    doc["localization"] = {{"en", {{"shop.title", "Shop"}}}, {"he", {{"shop.title", "חנות"}}}};
    UseConfig(doc);
    StartService();
    Service().SetLocale("iw");  // the game's code for Hebrew
    EXPECT_EQ(Service().Localize("shop.title"), "חנות");
}

TEST_F(LiveOpsSdkTest, OffersAreActiveInTheirWindowThenEnd) {
    UseConfig(Fixture());
    StartService();
    std::vector<std::string> seen;
    // Registered after the start, so seen holds only what happens from here on.
    Service().OnNotification.Add(GetEngine(), [&](const Notification& n) {
        seen.push_back(std::string(NotificationName(n.kind)) + " " + n.id);
    });
    auto offers = Service().ActiveOffers();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].offer->GetId(), "tlo");
    EXPECT_EQ(offers[0].gameEvent->GetId(), "ev_weekend");
    // The offer lasts 3,600 s from its event's start at 1,699,999,000.
    EXPECT_EQ(offers[0].GetSecondsLeftBeforeDeactivation(kNow), 2600);
    ASSERT_EQ(Service().ActiveOfferGroups().size(), 1u);

    // Moves the clock to the very second the offer ends, with 0 s left; the steps after it let the
    // service notice.
    clock.Advance(engine::TimeSpan::FromSeconds(2600));
    Step(60);
    EXPECT_TRUE(Service().ActiveOffers().empty());
    // The instance id is the offer's id, an @ and the start of its event.
    EXPECT_EQ(seen, (std::vector<std::string>{"offer deactivated tlo@1699999000"}));
    EXPECT_EQ(Service().ActiveOfferGroups().size(), 1u) << "an open window stays";
}

TEST_F(LiveOpsSdkTest, PurchasesKeepTheirLimitsAcrossARestart) {
    UseConfig(Fixture());
    StartService();
    std::vector<std::string> results;
    auto record = [&](const PurchaseResult& r) { results.push_back(r.success ? "ok" : r.error); };
    // Belongs to the engine as it is before the restart below and is not used after it.
    auto& owner = GetEngine().GetLifetime();
    Service().SoftPurchase(owner, PurchaseTarget::ShopSlot, "slot_coins", "si_coins", record);
    // The first purchase has to be settled before the second is asked for, so that the slot's
    // limit is already used up.
    Step();
    Service().SoftPurchase(owner, PurchaseTarget::ShopSlot, "slot_coins", "si_coins", record);
    // A purchase names the running instance of the group, not its id in the configuration.
    const std::string chain = Service().ActiveOfferGroups()[0].instanceId;
    // si_c1 has to be bought before si_c2, so this is refused; the refusal does not keep si_c1
    // from being bought next.
    Service().SoftPurchase(owner, PurchaseTarget::GameOfferGroup, chain, "si_c2", record);
    Service().SoftPurchase(owner, PurchaseTarget::GameOfferGroup, chain, "si_c1", record);
    Step();
    EXPECT_EQ(results, (std::vector<std::string>{"ok", "the slot's limit is reached", "not the group's next store item", "ok"}));
    auto slot = Service().GetDefaultStore().ActivePages.at(0).ActiveSlots.at(0);
    EXPECT_FALSE(slot.IsAvailable());
    // A whole day, 24 x 3,600 s, because the clock has not moved since the purchase.
    EXPECT_EQ(slot.GetSecondsUntilAvailable(), 86400);

    Restart();
    UseConfig(Fixture());
    StartService();
    // Store and groups are asked for again, since slot above was taken before the restart.
    EXPECT_FALSE(Service().GetDefaultStore().ActivePages.at(0).ActiveSlots.at(0).IsAvailable());
    EXPECT_TRUE(Service().ActiveOfferGroups()[0].WasItemPurchased("si_c1"));
    EXPECT_TRUE(Service().ActiveOfferGroups()[0].CanPurchase("si_c2"));
    // One second more than the 86,400 s that were left.
    clock.Advance(engine::TimeSpan::FromSeconds(86401));
    EXPECT_TRUE(Service().GetDefaultStore().ActivePages.at(0).ActiveSlots.at(0).IsAvailable()) << "a new cycle";
}

TEST_F(LiveOpsSdkTest, AnOfferSellsUpToItsLimitAndThenEnds) {
    UseConfig(Fixture());
    StartService();
    const std::string tlo = Service().ActiveOffers().at(0).instanceId;
    int answers = 0;
    bool ok = false;
    Service().HardPurchase(GetEngine().GetLifetime(), PurchaseTarget::GameOffer, tlo, "si_pack",
                           PaymentInfo{"order", 1.99f, "secret-receipt", "com.kinloom.pack", "EUR"}, 8,
                           [&](const PurchaseResult& r) { ++answers; ok = r.success; });
    engine::LogCapture log;
    Step(2);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(ok);
    // The clock has not moved, so the offer's window is still open: it is the used-up limit that
    // ends it.
    EXPECT_FALSE(Service().IsOfferActive(tlo)) << "its one purchase is used";
    EXPECT_FALSE(log.Contains("secret-receipt"));
}

TEST_F(LiveOpsSdkTest, UnknownStoreItemsAndTargetsAreRefusedOnceWithALog) {
    UseConfig(Fixture());
    StartService();
    engine::LogCapture log;
    int answers = 0;
    std::vector<std::string> errors;
    auto record = [&](const PurchaseResult& r) { ++answers; errors.push_back(r.error); };
    // Here the slot exists and only the item is unknown; the next call has a known item and an
    // offer instance that is not running, so each error has a single cause.
    Service().SoftPurchase(GetEngine().GetLifetime(), PurchaseTarget::ShopSlot, "slot_coins", "no_such_item", record);
    Service().SoftPurchase(GetEngine().GetLifetime(), PurchaseTarget::GameOffer, "gone@1", "si_pack", record);
    Step(3);
    // One answer for each call, even after extra steps.
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(errors, (std::vector<std::string>{"unknown store item", "unknown or ended target"}));
    EXPECT_TRUE(log.Contains("unknown store item no_such_item"));
    // AddItem takes no callback, so its refusal is the return value.
    EXPECT_FALSE(Service().AddItem("no_such_item", 1));
    EXPECT_TRUE(log.Contains("unknown item no_such_item"));
}

TEST_F(LiveOpsSdkTest, AnInjectedPurchaseFailureChargesNothing) {
    UseConfig(Fixture());
    StartService();
    Behave("liveops", {{"purchase", {{"script", {"fail", "ok"}}}}});
    std::vector<bool> results;
    // The slot allows one purchase in a cycle, so the second can succeed only if the failed first
    // one has not used it up.
    for (int i = 0; i < 2; ++i)
        Service().SoftPurchase(GetEngine().GetLifetime(), PurchaseTarget::ShopSlot, "slot_coins", "si_coins",
                               [&](const PurchaseResult& r) { results.push_back(r.success); });
    Step();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(LiveOpsSdkTest, InventoryAddsBySlotRemovesAndSurvivesARestart) {
    UseConfig(Fixture());
    StartService();
    EXPECT_TRUE(Service().AddItem("coin", 30));
    // Goes into another slot than the 30 above, while Amount counts both.
    EXPECT_TRUE(Service().AddItem("coin", 20, 2));
    EXPECT_TRUE(Service().AddItem("hammer", 1));
    // Refused as a whole: the one hammer is still there after the restart.
    EXPECT_FALSE(Service().RemoveItem("hammer", 2)) << "not enough";
    // 40 is more than the 30 or the 20 alone, so the removal has to take from both slots and
    // leaves 50 - 40 = 10.
    EXPECT_TRUE(Service().RemoveItem("coin", 40));
    EXPECT_EQ(Service().Amount("coin"), 10);
    Restart();
    UseConfig(Fixture());
    StartService();
    EXPECT_EQ(Service().Amount("coin"), 10);
    EXPECT_EQ(Service().Amount("hammer"), 1);
    Service().ClearInventory();
    EXPECT_EQ(Service().Amount("hammer"), 0);
}

TEST_F(LiveOpsSdkTest, AdsMeetTheirPriceByTheLastOneWatched) {
    UseConfig(Fixture());
    StartService();
    // The price of si_ad is two ads. True comes only with the ad that completes it, so the caller
    // can tell when to hand out the item.
    EXPECT_FALSE(Service().AdWatched("si_ad"));
    EXPECT_TRUE(Service().AdWatched("si_ad"));
    EXPECT_FALSE(Service().AdWatched("si_ad")) << "the count starts again";
}

TEST_F(LiveOpsSdkTest, AnUnreadablePurchaseBookIsMovedAside) {
    // Written before the start, so the service finds the broken file when it reads its purchases.
    Write(dir / "LiveOps" / "purchases.json", "{ not json");
    UseConfig(Fixture());
    engine::LogCapture log;
    StartService();
    // The broken file is kept under a new name and the service starts without past purchases, so
    // the slot's limit counts as unused below.
    EXPECT_TRUE(std::filesystem::exists(dir / "LiveOps" / "purchases.json.bad"));
    EXPECT_TRUE(log.Contains("purchases.json"));
    EXPECT_TRUE(Service().GetDefaultStore().ActivePages.at(0).ActiveSlots.at(0).IsAvailable());
}

TEST_F(LiveOpsSdkTest, ProductsAreTheInAppStoreItems) {
    UseConfig(Fixture());
    StartService();
    // The script has one entry: the first request fails and the second, past the script's end,
    // gets the normal answer.
    Behave("liveops", {{"products", {{"script", {"fail"}}}}});
    std::vector<ProductsResult> answers;
    Service().GetProducts(GetEngine().GetLifetime(), true, [&](const ProductsResult& r) { answers.push_back(r); });
    Service().GetProducts(GetEngine().GetLifetime(), true, [&](const ProductsResult& r) { answers.push_back(r); });
    Step();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].failed);
    // si_pack is the one in-app item here; items with another price, such as si_ad, are not
    // listed.
    ASSERT_EQ(answers[1].products.size(), 1u);
    EXPECT_EQ(answers[1].products[0].productId, "com.kinloom.pack");
    EXPECT_EQ(answers[1].products[0].storeItemId, "si_pack");
}

TEST_F(LiveOpsSdkTest, StateDumpNamesNoUserId) {
    UseConfig(Fixture());
    Service().SetDeviceIdSupplier([] { return std::string("device-777"); });
    StartService();
    engine::LogCapture log;
    Service().LogState();
    // The event began at 1,699,999,000 and the clock stands 1,000 s later, so 3,600 - 1,000 =
    // 2,600 s remain.
    EXPECT_TRUE(log.Contains("Offer tlo@1699999000: 2600 s left"));
    EXPECT_TRUE(log.Contains("A/B shop_layout: grid"));
    EXPECT_FALSE(log.Contains("device-777"));
}
