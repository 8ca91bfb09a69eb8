/*
 * Drives the live-ops services inside a running test engine and checks what they leave behind:
 * publisher analytics lines, log messages, stored preferences and profile files. Tests either use
 * the system the fixture has already started, or restart without a start, change settings or
 * stored data, and call Initialize themselves. Notifications are raised straight on the config
 * service, and Step runs frames so that delayed work finishes before the assertions. Analytics
 * checks compare whole lines in order, so a missing, extra or reordered report fails as surely as
 * a wrong one.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/Time.h"
#include "foundation/config/EventSchema.h"
#include "foundation/config/Profile.h"
#include "liveops/EventAdapter.h"
#include "liveops/EventExtensions.h"
#include "liveops/EventService.h"
#include "liveops/LiveOpsRunner.h"
#include "liveops/LiveOpsSmartObjectsEvents.h"
#include "liveops/OfferService.h"
#include "liveops/PurchaseService.h"
#include "liveops/RemoteShop.h"
#include "liveops/TimeUtils.h"
#include "sdk/analytics/AnalyticsSdks.h"
#include "sdk/core/EventLog.h"
#include "sdk/core/PlatformSettings.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/publisher/PublisherCore.h"
#include "LiveOpsFixture.h"

using namespace kinloom;
using engine::Json;
using sdk::liveops::ConfigService;
using sdk::liveops::NotificationKind;

namespace {

template <class T>
T& Get() {
    return LiveOpsSystem::Get<T>();
}

// Fetches the recorded lines anew on each call and returns them by value, so a caller can take the
// count before an action and compare it with a second call afterwards.
std::vector<Json> PublisherLines() { return sdk::EventLog::Current().LinesOf(sdk::analytics::PublisherAnalyticsSdk::kFile); }

// Keeps the recorded order and returns just the "args" part of each match, which lets tests
// compare the result with a full expected list. A line without "op" counts as having an empty name
// and is not matched by the names used here.
std::vector<Json> LinesOf(const std::string& op) {
    std::vector<Json> out;
    for (auto& line : PublisherLines())
        if (line.value("op", "") == op) out.push_back(line["args"]);
    return out;
}

// Tests that plant, read or delete a stored player id must build the key this way, from the
// application id plus "_id", to reach the entry that the service start reads and replaces.
std::string PlayerIdKey() { return sdk::PlatformSettings::Current().Get("application", "ApplicationId") + "_id"; }

std::filesystem::path ProfilesFolder() { return ConfigService::Instance().Profiles().ProfilesFolder(); }

}  // namespace

// The lower unit is cut off, not rounded: 86399 is 23h 59m 59s and gives "23h 59m", and 90061 is
// 1d 1h 1m 1s and gives "1d 1h". From one minute up, the second unit is written even when it is
// zero, as in "1h 0m". Zero and negative input stay in seconds.
TEST(TimeUtilsTest, FormatTimeWritesAtMostTwoUnits) {
    const std::pair<int32_t, const char*> cases[] = {
        {45, "45s"},          {125, "2m 5s"},  {18000, "5h 0m"}, {90061, "1d 1h"}, {86400, "1d 0h"}, {3600, "1h 0m"},
        {86399, "23h 59m"},  {59, "59s"},     {60, "1m 0s"},    {3599, "59m 59s"}, {0, "0s"},       {-5, "-5s"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeUtils::FormatTime(seconds), text) << seconds;
}

// The list is compared as a sequence, so moving a service to another place in the creation order
// fails here even if all ten still exist.
TEST_F(LiveOpsTest, TheRegistryCreatesTheTenServicesInOrderAndHandsTheEventServiceOn) {
    EXPECT_EQ(LiveOpsSystem::Current().ServiceTypeNames(),
              (std::vector<std::string>{"kinloom::EventService", "kinloom::LiveOpsService", "kinloom::InventoryService",
                                        "kinloom::NoAdsService", "kinloom::RewardService", "kinloom::OfferService",
                                        "kinloom::PurchaseService", "kinloom::RemoteShopService", "kinloom::OfferPopupService",
                                        "kinloom::DebugService"}));
    // Compares addresses, not values: the offer and purchase services must hold the registry's own
    // event service. A second instance would miss an adapter that is replaced later.
    EXPECT_EQ(&Get<OfferService>().Events(), &Get<EventService>());
    EXPECT_EQ(&Get<PurchaseService>().Events(), &Get<EventService>());
}

// Records the purchase reports that reach the adapter.
class RecordingAdapter : public EventAdapter {
public:
    // Holds a reference to the caller's vector, which must therefore outlive any report made
    // through this adapter. The test gives the adapter away as a unique_ptr and reads the results
    // through the vector it kept.
    explicit RecordingAdapter(std::vector<std::string>& log) : log_(log) {}
    void FreePurchase(const sdk::liveops::StoreItem& item, const std::string& parent) override {
        log_.push_back("free " + item.GetId() + " " + parent);
    }
    void SoftPurchase(const sdk::liveops::StoreItem& item, const std::string& parent) override {
        log_.push_back("soft " + item.GetId() + " " + parent);
    }
    void ShopEnter(const std::string& shop, const std::string& source) override { log_.push_back("shop " + shop + " " + source); }

private:
    std::vector<std::string>& log_;
};

TEST_F(LiveOpsTest, PurchasesAndShopVisitsAreReportedThroughTheReplacedAdapter) {
    std::vector<std::string> reports;
    // The adapter is replaced before anything is bought or opened, so both reports below pass
    // through it.
    Get<EventService>().OverrideAdapter(std::make_unique<RecordingAdapter>(reports));
    TestWallet wallet;
    Get<InventoryService>().Initialize(wallet);
    Get<RewardService>().Initialize(wallet);
    bool done = false;
    // The result arrives through the callback, so done stays false until the steps below have let
    // the purchase finish. The slot id comes out as the parent in the report and "si_hammers" as
    // the item.
    Get<PurchaseService>().Purchase({sdk::liveops::PurchaseTarget::ShopSlot, "slot_hammers", "si_hammers"}, [&](bool ok) { done = ok; });
    Step(3);
    ASSERT_TRUE(done);
    Get<RemoteShopService>().remoteShop.OpenShop("main_shop", "lobby");
    EXPECT_EQ(reports, (std::vector<std::string>{"soft si_hammers slot_hammers", "shop main_shop lobby"}));
}

// The failure flag has to be set after the restart and before Initialize, so that this start meets
// it. Ten frames leave room for a repeated error to show up in the count.
TEST_F(LiveOpsTest, AStartErrorSendsExactlyOneErrorEvent) {
    RestartGameWithoutStart();
    sdk::SdkSettings::Current().SetSection("liveops", Json{{"init", {{"fail", true}}}});
    Get<LiveOpsService>().Initialize();
    Step(10);
    const auto errors = LinesOf("ErrorEvent");
    // Stops the test here if the count is wrong, because errors[0] would read past the end of an
    // empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], (Json{{"severity", "error"}, {"message", "error_liveops_init"},
                               {"data", {{"code", "servererror"}, {"message", "The service could not start"}}}}));
    EXPECT_FALSE(Get<LiveOpsService>().IsInitialized);
}

// Uses the start that the fixture has already made. It is the counterpart of the failing start:
// without the flag no error event may appear.
TEST_F(LiveOpsTest, AStartWithoutAnErrorSendsNone) {
    EXPECT_TRUE(Get<LiveOpsService>().IsInitialized);
    EXPECT_TRUE(LinesOf("ErrorEvent").empty());
}

TEST_F(LiveOpsTest, EmptySettingsAreLoggedAndPassedOnAndTheServiceStillStarts) {
    RestartGameWithoutStart();
    sdk::PublisherCore::Current().RegisterLiveOpsSettings({});
    // Created before Initialize so that the messages of the start fall within the capture.
    engine::LogCapture log;
    Get<LiveOpsService>().Initialize();
    Step(5);
    EXPECT_TRUE(log.Contains("[LiveOps System] The live-ops game id is empty"));
    EXPECT_TRUE(log.Contains("[LiveOps System] The live-ops public key is empty"));
    EXPECT_TRUE(Get<LiveOpsService>().IsSmartObjectsReady);
}

// Every notification of the service, what the listener makes of it, and nothing else.
TEST_F(LiveOpsTest, TheListenerTurnsEachNotificationIntoItsEffect) {
    // Every counter starts at zero and the comparison covers all of them, so a case names just the
    // effects it expects, and any further effect makes it fail.
    struct Effects {
        int offers = 0, events = 0, segments = 0, profiles = 0, smartObjects = 0, abStarted = 0, conflicts = 0;
        bool operator==(const Effects&) const = default;
    };
    // The callbacks below capture this one object by reference. Resetting it for each case
    // therefore clears the counters they write to, without adding the callbacks again.
    Effects seen;
    auto& listener = LiveOpsSmartObjectsEvents::Current();
    listener.OnOffersUpdated.Add(GetEngine(), [&] { ++seen.offers; });
    listener.OnEventsUpdated.Add(GetEngine(), [&] { ++seen.events; });
    listener.OnSegmentsUpdated.Add(GetEngine(), [&] { ++seen.segments; });
    listener.OnUserProfileLoaded.Add(GetEngine(), [&] { ++seen.profiles; });
    listener.OnSmartObjectInitialized.Add(GetEngine(), [&] { ++seen.smartObjects; });
    listener.OnABTestStarted.Add(GetEngine(), [&](const sdk::liveops::AbTest&) { ++seen.abStarted; });
    // An empty record is used for kinds where the case names no offer or event. An empty expected
    // value means that the notification must change none of the counters.
    struct Case {
        NotificationKind kind;
        const char* record;
        Effects expected;
    };
    const Case cases[] = {
        {NotificationKind::ProfileConflict, "", {.profiles = 1, .conflicts = 1}},  // the cloud copy is loaded again
        {NotificationKind::OfferActivated, "tlo_a", {.offers = 1}},
        {NotificationKind::OfferGroupActivated, "tlo_a", {.offers = 1}},
        {NotificationKind::OfferDeactivated, "tlo_a", {.offers = 1}},
        {NotificationKind::OfferGroupDeactivated, "tlo_a", {.offers = 1}},
        {NotificationKind::GameEventActivated, "ev_home", {.events = 1}},
        {NotificationKind::GameEventDeactivated, "ev_home", {.events = 1}},
        {NotificationKind::OfferPurchased, "tlo_a", {}},
        {NotificationKind::OfferGroupItemPurchased, "tlo_a", {}},
        {NotificationKind::OfferFailedToPurchase, "tlo_a", {}},
        {NotificationKind::StoreItemFailedToPurchase, "", {}},
        {NotificationKind::SegmentChanged, "", {.segments = 1}},
        {NotificationKind::UserProfilesLoaded, "", {.profiles = 1}},
        {NotificationKind::SmartObjectsInitialized, "", {.smartObjects = 1}},
        {NotificationKind::AbTestStarted, "", {.abStarted = 1}},
        {NotificationKind::AbTestEnded, "", {}},
        // A record the configuration lacks is skipped.
        {NotificationKind::OfferActivated, "tlo_gone", {}},
        {NotificationKind::GameEventActivated, "ev_gone", {}},
    };
    auto& service = ConfigService::Instance();
    for (const auto& c : cases) {
        seen = {};
        // Conflicts have no callback of their own here. They are counted by how much the list of
        // choices grows during the one notification, since the list is not cleared between cases.
        const size_t choicesBefore = service.ConflictChoices().size();
        engine::LogCapture log;
        service.OnNotification.Invoke(sdk::liveops::Notification{c.kind, c.record, {}, c.record});
        seen.conflicts = static_cast<int>(service.ConflictChoices().size() - choicesBefore);
        EXPECT_EQ(seen, c.expected) << sdk::liveops::NotificationName(c.kind) << " " << c.record;
        // The "_gone" ending marks ids that the configuration lacks. The log check works both
        // ways: the skip message must appear for these and must not appear for the other cases.
        const bool lacking = std::string(c.record).ends_with("_gone");
        EXPECT_EQ(log.Contains("which the configuration lacks; skipped"), lacking) << c.record;
    }
    // Guards the front() call below, which is undefined on an empty list.
    ASSERT_FALSE(service.ConflictChoices().empty());
    EXPECT_EQ(service.ConflictChoices().front(), sdk::liveops::ProfileSide::Cloud);
}

// Makes the two sides differ: 3 is copied to the cloud, then the local value goes on to 5. After
// the conflict the value must read 3 again, so the local change is given up.
TEST_F(LiveOpsTest, AProfileConflictTakesTheCloudCopy) {
    auto& storage = ConfigService::Instance().Profiles();
    const std::string user = ConfigService::Instance().UserId();
    Get<LiveOpsService>().Profile->Activity().StoryBought(3);
    ASSERT_TRUE(storage.TransferToCloud(user, Profile::kName));
    Get<LiveOpsService>().Profile->Activity().StoryBought(5);
    ConfigService::Instance().OnNotification.Invoke({NotificationKind::ProfileConflict});
    Step(3);
    EXPECT_EQ(Get<LiveOpsService>().Profile->Activity().StoryBought(), 3) << "the cloud side wins";
}

// The section is set before the restart so that the new start reads it. Of the three tests, the
// one with status 0 sends nothing, while those with status 1 and 4 each send a cohort, in the
// order of the configuration.
TEST_F(LiveOpsTest, RunningAbTestsSendTheirCohortsAtTheStart) {
    liveOpsSection = {{"abTests", {{{"name", "exp_one"}, {"status", 1}, {"variant", "a"}},
                                   {{"name", "exp_two"}, {"status", 0}, {"variant", "b"}},
                                   {{"name", "exp_three"}, {"status", 4}, {"variant", "c"}}}}};
    RestartGame();
    EXPECT_EQ(LinesOf("ABCohort"), (std::vector<Json>{{{"experimentName", "exp_one"}, {"cohortName", "a"}},
                                                     {{"experimentName", "exp_three"}, {"cohortName", "c"}}}));
}

TEST_F(LiveOpsTest, AnAbTestStartedBeforeTheProfileLoadsSendsNoCohort) {
    RestartGameWithoutStart();
    // The same notification is sent before and after the start, so the profile's readiness is what
    // makes the difference.
    auto notify = [] {
        ConfigService::Instance().OnNotification.Invoke(
            {NotificationKind::AbTestStarted, "exp_late", sdk::liveops::AbTest{"exp_late", 1, "b"}});
    };
    notify();
    EXPECT_TRUE(LinesOf("ABCohort").empty());
    Get<LiveOpsService>().Initialize();
    Step(5);
    ASSERT_TRUE(Get<LiveOpsService>().IsProfileReady());
    notify();
    // Exactly one line is expected after two notifications, which also shows that the early one is
    // dropped and not kept for sending later.
    EXPECT_EQ(LinesOf("ABCohort"), (std::vector<Json>{{{"experimentName", "exp_late"}, {"cohortName", "b"}}}));
}

// "payers" is configured from the outset, yet the answer is false before Initialize. "whales" is
// not configured and stays false afterwards, so the start does not simply turn every answer to
// true.
TEST_F(LiveOpsTest, SegmentsAreFalseUntilTheStartHasFinished) {
    liveOpsSection = {{"segments", {"payers"}}};
    RestartGameWithoutStart();
    EXPECT_FALSE(Get<LiveOpsService>().Segmentation.IsInSegment("payers"));
    Get<LiveOpsService>().Initialize();
    Step(5);
    EXPECT_TRUE(Get<LiveOpsService>().Segmentation.IsInSegment("payers"));
    EXPECT_FALSE(Get<LiveOpsService>().Segmentation.IsInSegment("whales"));
}

// The reports of the default adapter, as the publisher's analytics recorder writes them.
TEST_F(LiveOpsTest, TheEventAdapterWritesThePublisherEvents) {
    auto& models = ConfigService::Instance().Models();
    const auto gift = models.Get<sdk::liveops::StoreItem>("120");
    const auto hammers = models.Get<sdk::liveops::StoreItem>("121");
    const auto big = models.Get<sdk::liveops::StoreItem>("5");
    // The report callbacks below dereference these three items, so a missing model has to end the
    // test here.
    ASSERT_TRUE(gift && hammers && big);

    auto tlo = std::make_shared<config::OfferTLO>();
    tlo->Name = "Starter";
    const TLOData timeLimited(sdk::liveops::ActiveOffer{"tlo@1", tlo}, tlo);
    auto chain = std::make_shared<config::OfferCO>();
    chain->Name = "Chain";
    chain->StoreItemIds = {"si_a", "si_b"};
    const COData chainOffer(sdk::liveops::ActiveOfferGroup{"co@1", chain}, chain);
    // In the expected mission lines the 2 comes out as the mission id, written as a string, and
    // the 3 as the attempt. The 7 and the offer id do not appear in them.
    const OfferTrackingInfo info{7, 2, 3, "tlo@1"};

    const Json received{{"virtualCurrencies", {{{"name", "coins"}, {"type", "hard"}, {"amount", 20}}}},
                        {"items", {{{"name", "gems"}, {"amount", 2}}}}};
    // Each case makes one report and gives the full line it should append. Without a line, the
    // report must leave the log as it was.
    struct Case {
        const char* what;
        std::function<void(IEventAdapter&)> report;
        std::optional<Json> line;  // none: nothing is sent
    };
    // The expected purchase name is item name, kind and item id, as in "daily_gift__free__120",
    // while item_name joins the name with the parent, as in "daily_gift_77". A free purchase is
    // written as spending one item called "free", with no currencies. A soft purchase lists its
    // prices as currencies and leaves the items empty.
    const Case cases[] = {
        {"free purchase", [&](IEventAdapter& a) { a.FreePurchase(*gift, "77"); },
         Json{{"op", "EconomyEvent"},
              {"args", {{"purchaseName", "daily_gift__free__120"}, {"spent", {{"virtualCurrencies", Json::array()}, {"items", {{{"name", "free"}, {"amount", 1}}}}}},
                        {"received", received}, {"location", "offer_system"},
                        {"data", {{"shop_data", {{"item_name", "daily_gift_77"}}}}}, {"receiptStatus", "not_validated"}}}}},
        {"soft purchase", [&](IEventAdapter& a) { a.SoftPurchase(*hammers, "78"); },
         Json{{"op", "EconomyEvent"},
              {"args", {{"purchaseName", "hammer_pack__soft__121"},
                        {"spent", {{"virtualCurrencies", {{{"name", "coins"}, {"type", "hard"}, {"amount", 50}},
                                                          {{"name", "hammers"}, {"type", "soft"}, {"amount", 1}}}},
                                   {"items", Json::array()}}},
                        {"received", received}, {"location", "offer_system"},
                        {"data", {{"shop_data", {{"item_name", "hammer_pack_78"}}}}}, {"receiptStatus", "not_validated"}}}}},
        {"markup removed", [&](IEventAdapter& a) { a.FreePurchase(*big, "6"); },
         Json{{"op", "EconomyEvent"},
              {"args", {{"purchaseName", "big_pack__free__5"}, {"spent", {{"virtualCurrencies", Json::array()}, {"items", {{{"name", "free"}, {"amount", 1}}}}}},
                        {"received", received}, {"location", "offer_system"},
                        {"data", {{"shop_data", {{"item_name", "big_pack_6"}}}}}, {"receiptStatus", "not_validated"}}}}},
        {"shop entry", [&](IEventAdapter& a) { a.ShopEnter("main_shop", "lobby"); },
         Json{{"op", "ShopEntered"}, {"args", {{"shopName", "main_shop"}, {"data", {{"shop_data", {{"source", "lobby"}}}}}}}}},
        {"time-limited mission: no step", [&](IEventAdapter& a) { a.OfferMissionStarted(timeLimited, info, "popup"); },
         Json{{"op", "MissionStarted"},
              {"args", {{"isTutorial", false}, {"missionType", "live_ops"}, {"missionName", "starter"}, {"missionId", "2"},
                        {"attempt", 3}, {"data", {{"live_ops_data", {{"source", "popup"}}}}}}}}},
        {"chain mission at its first item: step 0", [&](IEventAdapter& a) { a.OfferMissionCompleted(chainOffer, info, "shop", "txn-1"); },
         Json{{"op", "MissionCompleted"},
              {"args", {{"isTutorial", false}, {"missionType", "live_ops"}, {"missionName", "chain"}, {"missionId", "2"},
                        {"userScore", 0}, {"attempt", 3},
                        {"data", {{"live_ops_data", {{"transaction_id", "txn-1"}, {"source", "shop"}, {"step", 0}}}}}}}}},
        {"ads purchase", [&](IEventAdapter& a) { a.AdsPurchase(*gift, "77"); }, std::nullopt},
        {"in-app purchase", [&](IEventAdapter& a) { a.IAPsPurchase(*gift, "77", ProductInfo{}); }, std::nullopt},
    };
    for (const auto& c : cases) {
        // The log keeps growing across the cases, so the count is taken anew before each report.
        const size_t before = PublisherLines().size();
        // The event service is passed as the adapter interface itself, so the report takes the
        // same way in as one made by another service.
        c.report(Get<EventService>());
        const auto lines = PublisherLines();
        if (!c.line) {
            EXPECT_EQ(lines.size(), before) << c.what;
            continue;
        }
        // Must hold before back() is read; otherwise the last line could belong to an earlier
        // case.
        ASSERT_EQ(lines.size(), before + 1) << c.what;
        EXPECT_EQ(lines.back(), *c.line) << c.what;
    }
}

// With no English text the key itself is turned into a parameter: lower case, with the space as an
// underscore. The log names the key in its original spelling.
TEST_F(LiveOpsTest, ANameWithoutEnglishTextIsLoggedAndUsedAsItsKey) {
    engine::LogCapture log;
    EXPECT_EQ(liveops::events::EventExtensions::ToEventParameter("Spring Sale"), "spring_sale");
    EXPECT_TRUE(log.Contains("[LiveOps System] No English localization value found for key: Spring Sale"));
}

TEST_F(LiveOpsTest, TheRunnerTicksEachLoopOnceASecondOnUnscaledTime) {
    auto& runner = LiveOpsRunner::Instance();
    int a = 0, b = 0, once = 0;
    runner.Add(GetEngine(), [&] { ++a; });
    runner.Add(GetEngine(), [&] { ++b; });
    // Declared ahead of the callback, which captures it by reference, and assigned when Add
    // returns. This works because the callback first runs at a later tick, when the connection is
    // already set.
    engine::Callback<>::Connection self;
    self = runner.Add(GetEngine(), [&] {
        ++once;
        self.Disconnect();
    });
    // One second is 60 steps here: nothing may run after 59, and the next step runs all three
    // loops. The 120 steps below add two more ticks, which brings a and b to 3 although the time
    // scale is 0.
    Step(59);
    EXPECT_EQ(a + b + once, 0);
    Step(1);
    EXPECT_EQ(std::make_tuple(a, b, once), std::make_tuple(1, 1, 1));
    engine::Time::Current().SetTimeScale(0);  // a paused game
    Step(120);
    EXPECT_EQ(std::make_tuple(a, b, once), std::make_tuple(3, 3, 1)) << "removed in its own tick, it stays removed";
}

// The values cover plain text, path parts, upper case, missing dashes and a well-formed id with a
// path added. Each must be replaced by a new id, and both the stored preference and the config
// service must then hold that same id.
TEST_F(LiveOpsTest, AStoredIdOfAnotherFormIsReplacedAndNeverNamesAFolder) {
    for (const char* stored : {"device-123", "../escape", "n/a", "0F8FAD5B-D9CB-469F-A165-70867728950E",
                               "0f8fad5bd9cb469fa16570867728950e", "0f8fad5b-d9cb-469f-a165-70867728950e/.."}) {
        RestartGameWithoutStart();
        engine::Prefs::Current().SetString(PlayerIdKey(), stored);
        engine::LogCapture log;
        Get<LiveOpsService>().Initialize();
        Step(5);
        const std::string id = engine::Prefs::Current().GetString(PlayerIdKey());
        EXPECT_TRUE(ConfigService::IsAppScopedId(id)) << stored;
        EXPECT_EQ(ConfigService::Instance().UserId(), id) << stored;
        EXPECT_TRUE(log.Contains("not an app-scoped id; a new one replaces it")) << stored;
        // The message reports the replacement without repeating the rejected value.
        EXPECT_FALSE(log.Contains(stored)) << stored;
        // Looks through the whole test directory, so the rejected value may not turn up in any
        // file or folder path there, not just under the profiles folder.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
            EXPECT_EQ(entry.path().string().find(stored), std::string::npos) << entry.path();
        engine::Prefs::Current().DeleteKey(PlayerIdKey());
    }
}

TEST_F(LiveOpsTest, TheOfflineUsersProfilesMoveToTheFirstId) {
    RestartGameWithoutStart();
    // With no stored id this start has to make a first one, which is the case in which the offline
    // profiles move.
    engine::Prefs::Current().DeleteKey(PlayerIdKey());
    const auto offline = ProfilesFolder() / ConfigService::kOfflineUser;
    std::filesystem::create_directories(offline / Profile::kName);
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before Initialize looks for it.
    std::ofstream(offline / Profile::kName / "data.json") << R"({"Profile.Activity.StoryBought": 4})";
    Get<LiveOpsService>().Initialize();
    Step(5);
    const std::string id = ConfigService::Instance().UserId();
    ASSERT_TRUE(ConfigService::IsAppScopedId(id));
    ASSERT_TRUE(Get<LiveOpsService>().IsProfileReady());
    EXPECT_EQ(Get<LiveOpsService>().Profile->Activity().StoryBought(), 4);
    EXPECT_TRUE(std::filesystem::exists(ProfilesFolder() / id / Profile::kName / "data.json"));
    // The profile is moved, not copied: a folder left behind could be taken for offline progress
    // again by a later start.
    EXPECT_FALSE(std::filesystem::exists(offline));

    // The next run keeps its own folder.
    RestartGame();
    // The id is now stored, so the second start must reuse it and find the value 4 in the same
    // folder instead of making a new user.
    EXPECT_EQ(ConfigService::Instance().UserId(), id);
    EXPECT_EQ(Get<LiveOpsService>().Profile->Activity().StoryBought(), 4);
}

TEST_F(LiveOpsTest, AProfileThatCannotBeSavedLogsNoPlayerId) {
    const std::string id = ConfigService::Instance().UserId();
    ASSERT_TRUE(ConfigService::IsAppScopedId(id));
    // The save's temporary file cannot be made: its place is taken by a folder.
    std::filesystem::create_directories(ProfilesFolder() / id / Profile::kName / "tmp_data.json");
    engine::LogCapture log;
    // Setting the value already attempts the save, so the error is expected in the log without any
    // step in between.
    Get<LiveOpsService>().Profile->Activity().StoryBought(9);
    EXPECT_TRUE(log.Contains("Save Profile error"));
    EXPECT_FALSE(log.Contains(id));
    // Writes at least one analytics report, so that the scan below has recorded output to search
    // for the id.
    Get<EventService>().ShopEnter("main_shop", "lobby");
    ASSERT_TRUE(std::filesystem::exists(dir / "logs"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir / "logs")) {
        // The recursive walk also yields folders, which cannot be read as text.
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find(id), std::string::npos) << entry.path();
    }
}
