/*
 * Checks live-ops offers from configuration to report: which offers of the running game events get
 * listed, how missions are numbered and reported, and how popups, sprites, debug tools and a
 * profile reset behave around them. A test edits the fixture's JSON document where it needs to,
 * then calls Start, which restarts the engine, writes the document out as the configuration and
 * brings the services up. Mission events come back as text lines through a recording adapter, so
 * tests compare plain strings. Preferences carry over from one run to the next and hold the
 * tracking record, so tests with several cases set or delete that key for each case. Services and
 * offer objects belong to one run and are looked up again after each Start.
 */
#include <functional>
#include <string>
#include <vector>

#include "app/SpriteAtlas.h"
#include "engine/Assets.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "foundation/ui/rewards/CurrencyAtlases.h"
#include "foundation/util/DeveloperBuild.h"
#include "game/DebugOptions.h"
#include "liveops/DebugService.h"
#include "liveops/EventService.h"
#include "liveops/LiveOpsClock.h"
#include "liveops/LiveOpsWindow.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/OfferPopupContainer.h"
#include "liveops/OfferPopupService.h"
#include "liveops/OfferPopupTemplates.h"
#include "liveops/OfferService.h"
#include "liveops/OffersTracking.h"
#include "sdk/debug/OptionsPanel.h"
#include "sdk/liveops/PurchaseBook.h"
#include "support/FileText.h"
#include "LiveOpsFixture.h"

using namespace kinloom;

