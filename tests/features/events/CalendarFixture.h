/*
 * Sets up a calendar event for the tests: tables of models in Json, and a fixture that runs
 * GameCalendarManager on them. Ads, purchases, payments and windows are replaced by fakes that
 * write to a journal or keep their arguments and callbacks, and analytics events go to a recording
 * client. SetUp loads the models and calls Begin, which makes the event service, then the manager,
 * then the fakes, and initializes the manager last. Calling Begin again acts as a new run of the
 * game.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/AnalyticManager.h"
#include "analytics/BaseAnalyticClient.h"
#include "engine/DataFolder.h"
#include "engine/Random.h"
#include "features/events/EventDataService.h"
#include "features/events/EventFixture.h"
#include "features/events/EventPersonalData.h"
#include "features/events/GameCalendarManager.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameItem.h"
#include "support/FileText.h"

namespace eventtest {

using namespace kinloom;
using engine::Json;

// Keeps a copy of each event sent to it, in order, so that tests can read them afterwards.
class Recorder : public BaseAnalyticClient {
public:
    AnalyticType Type() const override { return AnalyticType::Game; }
    std::vector<AnalyticEvent> events;
    // The pointers lead into the events vector. Another Send may move its elements, so use the
    // result before more events are sent.
    std::vector<const AnalyticEvent*> Named(const std::string& name) const {
        std::vector<const AnalyticEvent*> out;
        for (const auto& e : events)
            if (e.name == name) out.push_back(&e);
        return out;
    }

protected:
    void Send(const AnalyticEvent& event) override { events.push_back(event); }
};

// Normal days: coins and a hint, no event currency. Special days: coins, event currency and hammers.
inline Json CalendarModels(int flag = 0, Json range = {{"id", "interval"}, {"Min", 4}, {"Max", 4}, {"Multiple", 1}}) {
    // The tables refer to each other by id, as in special, a_events, events: a generator names its
    // amounts and an amount names its range. A range passed in must keep the id "interval", which
    // CalendarConfig refers to. The default has 4 as both minimum and maximum, so the interval is
    // not left to chance.
    return Json{
        {"EventData", Json::array({CalendarData("cny", "cny")})},
        {"LiveGameEvent", Json::array({LiveEvent("cny_event", "cny")})},
        {"CalendarConfig", Json::array({{{"id", "cal_cfg"}, {"Name", "c"}, {"SlotIntervalRange", "interval"}, {"PremiumPurchase", "prod.cal"},
                                          {"EventFlag", flag}}})},
        {"CalendarRewards", Json::array({{{"id", "cal_rew"}, {"Name", "c"}, {"Milestones", {"m1", "m2", "m3"}},
                                           {"NormalRandomRewards", "normal"}, {"SpecialRandomRewards", "special"}}})},
        {"RandomRange", Json::array({range, {{"id", "coins"}, {"Min", 10}, {"Max", 500}, {"Multiple", 1}},
                                     {{"id", "one"}, {"Min", 1}, {"Max", 1}, {"Multiple", 1}},
                                     {{"id", "events"}, {"Min", 5}, {"Max", 10}, {"Multiple", 1}}})},
        {"RandomCurrencyAmount", Json::array({{{"id", "a_coins"}, {"Range", "coins"}, {"Type", 1}},
                                              {{"id", "a_hint"}, {"Range", "one"}, {"Type", 3}},
                                              {{"id", "a_hammer"}, {"Range", "one"}, {"Type", 2}},
                                              {{"id", "a_events"}, {"Range", "events"}, {"Type", 7}}})},
        {"RandomCurrencyGenerator", Json::array({{{"id", "normal"}, {"FixedRewards", {"a_coins", "a_hint"}}, {"AdditionalRandomRewards", Json::array()}},
                                                 {{"id", "special"}, {"FixedRewards", {"a_coins", "a_events", "a_hammer"}},
                                                  {"AdditionalRandomRewards", Json::array()}}})},
        {"SimpleGameItem", Json::array({{{"id", "g1"}, {"Type", 1}, {"Count", 100}}, {{"id", "g2"}, {"Type", 2}, {"Count", 5}},
                                        {{"id", "g3"}, {"Type", 6}, {"Count", 1}, {"StringTarget", "frame_cny"}}})},
        {"RewardMilestone", Json::array({{{"id", "m1"}, {"Rewards", {"g1"}}, {"Milestone", 2}},
                                         {{"id", "m2"}, {"Rewards", {"g2"}}, {"Milestone", 4}},
                                         {{"id", "m3"}, {"Rewards", {"g3"}}, {"Milestone", 6}}})}};
}

// A running calendar occurrence ("cny_event", from kStart) with its manager over recording fakes.
class CalendarManagerTest : public EventEngineTest {
protected:
    // The models must be loaded before Begin, because Run resolves "cny_event" from them. The
    // recorder is added here and not in Begin, so a second Begin does not record each event twice.
    // Clearing the journal drops whatever starting up has written.
    void SetUp() override {
        LoadModels(CalendarModels());
        analytics.AddClient(&recorder);
        Begin();
        journal.clear();
    }
    // A fresh event service and manager, as a new run makes them, with the fakes.
    void Begin(bool running = true) {
        // The service is installed and given its active events before the manager is made, so the
        // manager finds them when it initializes.
        auto service = std::make_shared<EventDataService>();
        EventDataService::Install(service);
        events = service.get();
        Run(running);
        // The old manager is destroyed by this assignment, once the new one exists. Pointers taken
        // from calendar.get() before a second Begin are stale afterwards and must be handed out
        // again.
        calendar = std::make_unique<GameCalendarManager>();
        calendar->SetRandom(&random);
        // The fakes go in before Initialize, so nothing it does can reach a real service. They
        // capture this and read the fixture's fields at the time of the call, so a test can change
        // adReady at any point.
        auto& s = calendar->GetServices();
        s.isRewardedReady = [this] { return adReady; };
        s.showRewarded = [this](const std::string& placement, std::function<void()> onReward, std::function<void()> onClosed) {
            journal.push_back("ad " + placement);
            // The callbacks are kept, not run. The test decides whether the ad pays out, closes,
            // or does both and in which order. A later ad replaces both.
            adReward = std::move(onReward);
            adClosed = std::move(onClosed);
        };
        s.showInfoPopup = [this] { journal.push_back("info"); };
        s.buy = [this](const std::string& product, const std::string& location, std::function<void()> onSuccess) {
            journal.push_back("buy " + product + " " + location);
            purchased = std::move(onSuccess);
        };
        s.pay = [this](const GameItem& item) {
            journal.push_back("pay");
            paid.push_back(item);
        };
        s.setEventCurrency = [this](int value) { journal.push_back("event currency " + std::to_string(value)); };
        s.resetEventCurrencyAdd = [this] { journal.push_back("reset add"); };
        s.recordClaimTimestamp = [this] { journal.push_back("timestamp"); };
        s.rescheduleNotifications = [this] { journal.push_back("reschedule"); };
        s.analytics = [this] { return &analytics; };
        s.hideCalendarWindow = [this] { journal.push_back("hide calendar"); };
        s.showClaimWindow = [this](const std::vector<int>& days, const std::vector<SimpleGameItem>& rewards, bool special) {
            journal.push_back("show claim");
            // Holds the latest call only, while the journal shows how often the window was asked
            // for.
            shown = {days, rewards, special};
        };
        s.setClaimButtonsInteractable = [this](bool on) { journal.push_back(on ? "buttons on" : "buttons off"); };
        s.animateClaim = [this](int multiplier) { journal.push_back("animate x" + std::to_string(multiplier)); };
        calendar->Initialize();
    }
    // With false the service gets an empty list, as when no event is active.
    void Run(bool running) {
        std::vector<std::shared_ptr<config::LiveGameEvent>> list;
        if (running) list.push_back(config::Resolve<config::LiveGameEvent>("cny_event"));
        events->SetActiveEvents(list);
    }
    // Noon UTC of the day.
    void OnDay(int day, int64_t secondsIntoDay = 12 * 3600) { At(kStart + (day - 1) * kDay + secondsIntoDay); }
    // Throws where there is no progress, so the test fails with a message instead of going through
    // a null pointer. It asks the current manager on each call, so prefer it to a reference kept
    // across Begin.
    CalendarEventProgressData& Progress() {
        CalendarEventProgressData* p = calendar->TryGetProgress();
        if (!p) throw std::runtime_error("no progress");
        return *p;
    }
    // Writes straight into the progress and does not go through a claim on the manager.
    void Claimed(std::initializer_list<int> days) {
        for (int d : days) Progress().SetCalendarDayAsClaimed(d);
    }
    static EventPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<EventPersonalData>(); }
    // The record as the file holds it now, read back in place of the one in memory.
    static void ReloadFromDisk() { Record().Deserialize(testsupport::ReadFile(engine::DataFolder::Path() / "EventPersonalData.dat")); }
    // Reads the progress from the file rather than from memory, so a change that was not saved
    // does not show. The Json is nested as strings, so each level is parsed again: the file's
    // "events", an element's "Data", and the "event_data" inside that.
    static Json SavedProgress() {
        const Json file = Json::parse(testsupport::ReadFile(engine::DataFolder::Path() / "EventPersonalData.dat"));
        for (const auto& element : Json::parse(file["events"].get<std::string>())) {
            // The first element of type 1 is taken. If there is none, the result is a null Json.
            if (element["Type"] != 1) continue;
            const Json state = Json::parse(element["Data"].get<std::string>());
            return Json::parse(state["event_data"].get<std::string>());
        }
        return nullptr;
    }
    // Compares the type alone; the amount does not matter.
    static bool Has(const std::vector<SimpleGameItem>& items, GameItemType type) {
        for (const auto& i : items)
            if (i.Type == type) return true;
        return false;
    }

    // The arguments of one request to show the claim window.
    struct Shown {
        std::vector<int> days;
        std::vector<SimpleGameItem> rewards;
        bool special = false;
    };
    // The fixed seed makes the random rewards the same from run to run. Begin does not reset it,
    // so a second manager goes on with the sequence.
    engine::Random random{7};
    EventDataService* events = nullptr;
    std::unique_ptr<GameCalendarManager> calendar;
    bool adReady = false;
    std::function<void()> adReward, adClosed, purchased;
    // One list for all the fakes, so that the order of calls to different services can be checked,
    // such as a payment before a notification change.
    std::vector<std::string> journal;
    std::vector<GameItem> paid;
    // Empty until the claim window is first asked for, which lets a test tell "not shown" from
    // "shown with no days".
    std::optional<Shown> shown;
    AnalyticManager analytics;
    Recorder recorder;
};


}  // namespace eventtest
