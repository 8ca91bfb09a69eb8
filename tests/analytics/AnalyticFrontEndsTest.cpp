/*
 * Checks the event vocabulary and the two front ends, AnalyticManager and AnalyticService, that
 * fan each event out to a list of clients. Recorder stands in for a real client and writes to a
 * journal shared by all recorders of a test, so one vector shows both what was delivered and in
 * which order. A macro over the vocabulary list sends every event, which brings a newly added
 * event into the delivery tests by itself. The remaining tests pin how the front ends differ in
 * starting clients and how they carry on past throwing or empty entries.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "analytics/AnalyticClients.h"
#include "analytics/AnalyticManager.h"
#include "analytics/AnalyticService.h"
#include "analytics/AttributionAnalyticClient.h"
#include "features/town/BuildingModel.h"
#include "game/GameItem.h"
#include "sdk/ads/AdTypes.h"
#include "support/EngineFixture.h"

using namespace kinloom;
using engine::Json;

namespace {

// Writes "tag:Event" (and "tag:Initialize") to a shared journal, so the order across clients shows.
class Recorder : public BaseAnalyticClient {
public:
    // The journal is held by reference and must outlive the recorder; the fixture's member does.
    // The default kind is Game, so tests about kinds pass their own.
    Recorder(std::vector<std::string>& journal, std::string tag, AnalyticType type = AnalyticType::Game)
        : journal_(journal), tag_(std::move(tag)), type_(type) {}
    AnalyticType Type() const override { return type_; }
    // Journals first and throws afterwards, so a failing client still shows that it was called.
    void Initialize() override {
        journal_.push_back(tag_ + ":Initialize");
        if (throws) throw std::runtime_error("init broke");
    }
    std::vector<AnalyticEvent> events;
    bool throws = false;

protected:
    // The one place where this client's events arrive, with the name as the vocabulary spells it
    // and not in snake case. As in Initialize, the throw comes last, after both records are made.
    void Send(const AnalyticEvent& e) override {
        journal_.push_back(tag_ + ":" + e.name);
        events.push_back(e);
        if (throws) throw std::runtime_error("sdk broke");
    }

private:
    std::vector<std::string>& journal_;
    std::string tag_;
    AnalyticType type_;
};

// Calls an event operation with a value-initialised argument of each of its types.
template <class T, class C, class... A>
void CallWithDefaults(T& target, void (C::*op)(A...)) {
    (target.*op)(std::decay_t<A>{}...);
}

// Every event of the vocabulary, in its order, on a front end or a client.
template <class T>
void SendEveryEvent(T& target) {
// Only the name column of the vocabulary row is used. The parameter types are deduced from the
// member pointer, so an overloaded event name would not compile here.
#define KINLOOM_CALL(name, play, stage, params, args) CallWithDefaults(target, &T::name);
    KINLOOM_ANALYTIC_EVENTS(KINLOOM_CALL)
#undef KINLOOM_CALL
}

class AnalyticFrontEndsTest : public testsupport::EngineFixture {
protected:
    // The newer front end is a component and needs a scene object to live on, while the tests
    // create the old one as a plain local.
    AnalyticService& Service() { return Create("boot").AddComponent<AnalyticService>(); }
    std::vector<std::string> journal;
};

}  // namespace

TEST(AnalyticVocabularyTest, TheEventsAndSharedNamesAreTheFixedVocabulary) {
    // ASSERT, because the numbers below index this array.
    ASSERT_EQ(std::size(kAnalyticEventNames), 104u);
    // Numbers count from 1, so number 104 is read from index 103. Samples spread over the list
    // catch an event inserted or moved in the middle.
    const std::pair<size_t, const char*> events[] = {{1, "CohortStart"},     {2, "LevelStart"},    {20, "DailyChallengePlayPrev"},
                                                     {38, "UseSolve"},       {45, "TownStart"},    {72, "CollectCalendarEventGift"},
                                                     {77, "BannerLoad"},     {98, "RVClick"},      {99, "TrackAdRevenue"},
                                                     {103, "DebugError"},    {104, "ReshuffleAdPerson"}};
    for (const auto& [number, name] : events) EXPECT_STREQ(kAnalyticEventNames[number - 1], name) << "No. " << number;
    // A set drops repeats, so the same size as the array proves that no event name occurs twice.
    EXPECT_EQ(std::set<std::string>(std::begin(kAnalyticEventNames), std::end(kAnalyticEventNames)).size(), 104u);

    std::map<std::string, std::string> names;
    // emplace reports false for a key it already holds, which catches a constant listed twice.
    for (const auto& [constant, value] : kAnalyticNames) EXPECT_TRUE(names.emplace(constant, value).second) << constant;
    EXPECT_EQ(names.size(), 137u);
    // Mostly names whose sent text cannot be derived from the constant, such as hard currency
    // going out as coin.
    const std::pair<const char*, const char*> values[] = {
        {"EventClaimShopHardCurrency", "claim_shop_coin"},
        {"EventLevelCompleteCountFormat", "level_complete_{0}"},
        {"EventChallengeCompleteCountFormat", "challenge_complete{0}"},  // no "_" before the count
        {"EventReshufflePerson", "reshuffle_town_people"},
        {"EventGetDailyChalengeEraser", "get_daily_challenge_eraser"},
        {"EventUnlockDailyChallengesFormat", "unlock_dailychallenges_{0}"},
        {"EventClaimXmasMilestone", "collect_xmas_milestone"},
        {"EventClaimCalendarEventMilestone", "claim_{0}_milestone"},
        {"ParameterLevelStage", "level_stage"},
        {"ParamAdPlacement", "placement"},
        {"ParamFailReason", "fail_reason"},
    };
    // A missing constant makes operator[] insert an empty string, which then fails the comparison
    // and prints the constant.
    for (const auto& [constant, value] : values) EXPECT_EQ(names[constant], value) << constant;
    EXPECT_STREQ(BaseAnalyticClient::EventClaimShopHardCurrency, "claim_shop_coin");
}

TEST_F(AnalyticFrontEndsTest, EventsKeepTheirArgumentsByNameInCallOrderWithAbsentOptionalsAsNull) {
    Recorder r(journal, "r");
    r.LevelFail(7, 2, "match", "couple_lost", std::nullopt);
    r.ProgressTown("town_1", 1, 3, std::nullopt);
    r.DailyChallengePlayPrev();
    r.UseEraser(GameplayMode::StoryGraph, 4, 2, GameItem());
    r.CollectCalendarEventGift("spring", "no-id", {3, 4}, PaymentType::RealCurrency, GameItem(), true);
    ASSERT_EQ(r.events.size(), 5u);
    // Compared as text because the order of the keys matters: they follow the parameters, where
    // sorted keys would put failReason first. The absent score is present as null.
    EXPECT_EQ(r.events[0].params.dump(),
              R"({"levelNum":7,"sublevelNum":2,"levelMainType":"match","failReason":"couple_lost","score":null})");
    EXPECT_EQ(r.events[0].play, AnalyticEvent::Play::Level);
    EXPECT_EQ(r.events[0].stage, AnalyticEvent::Stage::Fail);
    EXPECT_TRUE(r.events[1].params["isTutorial"].is_null());
    // An event without arguments has an empty object, not null.
    EXPECT_EQ(r.events[2].params, Json::object());
    // Enums are not written alike: the gameplay mode becomes a text, the payment type below a
    // number.
    EXPECT_EQ(r.events[3].params["mode"], "story_graph");
    EXPECT_EQ(r.events[4].params["days"], Json::array({3, 4}));
    EXPECT_EQ(r.events[4].params["paymentType"], 50);
}

// Both front ends hand every event to each client once, in list order, under the event's own name.
TEST_F(AnalyticFrontEndsTest, BothFrontEndsHandEveryEventToEachClientInListOrder) {
    Recorder a(journal, "a"), b(journal, "b");
    AnalyticManager old;
    old.AddClient(&a);
    old.AddClient(&b);
    AnalyticService& newer = Service();
    newer.SetSceneClients({&a, &b});
    for (AnalyticFrontEnd* front : std::initializer_list<AnalyticFrontEnd*>{&old, &newer}) {
        journal.clear();
        SendEveryEvent(*front);
        // Stops here on a wrong count, as the loop reads up to index 2 * 104 - 1 = 207.
        ASSERT_EQ(journal.size(), 2 * std::size(kAnalyticEventNames));
        for (size_t i = 0; i < std::size(kAnalyticEventNames); ++i) {
            // Delivery finishes one event for all clients before the next begins, so event i sits
            // at 2i for a and 2i + 1 for b. CohortStart fills entries 0 and 1.
            EXPECT_EQ(journal[2 * i], std::string("a:") + kAnalyticEventNames[i]);
            EXPECT_EQ(journal[2 * i + 1], std::string("b:") + kAnalyticEventNames[i]);
        }
    }
}

TEST_F(AnalyticFrontEndsTest, EveryClientTakesEveryEventWithPlainArguments) {
    GameAnalyticClient game;
    AttributionAnalyticClient attribution;
    PublisherAnalyticClient publisher;
    MobileAnalyticClient mobile;
    AnalyticService& newer = Service();
    newer.SetSceneClients({&game, &attribution, &publisher, &mobile});
    engine::LogCapture log;
    SendEveryEvent(newer);
    // The front end catches what a client throws, so the log is the only place where a failure
    // would show. The text is the start of the line that a throwing client produces.
    EXPECT_EQ(log.Count("analytics client"), 0) << "no client fails on any event";
}

TEST_F(AnalyticFrontEndsTest, TheOldListTakesOnlyEventsAfterAppendingAndDuplicatesTwice) {
    Recorder a(journal, "a"), b(journal, "b");
    AnalyticManager old;
    {
        // The capture lives only in this block, so it judges the empty list alone.
        engine::LogCapture log;
        old.EnterShop("menu_shop");
        EXPECT_TRUE(log.Entries().empty()) << "an empty list takes events silently";
    }
    old.AddClient(&a);
    old.SetHardCurrency(5);
    old.AddClient(&b);
    // The same pointer a second time is kept as an entry of its own, so DeclineRevive reaches a
    // twice, on either side of b.
    old.AddClient(&a);
    old.DeclineRevive(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:SetHardCurrency", "a:DeclineRevive", "b:DeclineRevive", "a:DeclineRevive"}));
    EXPECT_EQ(old.Clients(), (std::vector<BaseAnalyticClient*>{&a, &b, &a}));
}

TEST_F(AnalyticFrontEndsTest, TheOldListStartsItsClientsAndAgainOnStartWhenTheSceneDataAsks) {
    Recorder scene(journal, "scene"), game(journal, "game");
    struct Case {
        bool autoInitialize;
        std::vector<std::string> journal;
    };
    // Initialize starts the scene client, and adding game starts nothing. With the flag set, Start
    // goes through the whole list, so scene starts a second time and game for the first. Without
    // it, game stays unstarted.
    const Case cases[] = {
        {true, {"scene:Initialize", "scene:Initialize", "game:Initialize"}},
        {false, {"scene:Initialize"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        AnalyticManager old;
        old._isAutoInitializeOnStart = c.autoInitialize;
        old.SetSceneClients({&scene});
        old.Initialize();
        old.AddClient(&game);
        old.Start();
        EXPECT_EQ(journal, c.journal) << c.autoInitialize;
    }
}

TEST_F(AnalyticFrontEndsTest, TheNewerListDeliversBeforeStartAndStartsTheFirstClientOfAKindOnly) {
    Recorder game1(journal, "game1", AnalyticType::Game), game2(journal, "game2", AnalyticType::Game);
    Recorder mobile(journal, "mobile", AnalyticType::Mobile);
    AnalyticService& newer = Service();
    // The leading null shows that the search for a kind passes over empty entries, and two Game
    // clients show that it stops at the first match.
    newer.SetSceneClients({nullptr, &game1, &mobile, &game2});
    newer.RVLoadFail();
    struct Case {
        // Kept as int so that the table can hold 4 and -1, which name no kind and must start
        // nothing.
        int type;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {0, {"game1:Initialize"}},
        {3, {"mobile:Initialize"}},
        {1, {}},   // no attribution client in the list
        {2, {}},   // nor a publisher one
        {4, {}},   // outside the kinds
        {-1, {}},
    };
    EXPECT_EQ(journal, (std::vector<std::string>{"game1:RVLoadFail", "mobile:RVLoadFail", "game2:RVLoadFail"}))
        << "events reach clients that are not started";
    for (const Case& c : cases) {
        journal.clear();
        newer.Initialize(static_cast<AnalyticType>(c.type));
        EXPECT_EQ(journal, c.journal) << c.type;
    }
    journal.clear();
    // Unlike Initialize with a kind, this starts the second Game client too.
    newer.InitializeAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"game1:Initialize", "mobile:Initialize", "game2:Initialize"}));
}

// A client that throws is logged with the client and the event; the clients after it still receive the
// event, and the caller goes on. An empty entry is skipped with one line.
TEST_F(AnalyticFrontEndsTest, AFailingClientOrAnEmptyEntryNeverStopsTheOthers) {
    // The failing client is of the Publisher kind because the error line names the kind, and so it
    // can be told from the Game recorder.
    Recorder broken(journal, "broken", AnalyticType::Publisher), after(journal, "after");
    broken.throws = true;
    AnalyticManager old;
    old.SetSceneClients({&broken, nullptr, &after});
    AnalyticService& newer = Service();
    newer.SetSceneClients({&broken, nullptr, &after});
    for (AnalyticFrontEnd* front : std::initializer_list<AnalyticFrontEnd*>{&old, &newer}) {
        journal.clear();
        // Opened after the lists are set and anew for each front end, so the single line for the
        // empty entry has to come from delivering the two events.
        engine::LogCapture log;
        ASSERT_NO_THROW(front->LevelComplete(3, "main", GameItem(), 50));
        // The lambda hands over no event name, yet the error line must still say IAPFail.
        ASSERT_NO_THROW(front->Send([](BaseAnalyticClient& c) { c.IAPFail("coins", "shop", "pack"); }));
        EXPECT_EQ(journal, (std::vector<std::string>{"broken:LevelComplete", "after:LevelComplete", "broken:IAPFail", "after:IAPFail"}));
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "analytics client publisher on LevelComplete"), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "analytics client publisher on IAPFail"), 1);
        EXPECT_EQ(log.Count("empty entry"), 1) << "one line for the empty entry, not one per event";
    }
    journal.clear();
    engine::LogCapture log;
    ASSERT_NO_THROW(old.Initialize());
    ASSERT_NO_THROW(newer.Initialize(AnalyticType::Publisher));
    // The old list starts both of its clients, going past the one that throws; the newer one
    // starts only the Publisher. That gives three entries and, with broken throwing both times,
    // two errors.
    EXPECT_EQ(journal, (std::vector<std::string>{"broken:Initialize", "after:Initialize", "broken:Initialize"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "analytics client publisher on Initialize"), 2);
}