namespace {

// Looks the service up at each call, so code that runs after a restart gets the new run's instance
// and not one kept from before.
template <class T>
T& Get() {
    return LiveOpsSystem::Get<T>();
}

// Every mission report as one line: "<kind> <event> m<mission> a<attempt> <offer> [<source>] <transaction>".
class RecordingAdapter : public EventService {
public:
    // The event service owns the adapter, while the lines belong to the test fixture. They
    // therefore outlive a restart, and one list can hold the reports of two runs in order.
    explicit RecordingAdapter(std::vector<std::string>& lines) : lines_(lines) {}
    void OfferMissionStarted(const OfferData& o, const OfferTrackingInfo& i, const std::string& s) override { Add("started", o, i, s); }
    void OfferMissionAbandoned(const OfferData& o, const OfferTrackingInfo& i, const std::string& s) override { Add("abandoned", o, i, s); }
    void OfferMissionCompleted(const OfferData& o, const OfferTrackingInfo& i, const std::string& s, const std::string& t) override {
        Add("completed", o, i, s, t);
    }
    void OfferMissionStep(const OfferData& o, const OfferTrackingInfo& i, const std::string& s, const std::string& t) override {
        Add("step", o, i, s, t);
    }
    void OfferMissionFailed(const OfferData& o, const OfferTrackingInfo& i, const std::string& s) override { Add("failed", o, i, s); }

private:
    // Builds the line from the counters as they stand at the time of the call. A completion reads
    // "completed 7 m3 a1 tlo_two [shop] txn-1"; a report without a source keeps the empty
    // brackets, as in "abandoned 7 m1 a0 tlo_two []".
    void Add(const char* kind, const OfferData& o, const OfferTrackingInfo& i, const std::string& source, const std::string& t = {}) {
        std::string line = std::string(kind) + " " + std::to_string(i.UnnyId) + " m" + std::to_string(i.MissionCounter) + " a" +
                           std::to_string(i.AttemptCounter) + " " + o.GetOfferUnnyId() + " [" + source + "]";
        // Without a transaction the line ends at the bracket, with no trailing space, and the
        // expected strings rely on that.
        if (!t.empty()) line += " " + t;
        lines_.push_back(line);
    }
    std::vector<std::string>& lines_;
};

// Time-limited offers of priorities 2, 1 and 1 and a chain offer of priority 3, all of game event "7", which
// starts now; tlo_short ends 12 hours later. Two popup placements share the name "Home"; "Lobby" lists
// the event's buttons. tlo_broken sells a store item the configuration lacks.
class OffersTest : public LiveOpsTest {
protected:
    // Prepares only the data folder and the document. No service runs yet, so a test can still
    // change the document before it calls Start. The 43200 seconds of tlo_short are its 12 hours,
    // and the other offers have no duration.
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::DataFolder::Set(dir.Path());
        doc = nlohmann::ordered_json::parse(R"({"models": {
            "MyItem": [{"id": "item_coins", "Name": "Coins"}, {"id": "item_hammers", "Name": "Hammers"}],
            "MyStoreItem": [
              {"id": "si_a", "Name": "A", "Price": {"Type": 2, "Ads": 1}, "Reward": [{"ItemId": "item_hammers", "Count": 1}]},
              {"id": "si_b", "Name": "B", "Price": {"Type": 2, "Ads": 1}, "Reward": [{"ItemId": "item_hammers", "Count": 2}]},
              {"id": "si_c", "Name": "C", "Price": {"Type": 2, "Ads": 1}, "Reward": [{"ItemId": "item_hammers", "Count": 3}]}],
            "TLOPopupUI": [{"id": "popup_ui", "Name": "Popup", "Asset": "TLOPopup"}],
            "COPopupUI": [{"id": "co_popup_ui", "Name": "Chain", "Asset": "COPopup"}],
            "OfferButtonUI": [{"id": "button_ui", "Name": "Button"}],
            "BannerUI": [{"id": "banner_ui", "Name": "Banner"}],
            "ShopSlotUI": [{"id": "slot_ui", "Name": "Slot"}],
            "OfferTLO": [
              {"id": "tlo_two", "Name": "Two", "StoreItem": "si_a", "Priority": 2, "PopupUI": "popup_ui", "ButtonUI": "button_ui", "BannerUI": "banner_ui"},
              {"id": "tlo_one", "Name": "One", "StoreItem": "si_b", "Priority": 1, "PopupUI": "popup_ui", "ShopSlotUI": "slot_ui"},
              {"id": "tlo_short", "Name": "Short", "StoreItem": "si_c", "Priority": 1, "ButtonUI": "button_ui", "Duration": 43200},
              {"id": "tlo_broken", "Name": "Broken", "StoreItem": "si_gone", "Priority": 1, "PopupUI": "popup_ui"}],
            "OfferCO": [{"id": "co_chain", "Name": "Chain", "StoreItems": ["si_a", "si_b", "si_c"], "Priority": 3,
                         "PopupUI": "co_popup_ui", "ShopSlotUI": "slot_ui"}],
            "LiveGameEvent": [{"id": "7", "Name": "Seven", "StartTime": 1700000000,
                               "Offers": ["tlo_two", "tlo_one", "tlo_short", "tlo_broken", "co_chain"]}],
            "PopupEventPlacement": [{"id": "pl_home", "PlacementName": "Home", "Events": ["7"]},
                                    {"id": "pl_shop", "PlacementName": "Shop", "Events": ["7"], "MaxPopups": 2},
                                    {"id": "pl_home_again", "PlacementName": "Home", "Events": ["7"]}],
            "EventPlacement": [{"id": "pl_lobby", "PlacementName": "Lobby", "Events": ["7"]}],
            "OfferPopupSettings": [{"id": "offer_popups", "EventPlacements": ["pl_home", "pl_shop", "pl_home_again"]}],
            "OfferButtonSettings": [{"id": "offer_buttons", "EventPlacements": ["pl_lobby"]}],
            "OfferBannerSettings": [{"id": "offer_banners", "EventPlacements": []}]}})");
    }
    // Starts a run over `doc` on the fixture's data folder (prefs kept from the last run); `first` runs in the
    // new engine before the services are made.
    void Start(const std::function<void()>& first = {}) {
        // The restart comes first because what `first` changes, such as preferences or the
        // developer flag, must apply to the new engine. It must also be in place before the
        // services are made, since they read it while they start.
        headless_.Restart();
        if (first) first();
        engine::Clock::SetGame(&clock);
        // Written out at each start, so edits made to the document between two runs of one test
        // take effect in the second.
        testsupport::WriteFile(dir / "offers_config.json", doc.dump());
        sdk::liveops::ConfigService::Instance().SetConfigOverride(dir / "offers_config.json");
        DataEditor::Init();
        LiveOpsSystem::Current().Initialize();
        // The event service exists only once the system is initialised, and the adapter has to be
        // in place before the live-ops service starts, so that no report goes elsewhere.
        Get<EventService>().OverrideAdapter(std::make_unique<RecordingAdapter>(reports));
        Get<LiveOpsService>().Initialize();
        OfferPopupTemplates::Register(GetEngine().GetRegistry());
        OfferPopupContainer::Create();
        Step(5);
    }
    // Keeps order and repeats, so one comparison checks the sorting and also shows an offer that
    // was filed twice.
    static std::vector<std::string> Ids(const OfferList& offers) {
        std::vector<std::string> ids;
        for (const auto& o : offers) ids.push_back(o->GetOfferUnnyId());
        return ids;
    }
    // Searches the current list, whose objects are replaced by each rebuild; a pointer taken
    // earlier keeps showing the old state. An id that is not listed marks the test as failed and
    // gives null.
    static std::shared_ptr<OfferData> Offer(const std::string& id) {
        for (const auto& o : Get<OfferService>().AllOffers)
            if (o->GetOfferUnnyId() == id) return o;
        ADD_FAILURE() << "no offer " << id;
        return nullptr;
    }
    // The raw stored text, so the tests also pin the exact form of the record and the order of its
    // fields.
    static std::string Stored() { return engine::Prefs::Current().GetString(OffersTrackingData::kPrefKey); }

    nlohmann::ordered_json doc;
    // Grows over the whole test, restarts included. Tests clear it when they want to see the
    // reports of one case alone.
    std::vector<std::string> reports;
};

