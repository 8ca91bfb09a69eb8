/*
 * Runs the Easter egg hunt from start to clean-up on a manual clock, a seeded generator and small
 * data sets built in code. The fixture loads the models, the hunt's data and the towns, then makes
 * a manager; most tests go on through `Start`, which leaves ten pooled eggs and a running hunt.
 * From there a test collects, claims or moves the clock, and checks the coins paid, the mission
 * lines in the event log, the stored record and the file it is saved to. The pool slots, the
 * personal record and the events service are reached through static calls and outlive a manager,
 * so tests that make a second manager clear or reuse them on purpose. Tasks finish over later
 * frames, so a test steps the engine before it looks at their outcome.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "app/RegisterAll.h"
#include "engine/Assets.h"
#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "features/events/EventDataService.h"
#include "features/events/EventFixture.h"
#include "features/events/EventPersonalData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/seasonal/Easter24EventWindow.h"
#include "features/seasonal/Easter24InfoPopup.h"
#include "features/seasonal/EasterEventAnalytics.h"
#include "features/seasonal/EventItem.h"
#include "features/seasonal/EventItemSpawner.h"
#include "features/seasonal/EventManager.h"
#include "features/town/TownManagerService.h"
#include "foundation/config/BuiltInConfig.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameItem.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "game/ShopFlags.h"
#include "sdk/analytics/AnalyticsSdks.h"
#include "sdk/core/EventLog.h"
#include "features/seasonal/EggHuntPlay.h"
#include "support/FileText.h"

using namespace kinloom;
using engine::Json;
using eventtest::kDay;
using eventtest::kStart;

namespace {

// In seconds, like the epoch times it is subtracted from: 10 * kMinute is 600 seconds.
constexpr int64_t kMinute = 60;

// Eight steps on each track, 5 eggs apart: regular step i pays i + 1 coins, premium step i 10 × (i + 1).
Json HuntData(int steps = 8, int premiumSteps = 8, Json chances = Json::array({{{"SecondChance", 0}, {"ThirdChance", 0}}})) {
    // With the default eight steps the goals are 5, 10 and so on up to 40, and 40 is the total the
    // window and popup tests expect. With three steps the last goal is 15.
    Json regular = Json::array(), premium = Json::array();
    for (int i = 0; i < steps; ++i) regular.push_back({{"UnlockAtProgress", 5 * (i + 1)}, {"Reward", {{"Type", "Coin"}, {"Count", i + 1}}}});
    for (int i = 0; i < premiumSteps; ++i)
        premium.push_back({{"UnlockAtProgress", 5 * (i + 1)}, {"Reward", {{"Type", "Coin"}, {"Count", 10 * (i + 1)}}}});
    return {{"SpawnLevelInterval", 3},
            {"SpawnMinuteInterval", 30},
            {"DailyEggs", 5},
            {"TownSpawnConfig", {{"TownChanceConfig", chances}}},
            {"RegularRewards", regular},
            {"PremiumRewards", premium}};
}

// The running "easter24" occurrence from kStart (14 days, yearly), the hunt's data set for the run, the towns
// of the old home screen and a manager with its pool parent, over a seeded generator and a level counter.
class EggHuntTest : public testsupport::EngineFixture {
protected:
    // The base is constructed before `clock`, and `clock` before this body runs, so the pointer
    // handed over refers to a finished object. SetUp comes later and therefore already runs on the
    // manual time.
    EggHuntTest() : EngineFixture(&PrepareEngine) { engine::Clock::SetGame(&clock); }
    // The models come first because `Begin` resolves the "easter24" record by its id. The slots
    // are emptied before the manager is made, so it starts without eggs from elsewhere.
    void SetUp() override {
        LoadModels();
        SetData(HuntData());
        TownManagerService::Initialize({"Town_01", "Town_02", "Town_03", "Town_Soon"});
        TownManagerService::ItemPoolStates().clear();
        Begin();
    }
    // The base is torn down while the clock is still set. After that the pointer is dropped,
    // because `clock` is a member and dies with the fixture.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Clock::SetGame(nullptr);
    }
    static void LoadModels() {
        // Starts from the shared event records and replaces two tables, so that "easter24" is the
        // one live event. It runs for 14 days from kStart, which is why an hour in reads as "13d
        // 23h".
        Json all = eventtest::EventRecords();
        all["EventData"] = Json::array({{{"id", "easter"}, {"EventType", 2}, {"EventKey", "easter24"}, {"Config", "town_cfg"},
                                         {"Visuals", "town_vis"}, {"Rewards", "town_rew"}}});
        all["LiveGameEvent"] = Json::array({eventtest::LiveEvent("easter24", "easter", kStart, kStart + 14 * kDay)});
        // The document is set before the generated data is prepared, so both replaced tables are
        // in place by then.
        sdk::liveops::ConfigService::Instance().Models().SetDocument(Json{{"models", all}});
        DataEditor::PrepareGeneratedData();
    }
    static void SetData(const Json& data) {
        // The hunt reads its configuration from this slot, so a test can swap the data after the
        // manager exists. The JSON passes through `Parse` as text, the same entry the unreadable
        // texts are tried on.
        engine::Engine::Current().Module<builtin_config::RunSlot<Easter24EventData>>().value = Easter24EventData::Parse(data.dump(), "test");
    }
    // May be called again within a test: it installs a new service, builds a new manager and moves
    // `events` and `hunt` to them. It does not remove the earlier manager, so a caller that wants
    // it gone destroys its scene object.
    void Begin(bool running = true) {
        auto service = std::make_shared<EventDataService>();
        EventDataService::Install(service);
        // A bare pointer for the tests' use. The local shared pointer ends with this function, so
        // the installed service is what it relies on.
        events = service.get();
        std::vector<std::shared_ptr<config::LiveGameEvent>> list;
        if (running) list.push_back(config::Resolve<config::LiveGameEvent>("easter24"));
        events->SetActiveEvents(list);
        auto& root = engine::SceneObject::CreateUI("Hunt");
        hunt = &root.AddComponent<EventManager>();
        auto& pool = engine::SceneObject::CreateUI("EggPool", &root);
        pool.SetActive(false);
        hunt->_eventItemPoolParent = &pool.GetTransform();
        // One generator with a fixed seed serves the manager and the spawner test, so the draws
        // repeat from run to run.
        hunt->SetRandom(&random);
        // The level is read through the fixture on each call, so assigning `level` in a test takes
        // effect at the next spawn attempt.
        hunt->levelSource = [this] { return level; };
        // Keeps the coin amount of each paid item in the order of payment. Comparing with {4}
        // therefore checks both the amount and that there was a single payment.
        hunt->rewardSink = [this](const GameItem& item) { paid.push_back(item.HardCurrency()); };
    }
    // The hunt started as its invitation's action starts it.
    // The home screen's start-up (the pool of ten), then the invitation's action, which places the first egg.
    void Start() {
        // The order matters: this call creates the stored hunt, `Initialize` fills the pool over
        // several frames, and the action then needs a pooled egg to place. The function returns
        // void because gtest's ASSERT macros leave through a plain return.
        ASSERT_TRUE(hunt->TryInitializeEasterEvent());
        hunt->Initialize().Forget();
        ASSERT_TRUE(StepUntil([&] { return hunt->eventItems.size() == 10; }, 30));
        hunt->OnEasterInfoActionClicked(Easter24InfoPopup::WindowState::Unlock);
        // Placing the first egg goes on over later frames. Waiting here means a test starts with
        // no spawn under way, since a second one is refused meanwhile.
        ASSERT_TRUE(StepUntil([&] { return !hunt->IsSpawning(); }, 30));
    }
    static EventPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<EventPersonalData>(); }
    void At(int64_t epoch) { clock.Set(engine::DateTime::FromUnixSeconds(epoch)); }
    // Looks the hunt up on each call, because a new occurrence replaces the stored progress. The
    // reference is to the stored object, so tests can write its fields. If there is no hunt, the
    // check fails and a static blank stands in so that a reference can still be returned.
    TownCollectEventProgressData& Progress() {
        EventStateData* state = nullptr;
        TownCollectEventProgressData* progress = nullptr;
        EXPECT_TRUE(EventManager::TryGetHunt(state, progress));
        static TownCollectEventProgressData none;
        return progress ? *progress : none;
    }
    static Json SavedProgress() { return eggtest::SavedProgress(engine::DataFolder::Path()); }
    static std::vector<Json> Missions() {
        std::vector<Json> out;
        for (const Json& line : sdk::EventLog::Current().LinesOf(sdk::analytics::PublisherAnalyticsSdk::kFile))
            if (line["op"].get<std::string>().rfind("Mission", 0) == 0) out.push_back(line);
        return out;
    }
    // Collects until the progress reads `progress`.
    void CollectTo(int progress) {
        while (Progress().EventProgress < progress) hunt->CollectEggData();
    }

    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(kStart)};
    EventDataService* events = nullptr;
    // Not owned: the component belongs to its scene object. After a test destroys that object the
    // pointer must not be used until `Begin` sets it again.
    EventManager* hunt = nullptr;
    engine::Random random{7};
    int level = 10;
    // Grows through the whole test, so a test that checks several payments one by one clears it
    // before each.
    std::vector<int> paid;
};

// Each case rebuilds the hunt, overwrites the three saved values the gate looks at, and makes one
// attempt. Where the attempt passes, the case also checks what is saved at once and what has to
// wait for the egg's colour.
TEST_F(EggHuntTest, TheGateLetsTheFirstEggThroughThenWaitsForMinutesOrLevelsAndTheDailyAllowanceCapsIt) {
    struct Case {
        const char* what;
        int64_t lastSpawn;  // 0: never
        int lastLevel;
        int levelNow;
        int progress;
        bool spawns;
    };
    // Two hours into the first day, so the allowance is one day's five eggs and even a spawn 30
    // minutes earlier lies within the occurrence.
    const int64_t now = kStart + 2 * 3600;
    // Against intervals of 3 levels and 30 minutes: from level 7 to 10 is 3, enough although only
    // 10 minutes have passed; from 8 to 10 is 2, too few. Exactly 30 minutes passes with no new
    // level, so that bound is inclusive. In the last case the wait is over, but 5 allowed minus 5
    // collected leaves none.
    for (const Case& c : {Case{"the first attempt", 0, 0, 10, 0, true},
                          Case{"10 minutes on with 3 more levels", now - 10 * kMinute, 7, 10, 0, true},
                          Case{"10 minutes on with 2 more levels", now - 10 * kMinute, 8, 10, 0, false},
                          Case{"30 minutes on", now - 30 * kMinute, 10, 10, 0, true},
                          Case{"the day's five eggs collected", 0, 0, 10, 5, false}}) {
        SCOPED_TRACE(c.what);
        // Slots and record go before the new manager is made, so it finds neither eggs nor
        // progress from the case before.
        TownManagerService::ItemPoolStates().clear();
        Record().ClearEventState(config::EventType::TownCollectEvent);
        Begin();
        At(now);
        Start();
        // Must follow `Start`, which has itself placed an egg and stamped its time and level.
        // Written earlier, these values would be overwritten.
        Progress().LastSpawnTime = c.lastSpawn;
        Progress().LastLevel = c.lastLevel;
        Progress().EventProgress = c.progress;
        // Forgets the town of the egg that `Start` placed. Otherwise an occupied town could refuse
        // the egg and hide what the gate decided.
        hunt->townEventItems.clear();
        level = c.levelNow;
        auto waiting = [] {
            return std::count_if(TownManagerService::ItemPoolStates().begin(), TownManagerService::ItemPoolStates().end(),
                                 [](const EventItem::PoolState& s) { return s.WaitingForSpawn; });
        };
        // The hunt's first egg is already waiting, so the check compares with a count taken
        // beforehand instead of with zero.
        const auto waitingBefore = waiting();
        EXPECT_EQ(hunt->TrySpawnEventItems(false), c.spawns);
        if (c.spawns) {
            // Saved before the egg is even coloured.
            const Json saved = SavedProgress();
            // Read from the file, so these lines prove the save and not just the change in memory.
            EXPECT_EQ(saved["LastSpawnTime"], now);
            EXPECT_EQ(saved["LastLevel"], c.levelNow);
            EXPECT_EQ(waiting(), waitingBefore) << "the new egg is coloured before it waits for its town";
            // The call returned true while the colour was still pending. The slot is marked as
            // waiting by the time the spawn is over, which adds one to the count.
            ASSERT_TRUE(StepUntil([&] { return !hunt->IsSpawning(); }, 30));
            EXPECT_EQ(waiting(), waitingBefore + 1);
        }
        StepUntil([&] { return !hunt->IsSpawning(); }, 30);
        // Destroyed after its spawn has ended. `hunt` dangles from here until the next pass calls
        // `Begin`.
        engine::DestroyImmediate(hunt->GetSceneObject());
    }
}

// The result is the daily five times the days begun, less what was collected. Three days and a
// minute in is the fourth day: 5 × 4 − 12 = 8. The second before the first full day still gives 5,
// and the full day itself gives 10.
TEST_F(EggHuntTest, TheDailyAllowanceCountsWholeUtcDaysFromTheOccurrenceStart) {
    struct Case {
        const char* what;
        int64_t now;
        int progress;
        bool unlimited;
        int left;
    };
    for (const Case& c : {Case{"the start day", kStart + 5 * 3600, 0, false, 5},
                          Case{"one second before a day has passed", kStart + kDay - 1, 0, false, 5},
                          Case{"exactly 24 hours on", kStart + kDay, 0, false, 10},
                          Case{"three days on with 12 collected", kStart + 3 * kDay + 60, 12, false, 8},
                          Case{"the limit off", kStart, 40, true, 100}}) {
        SCOPED_TRACE(c.what);
        At(c.now);
        // Set on each pass, so the switch never carries over from one case to the next.
        hunt->DisableDailyLimit = c.unlimited;
        // Progress and start are passed in, so no hunt has to be stored for this check.
        EXPECT_EQ(hunt->EggsLeft(c.progress, kStart), c.left);
    }
}

TEST_F(EggHuntTest, ANewOccurrenceReplacesTheOldStateAndTheSameOneKeepsIt) {
    ASSERT_TRUE(hunt->TryInitializeEasterEvent());
    // Three eggs stay below the first goal of 5, so no step is involved. Collecting needs the
    // stored hunt but not the pool.
    CollectTo(3);
    EXPECT_TRUE(hunt->TryInitializeEasterEvent());
    EXPECT_EQ(Progress().EventProgress, 3) << "the running occurrence keeps its progress";
    // A year on the repeat is a new hunt.
    At(kStart + 365 * kDay + 3600);
    // The clock stands one hour into the repeat, which begins 365 days after kStart. The call
    // succeeds again, but this time with a blank progress.
    EXPECT_TRUE(hunt->TryInitializeEasterEvent());
    EXPECT_EQ(Progress().EventProgress, 0);
    // The blank progress is on disk as well, so a restart at this point would not bring the old
    // count back.
    EXPECT_EQ(SavedProgress()["EventProgress"], 0);
    EventStateData* state = nullptr;
    TownCollectEventProgressData* progress = nullptr;
    ASSERT_TRUE(EventManager::TryGetHunt(state, progress));
    // The ID is the occurrence's start in epoch seconds as text. The key is the same in both
    // years, so the ID is what tells the two runs apart.
    EXPECT_EQ(state->ID, std::to_string(kStart + 365 * kDay));
    EXPECT_EQ(state->EventKey, "easter24");
    // A replaced hunt has to be started again through its invitation.
    EXPECT_FALSE(state->EventStarted);
}

TEST_F(EggHuntTest, MissingOrUnreadableDataKeepsTheHuntOff) {
    // Three ways to fail: text that is no JSON, JSON of the wrong shape, and an object whose
    // regular track is empty.
    for (const char* text : {"not json", "[]", R"({"RegularRewards": []})"}) {
        SCOPED_TRACE(text);
        Easter24EventData data = Easter24EventData::Parse(text, "test");
        EXPECT_FALSE(data.IsUsable());
        engine::Engine::Current().Module<builtin_config::RunSlot<Easter24EventData>>().value = data;
        EXPECT_FALSE(hunt->TryInitializeEasterEvent());
    }
    // The refusals come before any state is made, so three attempts leave no record behind.
    EXPECT_EQ(Record().TryGetEventData(config::EventType::TownCollectEvent), nullptr);
}

TEST_F(EggHuntTest, TheShippedDataAndItsOneLoadPerRun) {
    // SetUp has filled the slot with test data. Emptying it makes the next read load the shipped
    // data.
    engine::Engine::Current().Module<builtin_config::RunSlot<Easter24EventData>>().value.reset();
    const Easter24EventData& shipped = EventManager::easterConfig();
    ASSERT_TRUE(shipped.IsUsable()) << shipped.problem;
    // The same address twice means that the second call returned the object kept in the slot and
    // did not load another.
    EXPECT_EQ(&EventManager::easterConfig(), &shipped);
    EXPECT_EQ(shipped.SpawnLevelInterval, 3);
    EXPECT_EQ(shipped.SpawnMinuteInterval, 30);
    EXPECT_EQ(shipped.DailyEggs, 5);
    ASSERT_EQ(shipped.RegularRewards.size(), 8u);
    ASSERT_EQ(shipped.PremiumRewards.size(), 8u);
    EXPECT_EQ(shipped.RegularRewards.front().UnlockAtProgress, 5);
    EXPECT_FALSE(shipped.TownSpawnConfig.TownChanceConfig.empty());
    // The goals must rise strictly, because a row spans from the goal before it to its own; two
    // equal goals would give a row with no span. The loop starts at 1 since the first step has
    // nothing before it.
    for (size_t i = 1; i < shipped.RegularRewards.size(); ++i)
        EXPECT_LT(shipped.RegularRewards[i - 1].UnlockAtProgress, shipped.RegularRewards[i].UnlockAtProgress);
}

// The number of eggs already in a town picks the rule: none is accepted, one is put to the second
// chance, two to the third, and three is refused whatever the chances are. An empty list acts as
// no chance at all.
TEST_F(EggHuntTest, TownChoiceFollowsTheChancesAndNeverAFullTown) {
    struct Case {
        const char* what;
        Json chances;
        int eggsInTown;
        bool chosen;
    };
    // A chance of 1 takes the draw out of the result, so these cases do not depend on the seed.
    const Json sure = Json::array({{{"SecondChance", 1}, {"ThirdChance", 1}}});
    for (const Case& c : {Case{"an empty list: an empty town", Json::array(), 0, true},
                          Case{"an empty list: a town with an egg", Json::array(), 1, false},
                          Case{"a sure second chance", sure, 1, true},
                          Case{"a sure third chance", sure, 2, true},
                          Case{"three eggs, whatever the chances", sure, 3, false}}) {
        SCOPED_TRACE(c.what);
        SetData(HuntData(8, 8, c.chances));
        hunt->townEventItems.clear();
        for (int i = 0; i < c.eggsInTown; ++i) hunt->IncrementTownItems(0);
        // Starts at a value that neither outcome gives, which shows that the call writes the
        // argument both times: 0 for the town chosen, -1 for a refusal. Eggs in town 0 alone are
        // enough to refuse, so it is the one town open here.
        int town = 7;
        EXPECT_EQ(hunt->TryGetRandomValidTown(town), c.chosen);
        EXPECT_EQ(town, c.chosen ? 0 : -1);
    }
    // Past the end of the list the last entry holds.
    SetData(HuntData(8, 8, Json::array({{{"SecondChance", 0.1}, {"ThirdChance", 0.2}}, {{"SecondChance", 0.3}, {"ThirdChance", 0.4}}})));
    // Index 5 is far past a list of two. The four numbers all differ, so 0.3 and 0.4 can come only
    // from the second entry's own fields.
    EXPECT_FLOAT_EQ(hunt->easterConfig().GetTownChanceConfig(5).SecondChance, 0.3f);
    EXPECT_FLOAT_EQ(hunt->easterConfig().GetTownChanceConfig(5).ThirdChance, 0.4f);

    // Every town up to the latest full: no egg, nothing saved.
    Start();
    const Json before = SavedProgress();
    hunt->townEventItems = {{0, 3}};
    // A time of 0 stands for no spawn so far, which opens the gate. The refusal below is then due
    // to the full town and not to the wait.
    Progress().LastSpawnTime = 0;
    EXPECT_FALSE(hunt->TrySpawnEventItems(false));
    // Compared through the file, since the value in memory was changed by hand just above.
    EXPECT_EQ(SavedProgress()["LastSpawnTime"], before["LastSpawnTime"]);
}

TEST_F(EggHuntTest, CollectingCountsStepsAndTheLastGoalEndsTheSearchAndClearsTheEggs) {
    // Goals of 5, 10 and 15, so fifteen eggs end the search.
    SetData(HuntData(3, 3));
    At(kStart + 3600);
    Start();
    auto& pool = TownManagerService::ItemPoolStates();
    ASSERT_EQ(pool.size(), 10u) << "ten eggs made up front";
    ASSERT_TRUE(pool[0].WaitingForSpawn) << "the first egg was assigned when the hunt started";
    // Gives the pool one slot out in a town next to the one still waiting, so the clearing at the
    // end has to free both kinds.
    pool[1].Active = true;
    pool[1].TownIndex = 0;
    ASSERT_EQ(Missions().size(), 1u);
    EXPECT_EQ(Missions()[0]["op"], "MissionStarted") << "the hunt's start";
    EXPECT_EQ(Missions()[0]["args"]["mission"]["name"], "easter24_event");
    // The start is reported as step 0 and without a milestone; reached goals count from 1.
    EXPECT_EQ(Missions()[0]["args"]["data"], Json::parse(R"({"live_ops_data":{"step":0}})"));
    const size_t before = Missions().size();

    hunt->CollectEggData();
    EXPECT_EQ(Progress().EventProgress, 1);
    EXPECT_EQ(Missions().size(), before) << "a progress at no goal sends nothing";
    // The fifth egg reaches the goal at index 0, reported as step 1. The four before it sent
    // nothing.
    CollectTo(5);
    ASSERT_EQ(Missions().size(), before + 1);
    EXPECT_EQ(Missions().back()["op"], "MissionStep");
    EXPECT_EQ(Missions().back()["args"]["data"], Json::parse(R"({"live_ops_data":{"step":1,"milestone":"progress"}})"));
    EXPECT_FALSE(Progress().EggsFinished);

    // Passes the goal at 10 on the way, so `back()` is needed to see the line for the last one.
    // Reaching 15 is sent as a completion with step 3 in place of a further step.
    CollectTo(15);
    EXPECT_TRUE(Progress().EggsFinished);
    EXPECT_EQ(Missions().back()["op"], "MissionCompleted");
    EXPECT_EQ(Missions().back()["args"]["data"]["live_ops_data"]["step"], 3);
    EXPECT_TRUE(std::all_of(pool.begin(), pool.end(), [](const EventItem::PoolState& s) { return s.IsFree(); }));
    EXPECT_EQ(SavedProgress()["EggsFinished"], true);
    // Passing true does not get past a finished search either.
    EXPECT_FALSE(hunt->TrySpawnEventItems(true)) << "no eggs once finished";
}

// Indexes count from 0 and reported steps from 1: premium index 3 is step 4 and pays 10 × 4 = 40
// coins. Index 7 is the last of eight, so its claim is sent as a completion, once on each track.
TEST_F(EggHuntTest, AClaimPaysAReachedStepOnceWithItsMissionEvent) {
    At(kStart + 3600);
    Start();
    // Forty eggs reach all eight goals, so no claim below fails for lack of progress.
    CollectTo(40);
    struct Case {
        EventRewardType type;
        int index;
        const char* op;
        int step;
        const char* milestone;
        int coins;
    };
    Progress().PremiumPurchased = true;
    for (const Case& c : {Case{EventRewardType::Regular, 3, "MissionStep", 4, "basic", 4},
                          Case{EventRewardType::Regular, 7, "MissionCompleted", 8, "basic", 8},
                          Case{EventRewardType::Premium, 3, "MissionStep", 4, "premium", 40},
                          Case{EventRewardType::Premium, 7, "MissionCompleted", 8, "premium", 80}}) {
        SCOPED_TRACE(std::string(c.milestone) + " " + std::to_string(c.index));
        paid.clear();
        ASSERT_TRUE(hunt->OnClaimReward(c.type, c.index));
        EXPECT_EQ(paid, std::vector<int>{c.coins});
        // Collecting has already logged its own mission lines, hence the last line and not a
        // total.
        const Json m = Missions().back();
        EXPECT_EQ(m["op"], c.op);
        EXPECT_EQ(m["args"]["mission"]["id"], "1");
        EXPECT_EQ(m["args"]["mission"]["name"], "easter24_event");
        EXPECT_EQ(m["args"]["mission"]["type"], "live_ops");
        EXPECT_EQ(m["args"]["data"], (Json{{"live_ops_data", {{"step", c.step}, {"milestone", c.milestone}}}}));
        EXPECT_EQ(m["args"]["mission"]["reward"]["product"]["virtualCurrencies"][0]["amount"], c.coins);
        // A repeated callback pays nothing.
        paid.clear();
        EXPECT_FALSE(hunt->OnClaimReward(c.type, c.index));
        EXPECT_TRUE(paid.empty());
    }
    // Claims are saved under the track's name as indexes from 0, in contrast to the step numbers
    // in the event log.
    EXPECT_EQ(SavedProgress()["claimedRewards"], Json::parse(R"({"Regular":[3,7],"Premium":[3,7]})"));
}

TEST_F(EggHuntTest, AClaimThatIsNotDuePaysNothing) {
    At(kStart + 3600);
    Start();
    // Twelve eggs reach the goals at 5 and 10. Index 2 needs 15, and index 8 is one past the end
    // of the eight steps. Premium index 0 is reached, so there the purchase alone is what is
    // missing.
    CollectTo(12);
    struct Case {
        const char* what;
        EventRewardType type;
        int index;
    };
    for (const Case& c : {Case{"a step not reached", EventRewardType::Regular, 2}, Case{"past the list", EventRewardType::Regular, 8},
                          Case{"a negative index", EventRewardType::Regular, -1},
                          Case{"premium not bought", EventRewardType::Premium, 0},
                          Case{"an unknown track", static_cast<EventRewardType>(5), 0}}) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(hunt->OnClaimReward(c.type, c.index));
    }
    EXPECT_TRUE(paid.empty());
    // A refused claim must not be recorded as claimed, or the step could not be paid once it falls
    // due.
    EXPECT_TRUE(Progress().claimedRewards.empty());
}

TEST_F(EggHuntTest, UnclaimedRewardsAndRowsFollowTheTracks) {
    At(kStart + 3600);
    Start();
    // Five eggs reach index 0 alone on both tracks. With the regular one claimed, whatever is
    // still open can only be premium.
    CollectTo(5);
    ASSERT_TRUE(hunt->OnClaimReward(EventRewardType::Regular, 0));
    EXPECT_FALSE(hunt->HaveUnclaimedRewards(Progress())) << "the premium track is not counted before it is bought";
    Progress().PremiumPurchased = true;
    EXPECT_TRUE(hunt->HaveUnclaimedRewards(Progress()));

    // A progress that is not stored anywhere: the rows are built from the argument and the current
    // data, not from the running hunt.
    TownCollectEventProgressData fresh;
    SetData(HuntData(2, 2));
    std::vector<Easter24EventEntry::Data> rows;
    hunt->GetEasterEntries(fresh, false, rows);
    ASSERT_EQ(rows.size(), 2u);
    // A row starts at the goal before it, and the first at 0, so the two rows span 0 to 5 and 5 to
    // 10.
    EXPECT_EQ(rows[0].MinGoal, 0);
    EXPECT_EQ(rows[1].MinGoal, 5);
    EXPECT_EQ(rows[0].Goal, 5);
    EXPECT_EQ(rows[1].Goal, 10);
    for (const auto& row : rows) {
        EXPECT_EQ(row.FreeReward.RewardState, Easter24RewardView::RewardState::None);
        EXPECT_EQ(row.PremiumReward.RewardState, Easter24RewardView::RewardState::None);
    }
}

TEST_F(EggHuntTest, APremiumListShorterThanTheRegularOneGivesTheMissingStepsNothing) {
    SetData(HuntData(3, 1));
    At(kStart + 3600);
    Start();
    CollectTo(15);
    Progress().PremiumPurchased = true;
    std::vector<Easter24EventEntry::Data> rows;
    hunt->GetEasterEntries(Progress(), false, rows);
    // The number of rows follows the regular track. A step past the premium list gets an empty
    // reward with a count of 0.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].PremiumReward.Reward.Count, 0);
    EXPECT_TRUE(hunt->OnClaimReward(EventRewardType::Premium, 0));
    // The claim is accepted, since 15 eggs reach index 2 and the premium is bought, but the reward
    // sink gets nothing for it.
    EXPECT_TRUE(hunt->OnClaimReward(EventRewardType::Premium, 2));
    EXPECT_EQ(paid, std::vector<int>{10}) << "only the step with a reward pays";
}

TEST_F(EggHuntTest, ThePremiumProductMarksTheStoredHuntAndSavesThenPremiumStepsPay) {
    At(kStart + 3600);
    Start();
    CollectTo(5);
    // The step is reached but the track is not bought. The same claim succeeds further down, so
    // the purchase is what makes the difference.
    EXPECT_FALSE(hunt->OnClaimReward(EventRewardType::Premium, 0));
    ShopItemRepo repo = ShopItemRepo::Shipped();
    // Ties the hunt's product id to an entry in the shipped shop whose reward carries the Easter
    // premium.
    ShopItemData* item = repo.GetById(EventManager::GetPremiumProductId());
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->_reward.Easter24Event(), 1);
    // What the shop's grant does with a bag that carries the Easter premium.
    ShopFlags::EventPremiumTarget target = EventManager::PremiumTarget();
    // The target hands out the stored progress itself, not a copy. Marking it changes the running
    // hunt at once, while the file changes with the separate save that follows.
    ASSERT_EQ(target.progress(), &Progress());
    target.progress()->SetPremiumPurchased();
    target.save();
    EXPECT_EQ(SavedProgress()["PremiumPurchased"], true);
    EXPECT_TRUE(hunt->HaveUnclaimedRewards(Progress()));
    EXPECT_TRUE(hunt->OnClaimReward(EventRewardType::Premium, 0));
    EXPECT_EQ(paid, std::vector<int>{10});
}

TEST_F(EggHuntTest, ClaimsAndProgressSurviveTheRecordWrittenAndReadBack) {
    At(kStart + 3600);
    Start();
    CollectTo(10);
    ASSERT_TRUE(hunt->OnClaimReward(EventRewardType::Regular, 0));
    ASSERT_TRUE(hunt->OnClaimReward(EventRewardType::Regular, 1));
    // A separate record filled from the file's content, so whatever it holds has gone through
    // writing and reading and does not come from the live one.
    EventPersonalData read;
    read.Deserialize(testsupport::ReadFile(engine::DataFolder::Path() / "EventPersonalData.dat"));
    EventStateData* state = nullptr;
    TownCollectEventProgressData* progress = nullptr;
    ASSERT_TRUE(read.TryGetEventData(config::EventType::TownCollectEvent, state, progress));
    EXPECT_EQ(progress->EventProgress, 10);
    EXPECT_TRUE(progress->IsClaimed(EventRewardType::Regular, 0));
    EXPECT_TRUE(progress->IsClaimed(EventRewardType::Regular, 1));
    // `Start` stamped this when it placed the first egg.
    EXPECT_NE(progress->LastSpawnTime, 0);
    EXPECT_TRUE(state->EventStarted);
}

TEST_F(EggHuntTest, AnEndedHuntIsClearedOnceNothingIsLeftToClaimAndReportsFailure) {
    At(kStart + 3600);
    // The two updates see the occurrence first running and then, at 20 days against its 14, ended.
    events->UpdateEvents();
    Start();
    CollectTo(5);
    At(kStart + 20 * kDay);
    events->UpdateEvents();
    ASSERT_TRUE(events->HaveFinishedEvents());
    // Returns false for an ended hunt whether or not it clears it, so the record has to be looked
    // at separately. Five eggs reached the first goal, and that unclaimed step keeps the record.
    EXPECT_FALSE(hunt->TryInitializeEasterEvent());
    EXPECT_NE(Record().TryGetEventData(config::EventType::TownCollectEvent), nullptr) << "a step is still to claim";
    ASSERT_TRUE(hunt->OnClaimReward(EventRewardType::Regular, 0));
    // Taken after the claim, which logs a line of its own. The one line added below then belongs
    // to the clearing.
    const size_t before = Missions().size();
    EXPECT_FALSE(hunt->TryInitializeEasterEvent());
    EXPECT_EQ(Record().TryGetEventData(config::EventType::TownCollectEvent), nullptr);
    EXPECT_FALSE(events->HaveFinishedEvents());
    ASSERT_EQ(Missions().size(), before + 1);
    EXPECT_EQ(Missions().back()["op"], "MissionFailed");
    // One step of eight was reached, and the failure reports that step.
    EXPECT_EQ(Missions().back()["args"]["data"]["live_ops_data"]["step"], 1);
}

TEST_F(EggHuntTest, TheInformationPopupIsFilledFromTheHuntAndItsActionStartsTheHuntAndHidesIt) {
    At(kStart + 3600);
    events->UpdateEvents();
    ASSERT_TRUE(hunt->TryInitializeEasterEvent());
    hunt->Initialize().Forget();
    ASSERT_TRUE(StepUntil([&] { return hunt->eventItems.size() == 10; }, 30));
    hunt->OpenEasterInfoPopup(Easter24InfoPopup::WindowState::Unlock);  // no popup yet: logged, nothing else

    auto& popup = Easter24InfoPopup::BuildInto(engine::SceneObject::CreateUI("Easter24InfoPopup"));
    hunt->easterInfoPopup = &popup;
    hunt->OpenEasterInfoPopup(Easter24InfoPopup::WindowState::Unlock);
    // Gives the popup frames to show itself before its parts are read.
    Step(30);
    EXPECT_TRUE(popup.GetSceneObject().IsActiveSelf());
    // An hour into the first day with nothing collected, the full daily five are still to be
    // found.
    EXPECT_NE(popup.infoText->GetText().find("5 new eggs"), std::string::npos) << popup.infoText->GetText();
    EXPECT_EQ(popup.timerText->GetText(), "13d 23h") << "fourteen days from the start, an hour in";
    EXPECT_EQ(popup.buttonText->GetText(), "LET'S GO!");

    // Takes the path that `Start` shortens by calling the action directly. The hunt is marked as
    // started at once; the popup needs further frames to hide.
    popup.mainActionButton->Press();
    EventStateData* state = nullptr;
    TownCollectEventProgressData* progress = nullptr;
    ASSERT_TRUE(EventManager::TryGetHunt(state, progress));
    EXPECT_TRUE(state->EventStarted);
    ASSERT_TRUE(StepUntil([&] { return !popup.GetSceneObject().IsActiveSelf(); }, 60)) << "the action hides the popup";

    CollectTo(12);
    // The data can be asked for in any state: the clock still stands in the first day here. It
    // gives 12 collected of 40.
    const Easter24InfoPopup::Data ended = hunt->GetInfoPopupData(Easter24InfoPopup::WindowState::EventEnded);
    EXPECT_EQ(ended.CurrentEggs, 12);
    EXPECT_EQ(ended.MaxEggs, 40) << "the last regular goal";
    EXPECT_EQ(ended.DailyEggs, 5);
    hunt->OpenEasterInfoPopup(Easter24InfoPopup::WindowState::EventEnded);
    // The closing tag in the search text shows that the count sits in a colour span of its own,
    // with the total after it.
    EXPECT_NE(popup.infoText->GetText().find(">12</color> of 40 eggs"), std::string::npos) << popup.infoText->GetText();
}

// ---- the home screen's views ---------------------------------------------------------------------------------

namespace {
// Bare pointers for the tests' use: the components belong to the scene objects they were built
// into.
struct HuntViews {
    Easter24EventWindow* window;
    Easter24InfoPopup* popup;
};
HuntViews AttachViews(EventManager& hunt) {
    // Eight rows, to match the eight steps of the default data.
    HuntViews v{&Easter24EventWindow::BuildInto(engine::SceneObject::CreateUI("Easter24EventWindow"), 8),
                &Easter24InfoPopup::BuildInto(engine::SceneObject::CreateUI("Easter24InfoPopup"))};
    hunt.easterEventWindow = v.window;
    hunt.easterInfoPopup = v.popup;
    return v;
}
}  // namespace

// The window wins while the search is on or any step is open to claim. Once neither holds, the
// popup offers the premium if it was not bought and otherwise says that all is done. Seven of
// eight claimed, on either track, is still enough for the window.
TEST_F(EggHuntTest, TheEventButtonOpensTheWindowWhileThereIsSomethingToDoAndOtherwiseThePopupState) {
    At(kStart + 3600);
    Start();
    HuntViews views = AttachViews(*hunt);
    // One value stands for the window; the other three are states of the popup.
    enum class Opens { Window, Unlock, GetPremium, FinishedAll };
    struct Case {
        const char* name;
        bool started;
        int eggs;
        bool finished;
        int regularClaimed, premiumClaimed;  // steps claimed from the first
        bool premium;
        Opens opens;
    } cases[] = {
        {"not started", false, 0, false, 0, 0, false, Opens::Unlock},
        {"searching, nothing to claim", true, 3, false, 0, 0, false, Opens::Window},
        {"searching, a step to claim", true, 5, false, 0, 0, false, Opens::Window},
        {"all found, a step to claim", true, 40, true, 7, 0, false, Opens::Window},
        {"all found and claimed, no premium", true, 40, true, 8, 0, false, Opens::GetPremium},
        {"all found and claimed, premium bought", true, 40, true, 8, 8, true, Opens::FinishedAll},
        {"all found, premium bought, a premium step to claim", true, 40, true, 8, 7, true, Opens::Window},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventStateData* state = nullptr;
        TownCollectEventProgressData* progress = nullptr;
        ASSERT_TRUE(EventManager::TryGetHunt(state, progress));
        // Written straight into the stored hunt and not reached by collecting and claiming, so a
        // case pays nothing, sends nothing and owes nothing to the case before.
        state->EventStarted = c.started;
        progress->EventProgress = c.eggs;
        progress->EggsFinished = c.finished;
        progress->PremiumPurchased = c.premium;
        progress->claimedRewards.clear();
        for (int i = 0; i < c.regularClaimed; ++i) progress->AddRewardIndexData(EventRewardType::Regular, i);
        for (int i = 0; i < c.premiumClaimed; ++i) progress->AddRewardIndexData(EventRewardType::Premium, i);
        // Both views are hidden first, as one left open by the previous case would look as if this
        // click had opened it.
        views.window->ImmediateHide();
        views.popup->ImmediateHide();
        hunt->OnEasterEventClicked();
        Step(30);
        EXPECT_EQ(views.window->GetSceneObject().IsActiveSelf(), c.opens == Opens::Window);
        // Together with the line before, this requires that exactly one of the two is shown.
        EXPECT_EQ(views.popup->GetSceneObject().IsActiveSelf(), c.opens != Opens::Window);
        if (c.opens == Opens::Window) continue;
        const auto expected = c.opens == Opens::Unlock       ? Easter24InfoPopup::WindowState::Unlock
                              : c.opens == Opens::GetPremium ? Easter24InfoPopup::WindowState::GetPremium
                                                             : Easter24InfoPopup::WindowState::FinishedAll;
        EXPECT_EQ(views.popup->CurrentState(), expected);
    }
}

TEST_F(EggHuntTest, TheWindowIsFilledFromTheHuntAndItsClaimPaysTheStep) {
    At(kStart + 3600);
    Start();
    HuntViews views = AttachViews(*hunt);
    // Seven eggs are past the goal at 5 and short of 10: row 0 can be claimed and row 1, the one
    // in progress, gets the focus.
    CollectTo(7);
    // The first argument decides whether the window is shown.
    hunt->SetEasterEventPopup(false, false);
    EXPECT_FALSE(views.window->GetSceneObject().IsActiveSelf()) << "gathered, not shown";
    hunt->SetEasterEventPopup(true, false);
    Step(30);
    Easter24EventWindow& w = *views.window;
    ASSERT_TRUE(w.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(w.timerText->GetText(), "13d 23h");
    EXPECT_EQ(w.currentProgress->currentAmount->GetText(), "7");
    EXPECT_TRUE(w.currentProgress->comeBackTomorrowPopup->IsActiveSelf()) << "seven found of a first day's five";
    EXPECT_EQ(w.FocusRow(), 1);
    EXPECT_FLOAT_EQ(w.currentProgress->EggShare(), 7.f / 40.f) << "the last regular goal is the strip's end";
    EXPECT_TRUE(w.purchasePremiumButton->GetSceneObject().IsActiveSelf());
    Easter24EventEntry& first = *w.eventEntries[0];
    ASSERT_EQ(first.freeReward->State(), Easter24RewardView::RewardState::Claimable);
    EXPECT_EQ(first.premiumReward->State(), Easter24RewardView::RewardState::None) << "not bought";

    // No frame is stepped between the press and the checks, so the payment, the record and the
    // row's new look must all come within the press itself.
    first.freeReward->claimBtn->Press();
    EXPECT_EQ(paid, std::vector<int>{1});
    EXPECT_TRUE(Progress().IsClaimed(EventRewardType::Regular, 0));
    EXPECT_EQ(first.freeReward->State(), Easter24RewardView::RewardState::Claimed);
    EXPECT_TRUE(first.claimedBadge->IsActiveSelf()) << "the shown window took the new rows";

    // What the purchase's success does: the premium side opens on the same window.
    hunt->OnPremiumPurchase(true);
    EXPECT_FALSE(w.purchasePremiumButton->GetSceneObject().IsActiveSelf());
    // Seven eggs already cover the first premium goal, so the purchase alone turns the reward from
    // None to Claimable.
    EXPECT_EQ(first.premiumReward->State(), Easter24RewardView::RewardState::Claimable);
}

TEST_F(EggHuntTest, AnEndedHuntShowsItsEndedPopupOnceAndIsClearedOnceItsWindowCloses) {
    At(kStart + 3600);
    events->UpdateEvents();
    Start();
    HuntViews views = AttachViews(*hunt);
    CollectTo(5);
    At(kStart + 20 * kDay);
    events->UpdateEvents();
    // Still false, but with a step left to claim and a popup attached the call also opens the
    // ended popup.
    EXPECT_FALSE(hunt->TryInitializeEasterEvent());
    Step(30);
    ASSERT_TRUE(views.popup->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(views.popup->CurrentState(), Easter24InfoPopup::WindowState::EventEnded);
    views.popup->ImmediateHide();
    EXPECT_FALSE(hunt->TryInitializeEasterEvent());
    Step(30);
    EXPECT_FALSE(views.popup->GetSceneObject().IsActiveSelf()) << "shown once";

    // Showing it once limits the automatic opening; a direct request still works.
    hunt->OpenEasterInfoPopup(Easter24InfoPopup::WindowState::EventEnded);
    Step(30);
    views.popup->mainActionButton->Press();
    Step(30);
    ASSERT_TRUE(views.window->GetSceneObject().IsActiveSelf()) << "its action opens the window";
    EXPECT_EQ(views.window->timerText->GetText(), "Ended");
    // This was the last open step, yet the record has to stay, because the open window is still
    // showing it.
    views.window->eventEntries[0]->freeReward->claimBtn->Press();
    EXPECT_NE(Record().TryGetEventData(config::EventType::TownCollectEvent), nullptr) << "kept while the window shows";
    views.window->closePopupButton->Press();
    ASSERT_TRUE(StepUntil([&] { return !views.window->GetSceneObject().IsActiveSelf(); }, 60));
    // Closing the window does the clearing here, without a further call to
    // `TryInitializeEasterEvent`.
    EXPECT_EQ(Record().TryGetEventData(config::EventType::TownCollectEvent), nullptr);
    EXPECT_FALSE(events->HaveFinishedEvents());
}

// ---- eggs ----------------------------------------------------------------------------------------------------

TEST_F(EggHuntTest, AnEggTakesOneOfSevenColoursAndShowsTwoFramesLater) {
    At(kStart + 3600);
    Start();
    // Slot 0 holds the hunt's first egg, so a free one is used.
    EventItem& egg = *hunt->eventItems[1];
    // Colours are numbered from 1 to 7; index 0 stays unused, so a number can serve as the index
    // directly.
    std::vector<int> seen(8, 0);
    for (int i = 0; i < 40; ++i) {
        bool done = false;
        // The lambda captures nothing and gets what it needs as parameters, which are copied into
        // the coroutine's frame. Captures would live in the temporary lambda, which is gone before
        // the task resumes. `done` belongs to the loop body, so the pass waits for it before it
        // ends.
        [](engine::TaskOwner, EventItem* e, bool* flag) -> engine::Task<> {
            co_await e->SetRandomMat();
            *flag = true;
        }(egg, &egg, &done).Forget();
        // Read without a step in between, so the colour must be chosen before the task first
        // waits.
        const std::string& address = egg.MaterialAddress();
        ASSERT_EQ(address.rfind("easter_egg_mat_", 0), 0u) << address;
        // The prefix is 15 characters long, so "easter_egg_mat_7" leaves "7".
        const int n = std::stoi(address.substr(15));
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 7);
        ++seen[static_cast<size_t>(n)];
        Step();
        // One frame on, the egg must still be hidden; it shows when the task is done.
        EXPECT_FALSE(egg.eggObj->IsActiveSelf());
        ASSERT_TRUE(StepUntil([&] { return done; }, 5));
        EXPECT_TRUE(egg.eggObj->IsActiveSelf());
    }
    // Guards the upper end of the draw: a range that stopped at 6 would pass all the checks above.
    // With a fixed seed the 40 draws give the same answer each time.
    EXPECT_GT(seen[7], 0) << "the top colour occurs";
}

TEST_F(EggHuntTest, ASecondRequestForAColourIsServedFromTheRunsCache) {
    int loads = 0;
    // Counts how often the asset is really built, which the returned pointer alone would not tell.
    engine::Assets::Current().Add<EggMaterial>("probe_mat", [&loads] {
        ++loads;
        return std::make_shared<EggMaterial>();
    });
    auto request = [this](std::shared_ptr<EggMaterial>* out) {
        [](engine::TaskOwner, std::shared_ptr<EggMaterial>* into) -> engine::Task<> {
            *into = co_await EventItemMaterialHolder::GetMaterial(engine::Engine::Current(), "probe_mat");
        }(GetEngine(), out).Forget();
    };
    std::shared_ptr<EggMaterial> first, second;
    request(&first);
    ASSERT_TRUE(StepUntil([&] { return first != nullptr; }, 10));
    // The catalogue forgets it too: only the holder can answer now.
    engine::Assets::Current().Unload("probe_mat");
    // No step follows before the check, so the answer has to come within the call. Equal pointers
    // mean the same object, not an equal one.
    request(&second);
    EXPECT_EQ(second, first) << "answered at once, without a load";
    EXPECT_EQ(loads, 1);
}

TEST_F(EggHuntTest, AClaimHidesTheEggAndShowsItsBurstForHalfASecond) {
    At(kStart + 3600);
    Start();
    EventItem& egg = *hunt->eventItems[0];
    bool done = false;
    [](engine::TaskOwner, EventItem* e, bool* flag) -> engine::Task<> {
        co_await e->AnimateClaim();
        *flag = true;
    }(egg, &egg, &done).Forget();
    // Both changes come before the first wait, so they hold without a step.
    EXPECT_FALSE(egg.eggObj->IsActiveSelf());
    EXPECT_TRUE(egg.claimParticles->IsActiveSelf());
    Step(29);
    EXPECT_FALSE(done) << "29 frames are less than half a second";
    // That makes 31 frames, which leaves one frame of slack around the half second.
    Step(2);
    EXPECT_TRUE(done);
    EXPECT_TRUE(egg.claimParticles->IsActiveSelf()) << "the burst stays until the next colour";
    egg.SetRandomMat().Forget();
    EXPECT_FALSE(egg.claimParticles->IsActiveSelf()) << "the next colour hides the burst";
}

TEST_F(EggHuntTest, AMaterialThatFailsLeavesTheEggHiddenAndGivesTheTownItsCountBack) {
    At(kStart + 3600);
    Start();
    // Set on the whole pool, so the spawn fails whichever free egg it takes.
    for (const auto& egg : hunt->eventItems) egg->matAddress = "no_such_egg_";
    const int before = hunt->CurrentCountInTown(0);
    // Calls the spawn directly for town 0, past the gate and the choice of a town.
    hunt->SpawnEventItem(0).Forget();
    EXPECT_TRUE(hunt->IsSpawning());
    EXPECT_FALSE(hunt->TrySpawnEventItems(true)) << "a second spawn while one waits for its egg";
    ASSERT_TRUE(StepUntil([&] { return !hunt->IsSpawning(); }, 30));
    // A count that was not given back would make the town look fuller with each failure, and at
    // three it would take no more eggs.
    EXPECT_EQ(hunt->CurrentCountInTown(0), before);
    EXPECT_EQ(std::count_if(TownManagerService::ItemPoolStates().begin(), TownManagerService::ItemPoolStates().end(),
                            [](const EventItem::PoolState& s) { return s.WaitingForSpawn; }),
              1)
        << "only the hunt's first egg waits";
}

TEST_F(EggHuntTest, SpawnPointsAreTakenAtRandomAmongTheFreeOnes) {
    auto& town = engine::SceneObject::CreateUI("Town");
    auto& spawner = town.AddComponent<EventItemSpawner>();
    spawner.SetRandom(&random);
    for (int i = 0; i < 3; ++i) spawner._spawnPoints.push_back(&engine::SceneObject::CreateUI("P" + std::to_string(i), &town).GetTransform());
    std::vector<EventItem*> eggs;
    for (int i = 0; i < 5; ++i) eggs.push_back(&engine::SceneObject::CreateUI("E" + std::to_string(i)).AddComponent<EventItem>());
    // Taken points are entered by hand as index to egg, leaving index 1 as the one free point.
    spawner.spawnedItems()[0] = eggs[0];
    spawner.spawnedItems()[2] = eggs[1];
    struct Case {
        const char* what;
        std::function<void()> before;
        int expected;
    };
    // Eggs 0 and 1 are already entered, so egg 2 is the first to place. The index moves on only
    // after a success: egg 2 goes to point 1, egg 3 finds no place, and the same egg 3 then takes
    // point 2 once it is cleared. With one point free at a time the random draw cannot change the
    // result.
    size_t next = 2;
    for (const Case& c : {Case{"0 and 2 taken", [] {}, 1}, Case{"all taken", [] {}, -1}, Case{"after ClearIndex(2)", [&] { spawner.ClearIndex(2); }, 2}}) {
        SCOPED_TRACE(c.what);
        c.before();
        EventItem& egg = *eggs[next];
        engine::Transform* was = egg.GetTransform().GetParent();
        const int at = spawner.SpawnObject(egg);
        EXPECT_EQ(at, c.expected);
        if (at >= 0) EXPECT_EQ(egg.GetTransform().GetParent(), spawner._spawnPoints[static_cast<size_t>(at)].Get());
        else EXPECT_EQ(egg.GetTransform().GetParent(), was) << "an egg with no place stays where it is";
        if (at >= 0) ++next;
    }
}

TEST_F(EggHuntTest, AColliderFindsItsEggThreeLevelsUpButNotEleven) {
    for (const auto& [depth, found] : std::vector<std::pair<int, bool>>{{3, true}, {11, false}}) {
        SCOPED_TRACE(depth);
        auto& root = engine::SceneObject::CreateUI("Egg");
        EventItem& egg = root.AddComponent<EventItem>();
        engine::SceneObject* at = &root;
        // Builds a chain with each object under the last, so the collider ends up `depth` levels
        // below the egg. The search upwards is bounded: it reaches 3 levels and gives up before
        // 11, returning null.
        for (int i = 0; i < depth; ++i) at = &engine::SceneObject::CreateUI("L" + std::to_string(i), at);
        auto& collider = at->AddComponent<engine::BoxCollider2D>();
        EXPECT_EQ(EventItem::GetFromCollider(collider), found ? &egg : nullptr);
    }
}

TEST_F(EggHuntTest, AReloadRemakesEggsForTheSlotsAndARestartStartsAnEmptyPool) {
    At(kStart + 3600);
    Start();
    auto& pool = TownManagerService::ItemPoolStates();
    ASSERT_EQ(pool.size(), 10u);
    // Slot 0 is made to look like an egg standing at a place in its town, and slot 3 like one
    // still waiting for town 0. The other eight stay free.
    pool[0].Active = true;
    pool[0].WaitingForSpawn = false;
    pool[0].TownPositionIndex = 2;
    pool[3].WaitingForSpawn = true;
    pool[3].TownIndex = 0;
    std::vector<int> raised;
    // Registered with the engine as owner and not with the manager, which is destroyed just below.
    TownManagerService::TrySpawnEventItem().Add(GetEngine(), [&](EventItem* e) { raised.push_back(e->PoolIndex); });

    // The home scene loaded again: a new manager over the run's slots.
    engine::DestroyImmediate(hunt->GetSceneObject());
    Begin();
    bool built = false;
    // Awaits the pool's start directly, so that `built` marks the moment the remaking is complete.
    [](engine::TaskOwner, EventManager* m, bool* flag) -> engine::Task<> {
        co_await m->StartEventItemPool();
        *flag = true;
    }(*hunt, hunt, &built).Forget();
    ASSERT_TRUE(StepUntil([&] { return built; }, 30));
    EXPECT_EQ(hunt->eventItems.size(), 10u);
    // The new manager makes eggs for the ten slots it finds and adds none.
    EXPECT_EQ(pool.size(), 10u);
    // Both occupied slots are offered to the towns again, in slot order.
    EXPECT_EQ(raised, (std::vector<int>{0, 3}));
    EXPECT_TRUE(hunt->eventItems[0]->eggObj->IsActiveSelf()) << "a remade egg shows in its town";
    EXPECT_TRUE(hunt->eventItems[3]->eggObj->IsActiveSelf());
    EXPECT_FALSE(hunt->eventItems[1]->eggObj->IsActiveSelf()) << "a free one stays hidden";
    // The egg that stood in a town goes back to waiting, since the remade one has no place until a
    // town takes it.
    EXPECT_TRUE(pool[0].WaitingForSpawn);
    EXPECT_FALSE(pool[0].Active);
    // The new manager starts with no counts and rebuilds them from the slots: 0 and 3 are both in
    // town 0.
    EXPECT_EQ(hunt->CurrentCountInTown(0), 2);

    // Taken before the restart, so the comparison shows that the hunt comes back from disk
    // unchanged while the slots do not.
    const Json saved = SavedProgress();
    Restart();
    EXPECT_TRUE(TownManagerService::ItemPoolStates().empty()) << "the pool is not saved";
    EXPECT_EQ(SavedProgress(), saved);
    EXPECT_EQ(saved["LastSpawnTime"], kStart + 3600);
    EXPECT_EQ(saved["LastLevel"], 10);
}

}  // namespace