// Offers sort by ascending priority, and each list drawn from them keeps that order. Filing goes
// by which UI an offer names: tlo_two has popup, button and banner, tlo_one has popup and shop
// slot, tlo_short has a button only.
TEST_F(OffersTest, OffersAreSortedAndFiledByKindAndPlacement) {
    engine::LogCapture log;
    Start();
    auto& offers = Get<OfferService>();
    auto all = Ids(offers.AllOffers);
    // Four of the five configured offers remain, because tlo_broken is dropped and logged.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(all.begin() + 2, all.end()), (std::vector<std::string>{"tlo_two", "co_chain"}));
    // tlo_one and tlo_short share priority 1 and their order is not fixed, so both orders pass.
    // For the same reason only the size of the button list is checked below.
    EXPECT_TRUE((all[0] == "tlo_one" && all[1] == "tlo_short") || (all[0] == "tlo_short" && all[1] == "tlo_one"));
    EXPECT_EQ(log.Count("tlo_broken is left out: store item \"si_gone\" is missing"), 1);

    using V = std::vector<std::string>;
    EXPECT_EQ(Ids(offers.PopupOffers), (V{"tlo_one", "tlo_two", "co_chain"}));
    EXPECT_EQ(Ids(offers.ButtonOffers).size(), 2u);
    EXPECT_EQ(Ids(offers.ShopSlotOffers), (V{"tlo_one", "co_chain"}));
    EXPECT_EQ(Ids(offers.BannerOffers), (V{"tlo_two"})) << "chain offers are never banners";
    // The empty name holds each popup offer once, whatever placement it belongs to.
    EXPECT_EQ(Ids(offers.popupPlacements.at("")), (V{"tlo_one", "tlo_two", "co_chain"}));
    // Shop has MaxPopups 2 and still lists three offers: the limit applies when popups are shown,
    // not when offers are filed.
    EXPECT_EQ(Ids(offers.popupPlacements.at("Shop")), (V{"tlo_one", "tlo_two", "co_chain"}));
    // Three popup offers times two placements named Home give six entries. They are sorted by
    // priority after being gathered, so the repeats stand side by side.
    EXPECT_EQ(Ids(offers.popupPlacements.at("Home")), (V{"tlo_one", "tlo_one", "tlo_two", "tlo_two", "co_chain", "co_chain"}))
        << "two placements of one name file an offer twice";
    EXPECT_EQ(Ids(offers.buttonPlacements.at("Lobby")), Ids(offers.ButtonOffers));
    EXPECT_FALSE(offers.buttonPlacements.count("")) << "only popups have the every-offer list";
    EXPECT_TRUE(offers.bannerPlacements.empty());
    // For buttons the empty name is answered from the full button list, since the map has no entry
    // under that key.
    EXPECT_EQ(Ids(offers.GetButtonOffers("")), Ids(offers.ButtonOffers));
    EXPECT_TRUE(offers.GetButtonOffers("Nowhere").empty());
    EXPECT_FALSE(offers.buttonPlacements.count("Nowhere")) << "an unknown placement is not stored";

    // Holding the old pointer keeps the old object alive through the rebuild. Its address cannot
    // be reused, so the inequality below really proves that a new object was made.
    auto before = Offer("tlo_two");
    offers.UpdateOffers();
    EXPECT_NE(before, Offer("tlo_two")) << "rebuilt";
    // Equality goes by activation and not by object, so code that remembers an offer can recognise
    // it after a rebuild. Null equals nothing, not even another null.
    EXPECT_TRUE(OfferDataExtension::IsEqual(before, Offer("tlo_two"))) << "the same activation";
    EXPECT_FALSE(OfferDataExtension::IsEqual(before, Offer("tlo_one")));
    EXPECT_FALSE(OfferDataExtension::IsEqual(before, nullptr));
    EXPECT_FALSE(OfferDataExtension::IsEqual(std::shared_ptr<OfferData>(), nullptr));
}

TEST_F(OffersTest, ListsFollowTheEventsAndAreEmptyWithoutOffers) {
    // An event no placement names: its popup offer is only in the every-offer list.
    doc["models"]["LiveGameEvent"].push_back({{"id", "8"}, {"Name", "Eight"}, {"Offers", {"tlo_one"}}});
    // Event 7 gives up tlo_one, which now belongs to event 8 alone. Shop names event 7 only, so it
    // lists just tlo_two, while the empty name still has both popup offers.
    doc["models"]["LiveGameEvent"][0]["Offers"] = {"tlo_two", "tlo_short"};
    Start();
    auto& offers = Get<OfferService>();
    using V = std::vector<std::string>;
    EXPECT_EQ(Ids(offers.popupPlacements.at("")), (V{"tlo_one", "tlo_two"}));
    EXPECT_EQ(Ids(offers.popupPlacements.at("Shop")), (V{"tlo_two"}));
    EXPECT_TRUE(offers.IsOfferActive("tlo_short"));
    EXPECT_TRUE(offers.IsEventActive("8"));

    // tlo_short's twelve hours end: the stand-in's notification rebuilds the lists.
    int updates = 0;
    offers.OnOffersUpdated.Add(GetEngine(), [&] { ++updates; });
    // Twelve hours is exactly the duration of tlo_short, so this also checks that an offer is
    // already over at its end moment.
    clock.Advance(engine::TimeSpan::FromHours(12));
    Step(61);
    // At least one update: how many rebuilds happen during the steps is left open, only the
    // resulting lists matter.
    EXPECT_GE(updates, 1);
    EXPECT_FALSE(offers.IsOfferActive("tlo_short"));
    EXPECT_EQ(Ids(offers.ButtonOffers), (V{"tlo_two"}));

    doc["models"]["LiveGameEvent"] = nlohmann::ordered_json::array();
    Start();
    // Taken again after the restart, and with its own counter, because the listener above was
    // added in the previous run.
    auto& none = Get<OfferService>();
    int raised = 0;
    none.OnOffersUpdated.Add(GetEngine(), [&] { ++raised; });
    // Listeners are told even if the rebuild finds nothing, so a view showing old offers learns
    // that they are gone. The listener was added after Start, so exactly this one call is counted.
    none.UpdateOffers();
    EXPECT_EQ(raised, 1);
    for (const OfferList* list : {&none.AllOffers, &none.PopupOffers, &none.ButtonOffers, &none.ShopSlotOffers, &none.BannerOffers})
        EXPECT_TRUE(list->empty());
    // With no popup offer there is not even an entry under the empty name, so a reader cannot
    // count on that key being there.
    EXPECT_TRUE(none.popupPlacements.empty() && none.buttonPlacements.empty() && none.bannerPlacements.empty());
}

// Needs no engine or services: the chain's state is built by hand. The step is the index of the
// next item to buy, so with si_a bought it is 1, and with three of three bought it is 3, the
// chain's length. A step of -1 means that nothing can be bought although the end was not reached.
TEST(ChainOfferTest, MissionStepIsTheFirstBuyableItemOrTheEnd) {
    auto group = std::make_shared<config::OfferCO>();
    group->StoreItemIds = {"si_a", "si_b", "si_c"};
    struct Case {
        std::vector<std::string> bought;
        int step;
    } cases[] = {
        {{}, 0},
        {{"si_a"}, 1},
        {{"si_a", "si_b", "si_c"}, 3},
        // Three records, none of them the last item: nothing sells and the chain is not done.
        {{"si_x", "si_y", "si_z"}, -1},
    };
    for (const auto& c : cases) {
        sdk::liveops::ActiveOfferGroup active;
        active.group = group;
        active.bought = c.bought;
        EXPECT_EQ(COData(active, group).GetMissionStep(), c.step) << c.bought.size() << " bought";
    }
}

// One record is kept per event. An impression of the activation it already holds raises the
// attempt; another activation raises the mission and sets the attempt back to 1. Showing tlo_two,
// tlo_one and tlo_two again therefore gives m1, m2 and m3, because the record remembers only the
// latest offer. Completions and abandonments change no counter: they report the current numbers
// and the last source.
TEST_F(OffersTest, TrackingCountsMissionsAndAttemptsAcrossRuns) {
    using Act = std::function<void(OffersTest&)>;
    // The offer is looked up when the act runs, not when the table is built. At that point the
    // case's own Start has not happened, and its offer objects do not exist yet.
    auto show = [](const char* id, const char* source = "popup") {
        return [=](OffersTest&) { Get<OfferService>().Tracking().TrackOfferImpression(*Offer(id), source); };
    };
    // When the shop opens, it counts an impression for each shop slot offer, here tlo_one and
    // co_chain, so tlo_two, shown before as m1, completes with m3 and source "shop". Closing the
    // shop abandons just those two. In the stored case, mission 4 with a null InstanceId matches
    // no activation, so the next impression is m5 a1, and the extra UnnyIdList is gone once the
    // record is written back.
    struct Case {
        const char* name;
        // Empty means that the run starts without the key.
        std::string stored;  // before the run
        std::vector<Act> acts;
        std::vector<std::string> reports;
        // Empty means that the stored text is not checked in this case.
        std::string after;  // the stored text afterwards ("-" when absent)
    } cases[] = {
        {"a first impression", "", {show("tlo_two")}, {"started 7 m1 a1 tlo_two [popup]"},
         R"({"OfferTrackingDataList":[{"UnnyId":7,"MissionCounter":1,"AttemptCounter":1,"InstanceId":"tlo_two@1700000000"}]})"},
        {"the same activation again", "", {show("tlo_two"), show("tlo_two")},
         {"started 7 m1 a1 tlo_two [popup]", "started 7 m1 a2 tlo_two [popup]"}, ""},
        {"two offers of one event in turn", "", {show("tlo_two"), show("tlo_one"), show("tlo_two")},
         {"started 7 m1 a1 tlo_two [popup]", "started 7 m2 a1 tlo_one [popup]", "started 7 m3 a1 tlo_two [popup]"}, ""},
        {"an abandonment before any impression", "",
         {[](OffersTest&) { Get<OfferService>().Tracking().TrackOfferAbandoned(*Offer("tlo_two")); }},
         {"abandoned 7 m1 a0 tlo_two []"}, "-"},
        {"a completion after the shop opened", "",
         {show("tlo_two"), [](OffersTest&) { Get<OfferService>().Tracking().TrackShopOffersImpressions(); },
          [](OffersTest&) { Get<OfferService>().Tracking().TrackOfferMissionCompleted(*Offer("tlo_two"), "txn-1"); },
          [](OffersTest&) { Get<OfferService>().Tracking().TrackShopOffersAbandoned(); }},
         {"started 7 m1 a1 tlo_two [popup]", "started 7 m2 a1 tlo_one [shop]", "started 7 m3 a1 co_chain [shop]",
          "completed 7 m3 a1 tlo_two [shop] txn-1", "abandoned 7 m3 a1 tlo_one [shop]", "abandoned 7 m3 a1 co_chain [shop]"},
         ""},
        {"a stored index is ignored",
         R"({"OfferTrackingDataList":[{"UnnyId":7,"MissionCounter":4,"AttemptCounter":2,"InstanceId":null}],"UnnyIdList":[99]})",
         {show("tlo_two")}, {"started 7 m5 a1 tlo_two [popup]"},
         R"({"OfferTrackingDataList":[{"UnnyId":7,"MissionCounter":5,"AttemptCounter":1,"InstanceId":"tlo_two@1700000000"}]})"},
        {"counters survive a restart", "", {show("tlo_two"), [this](OffersTest&) {
             engine::Prefs::Current().Save();  // as the game does when it quits
             // Started without `first`, so the key stays. The event still starts at 1700000000,
             // which gives tlo_two the same InstanceId, and the impression counts as attempt 2 of
             // mission 1 and not as a new mission.
             Start();
         }, show("tlo_two")},
         {"started 7 m1 a1 tlo_two [popup]", "started 7 m1 a2 tlo_two [popup]"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start([&] {
            // Preferences survive the restart, so without this the counters of the case before
            // would carry on in the next one.
            engine::Prefs::Current().DeleteKey(OffersTrackingData::kPrefKey);
            if (!c.stored.empty()) engine::Prefs::Current().SetString(OffersTrackingData::kPrefKey, c.stored);
        });
        // Lines left from the previous case would otherwise stand before the ones expected here.
        reports.clear();
        for (const auto& act : c.acts) act(*this);
        EXPECT_EQ(reports, c.reports);
        if (c.after == "-") EXPECT_FALSE(engine::Prefs::Current().HasKey(OffersTrackingData::kPrefKey));
        else if (!c.after.empty()) EXPECT_EQ(Stored(), c.after);
    }
}

// A record with one bad entry is dropped as a whole. Take the case with InstanceId 5: had its
// mission 1 been kept, the impression below would read m2, but the test expects m1 a1.
TEST_F(OffersTest, AnUnreadableRecordStartsEmptyAndAWordEventIsNotTracked) {
    struct Case {
        const char* stored;
        const char* reason;
    } cases[] = {
        {"{not json", "it does not parse"},
        {"[1, 2]", "it is not an object"},
        {R"({"OfferTrackingDataList": 3})", "OfferTrackingDataList is not an array"},
        {R"({"OfferTrackingDataList":[{"UnnyId":"7","MissionCounter":1,"AttemptCounter":1}]})", "UnnyId is not a 32-bit integer"},
        {R"({"OfferTrackingDataList":[{"UnnyId":7,"MissionCounter":1.5,"AttemptCounter":1}]})", "MissionCounter is not a 32-bit integer"},
        {R"({"OfferTrackingDataList":[{"UnnyId":7,"MissionCounter":1,"AttemptCounter":-2}]})", "AttemptCounter is negative"},
        {R"({"OfferTrackingDataList":[{"UnnyId":7,"MissionCounter":1,"AttemptCounter":1,"InstanceId":5}]})", "InstanceId is not a string"},
        {R"({"OfferTrackingDataList":[{"UnnyId":7,"MissionCounter":1}]})", "an entry lacks AttemptCounter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Made before Start, because the record is read, and its error logged, while the services
        // are being created.
        engine::LogCapture log;
        Start([&] { engine::Prefs::Current().SetString(OffersTrackingData::kPrefKey, c.stored); });
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.reason), 1);
        ASSERT_TRUE(LiveOpsSystem::Current().IsInitialized()) << "the services are created all the same";
        reports.clear();
        Get<OfferService>().Tracking().TrackOfferImpression(*Offer("tlo_one"), "popup");
        EXPECT_EQ(reports, (std::vector<std::string>{"started 7 m1 a1 tlo_one [popup]"}));
    }

    // Tracking needs an event id that is a number. Only the first Home placement is pointed at the
    // renamed event, which is enough for Home to have popups to show.
    doc["models"]["LiveGameEvent"][0]["id"] = "seven";
    doc["models"]["PopupEventPlacement"][0]["Events"] = {"seven"};
    Start([] { engine::Prefs::Current().DeleteKey(OffersTrackingData::kPrefKey); });
    engine::LogCapture log;
    reports.clear();
    auto& popups = Get<OfferPopupService>();
    ASSERT_TRUE(popups.ShowOffers("Home", nullptr));
    Step();
    // Showing and destroying the popup would normally report an impression and an abandonment;
    // together with the failure below, three calls have to stay silent.
    popups.DestroyCurrentPopup();
    Get<OfferService>().Tracking().TrackOfferMissionFailed(*Offer("tlo_two"));
    EXPECT_TRUE(reports.empty());
    // Logged once for the event, not once per tracking call.
    EXPECT_EQ(log.Count("Game event \"seven\" has no numeric id"), 1);
    EXPECT_FALSE(engine::Prefs::Current().HasKey(OffersTrackingData::kPrefKey));
}

// Shop lists three offers but shows two, its MaxPopups, in priority order: tlo_one, then tlo_two.
// co_chain comes third and is not reached.
TEST_F(OffersTest, APopupReportsItsImpressionAndItsAbandonment) {
    Start();
    auto& popups = Get<OfferPopupService>();
    int closed = 0;
    ASSERT_TRUE(popups.ShowOffers("Shop", [&] { ++closed; }));
    for (int shown = 0; shown < 2; ++shown) {
        // The next popup appears during a step, not inside the closing of the one before.
        Step();
        ASSERT_NE(popups.CurrentPopup(), nullptr);
        popups.CurrentPopup()->CloseOffer();
    }
    // The callback belongs to the whole series and runs once, after the last popup. No step lies
    // between that close and this check, so it has already run when CloseOffer returns.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(reports, (std::vector<std::string>{"started 7 m1 a1 tlo_one [popup]", "abandoned 7 m1 a1 tlo_one [popup]",
                                                 "started 7 m2 a1 tlo_two [popup]", "abandoned 7 m2 a1 tlo_two [popup]"}));
}

// A key reads "atlas/sprite". The object becomes active only when a sprite that is not empty has
// been set; in the other cases it stays hidden, so no blank picture shows.
TEST_F(OffersTest, SpritesArriveOnlyForALiveImageAndARealSprite) {
    Start();
    CurrencyAtlases::AddTo(GetEngine().GetAssets());
    // An atlas that does hold the name, but with an empty sprite. It separates "found but empty"
    // from "not found".
    GetEngine().GetAssets().Add<SpriteAtlas>("Blank", [] {
        auto atlas = std::make_shared<SpriteAtlas>();
        atlas->Add("Nothing", engine::Sprite{});
        return atlas;
    });
    struct Case {
        const char* name;
        std::string key;
        bool destroy;
        bool shown;
    } cases[] = {
        {"a sprite of the atlas", "Currency/Coin", false, true},
        {"no reference", "", false, false},
        {"a sprite the atlas lacks", "Currency/Nothing", false, false},
        {"an empty sprite", "Blank/Nothing", false, false},
        {"an atlas that does not exist", "NoAtlas/Coin", false, false},
        {"a key without an atlas", "Coin", false, false},
        {"an image destroyed before the sprite arrives", "Currency/Hammer", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& object = engine::SceneObject::CreateUI("OfferIcon");
        // Starts hidden, so that being active afterwards can only come from the loading.
        object.SetActive(false);
        auto& image = object.AddComponent<engine::ui::Image>();
        // Reads null once the image is destroyed, whereas the plain reference must not be touched
        // after that. This is why the destroyed case leaves the loop early.
        engine::Ref<engine::ui::Image> ref(image);
        UnnyObjectExtensions::LoadAndSetSprite(sdk::liveops::AssetReference{c.key}, &image);
        // Destroyed after the request and before the steps that deliver the sprite, so the answer
        // finds its target gone.
        if (c.destroy) engine::Destroy(object);
        Step(10);
        if (c.destroy) {
            EXPECT_EQ(ref.Get(), nullptr);
            continue;
        }
        EXPECT_EQ(object.IsActiveSelf(), c.shown);
        EXPECT_EQ(!image.GetSprite().Empty(), c.shown);
        engine::Destroy(object);
    }
    // A null image is accepted. Nothing can be compared here; the check is that the call and the
    // steps after it run through.
    UnnyObjectExtensions::LoadAndSetSprite(sdk::liveops::AssetReference{"Currency/Coin"}, nullptr);
    Step(10);
}

TEST_F(OffersTest, TheDebugClockAndOptionsExistOnlyOutsideProduction) {
    Start();
    DebugOptions::Register();
    auto& panel = sdk::debug::OptionsPanel::Current();
    ASSERT_TRUE(Get<OfferService>().IsOfferActive("tlo_short"));
    const int64_t before = LiveOpsClock::UnixNow();
    ASSERT_TRUE(panel.Press("AddLiveOpsDay"));
    // A day is 24 x 3600 = 86400 seconds, more than the 12 hours of tlo_short, while tlo_two has
    // no duration and stays.
    EXPECT_EQ(LiveOpsClock::UnixNow(), before + 86400);
    Step(61);
    EXPECT_FALSE(Get<OfferService>().IsOfferActive("tlo_short")) << "its twelve hours are over";
    EXPECT_TRUE(Get<OfferService>().IsOfferActive("tlo_two"));
    ASSERT_TRUE(panel.infoText);
    const std::string info = panel.infoText();
    EXPECT_NE(info.find("User ID: " + Get<DebugService>().GetUserID()), std::string::npos) << info;
    // Takes back exactly what was added, 24 - 24 = 0, so the second half does not start with an
    // offset.
    LiveOpsClock::AddCheatHours(-LiveOpsClock::CheatHoursOffset());

    // Set before the services are made, because the debug clock is put in, or left out, as they
    // are created.
    Start([] { DeveloperBuild::Set(false); });
    DebugOptions::Register();
    auto& production = sdk::debug::OptionsPanel::Current();
    EXPECT_EQ(production.Find("AddLiveOpsDay"), nullptr);
    EXPECT_TRUE(production.Listed().empty());
    EXPECT_FALSE(production.infoText);
    auto& debug = Get<DebugService>();
    EXPECT_FALSE(debug.IsDebugClockInstalled());
    const int64_t now = LiveOpsClock::UnixNow();
    // The offset is stored and can be read back, but without the debug clock nothing applies it.
    // No step lies between the two readings, so they must be equal.
    debug.AddCheatHours(24);
    EXPECT_FLOAT_EQ(debug.CheatHoursOffset(), 24.f);
    EXPECT_EQ(LiveOpsClock::UnixNow(), now) << "the offset moves no clock";
}

TEST_F(OffersTest, ResetProfileWaitsForTheStartThenForgetsTrackingAndRebuilds) {
    // Repeats the first part of Start by hand and stops before the live-ops service is
    // initialised: the services exist but have not started, which is the state in which a reset
    // has to do nothing.
    headless_.Restart();
    engine::Prefs::Current().SetString(OffersTrackingData::kPrefKey, R"({"OfferTrackingDataList":[]})");
    engine::Clock::SetGame(&clock);
    testsupport::WriteFile(dir / "offers_config.json", doc.dump());
    sdk::liveops::ConfigService::Instance().SetConfigOverride(dir / "offers_config.json");
    DataEditor::Init();
    LiveOpsSystem::Current().Initialize();
    Get<DebugService>().ResetProfile();
    EXPECT_TRUE(engine::Prefs::Current().HasKey(OffersTrackingData::kPrefKey)) << "not started: nothing happens";
    engine::Prefs::Current().Save();

    Start();
    Get<OfferService>().Tracking().TrackOfferImpression(*Offer("tlo_two"), "popup");
    // The chain's first step bought: the restarted profile forgets it.
    sdk::liveops::ConfigService::Instance().Purchases().AddGroupPurchase(Offer("co_chain")->GetInstanceID(), "si_a");
    // An offer object holds the purchases as they were when it was built, so the lists are rebuilt
    // before the step is read as 1.
    Get<OfferService>().UpdateOffers();
    ASSERT_EQ(Offer("co_chain")->GetMissionStep(), 1);
    int rebuilt = 0;
    Get<OfferService>().OnOffersUpdated.Add(GetEngine(), [&] { ++rebuilt; });
    Get<DebugService>().ResetProfile();
    EXPECT_FALSE(engine::Prefs::Current().HasKey(OffersTrackingData::kPrefKey));
    EXPECT_GE(rebuilt, 1);
    EXPECT_EQ(Offer("co_chain")->GetMissionStep(), 0) << "the rebuilt lists read the restarted profile";
    reports.clear();
    Get<OfferService>().Tracking().TrackOfferImpression(*Offer("tlo_two"), "popup");
    // The reset deletes the stored text but not the record in memory. That still holds mission 1
    // with the same activation, so this impression is attempt 2.
    EXPECT_EQ(reports, (std::vector<std::string>{"started 7 m1 a2 tlo_two [popup]"})) << "the loaded record stays in use";
    EXPECT_TRUE(engine::Prefs::Current().HasKey(OffersTrackingData::kPrefKey)) << "and is written back";
}

}  // namespace

namespace {

// The shipped configuration on a Saturday, when the weekend offers run too.
TEST_F(OffersTest, TheShippedOffersLoadAndAreFiledByKind) {
    doc = nlohmann::ordered_json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
    // Midnight UTC of that Saturday plus ten hours. Set before Start, because the active offers
    // are chosen by this clock.
    clock.Set(engine::DateTime::FromUnixSeconds(1'767'398'400 + 10 * 3600));
    engine::LogCapture log;
    Start();
    auto& models = sdk::liveops::ConfigService::Instance().Models();
    // Tells whether the store item exists and, if so, checks that each item it costs or gives
    // exists too. A missing one returns early, before its price is read.
    auto storeItemExists = [&](const std::string& id) {
        auto item = models.Get<sdk::liveops::StoreItem>(id);
        if (!item) return false;
        // Buying it over and over must not be an endless source of what it costs.
        for (const auto& paid : item->Price.Items) {
            // Summed over the reward lines, since one item may be listed in several. The sum must
            // stay strictly below the price: paying 10 and getting 10 back would already fail.
            int back = 0;
            for (const auto& got : item->Reward.items)
                if (got.itemId == paid.itemId) back += got.count;
            EXPECT_LT(back, paid.count) << id;
        }
        for (const auto& line : item->Reward.items) EXPECT_TRUE(models.Get<sdk::liveops::Item>(line.itemId)) << id << " gives " << line.itemId;
        for (const auto& line : item->Price.Items) EXPECT_TRUE(models.Get<sdk::liveops::Item>(line.itemId)) << id << " costs " << line.itemId;
        return true;
    };
    const auto& m = doc["models"];
    for (const auto& offer : m["OfferTLO"]) EXPECT_TRUE(storeItemExists(offer["StoreItem"])) << offer["id"];
    for (const auto& group : m["OfferCO"])
        for (const auto& id : group["StoreItems"]) EXPECT_TRUE(storeItemExists(id)) << group["id"];
    for (const auto& event : m["LiveGameEvent"])
        for (const auto& id : event.value("Offers", nlohmann::ordered_json::array()))
            EXPECT_TRUE(models.Get<sdk::liveops::Offer>(id.get<std::string>()) || models.Get<sdk::liveops::OfferGroup>(id.get<std::string>()))
                << event["id"] << " names " << id;
    EXPECT_FALSE(log.Contains("is left out"));

    auto& offers = Get<OfferService>();
    auto has = [](const OfferList& list, const char* id) {
        const auto ids = Ids(list);
        // Exactly once, so an offer that was filed twice fails just like a missing one.
        return std::count(ids.begin(), ids.end(), id) == 1;
    };
    struct Filed {
        const char* id;
        bool popup, button, slot, banner;
    } filed[] = {
        {"tlo_hammer_deal", true, true, true, true},  {"tlo_family_bundle", true, true, true, true},
        {"tlo_weekend_treat", true, true, true, false}, {"tlo_no_ads", true, false, true, true},
        {"co_family_chain", true, true, true, false},
    };
    for (const auto& f : filed) {
        SCOPED_TRACE(f.id);
        EXPECT_TRUE(has(offers.AllOffers, f.id));
        EXPECT_EQ(has(offers.PopupOffers, f.id), f.popup);
        EXPECT_EQ(has(offers.ButtonOffers, f.id), f.button);
        EXPECT_EQ(has(offers.ShopSlotOffers, f.id), f.slot);
        EXPECT_EQ(has(offers.BannerOffers, f.id), f.banner);
    }
    EXPECT_EQ(Offer("co_family_chain")->GetMissionStep(), 0);
    auto all = Ids(offers.AllOffers);
    // Both ids were found above, so neither search runs to the end and the comparison is purely
    // about order.
    EXPECT_LT(std::find(all.begin(), all.end(), "tlo_hammer_deal"), std::find(all.begin(), all.end(), "tlo_family_bundle"));

    // A weekday: the weekend's offer is gone, the everyday ones stay.
    clock.Set(engine::DateTime::FromUnixSeconds(1'767'398'400 + 3 * 86400));
    Step(61);
    EXPECT_FALSE(offers.IsOfferActive("tlo_weekend_treat"));
    EXPECT_TRUE(offers.IsOfferActive("tlo_hammer_deal"));
}

}  // namespace
