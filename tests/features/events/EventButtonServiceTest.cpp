/*
 * Follows the event buttons from a running event to the instances a spawner holds. Run sets which
 * events are running, a spawner registers with the installed service, and a pass of the service
 * loads the button prefabs and stores the instances in the spawner's map by key. The tests read
 * that map, the list `made` and a counter on OnButtonsUpdated. Since loads complete at a later
 * frame, nothing can be checked before the engine has been stepped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/TypeName.h"
#include "features/events/EventButtonService.h"
#include "features/events/EventButtonSpawner.h"
#include "features/events/EventExtensions.h"
#include "features/events/EventViewFixture.h"
#include "features/events/IEventButton.h"

using namespace kinloom;
using config::EventType;
using engine::SceneObject;

namespace {

constexpr const char* kTown = EventButtonService::CalendarTownButtonKey;
constexpr const char* kCalendar = EventButtonService::CalendarButtonKey;

// Keeps the id of each event it was dressed for, in order, so a button dressed twice in one pass
// shows as a repeated id.
class ProbeButton : public engine::Component, public IEventButton {
public:
    void SetButton(const config::LiveGameEvent& e) override { shownFor.push_back(e.GetId()); }
    std::vector<std::string> shownFor;
};

class EventButtonServiceTest : public eventtest::EventViewTest {
protected:
    void SetUp() override {
        EventViewTest::SetUp();
        service = std::make_shared<EventButtonService>(*data);
        EventButtonService::Install(service);
        // The counter hangs on this service object, so a test that calls SetUp again gets a new
        // service with its own subscription.
        service->OnButtonsUpdated.Add(GetEngine(), [this] { ++updates; });
    }
public:
    // Public because the case table of a later test calls it through an EventButtonServiceTest&. A
    // TEST_F body belongs to a derived class, and C++ gives that no access to protected members
    // through a reference to the base.
    void AddButton(const char* key) {
        AddAsset(key, [](SceneObject& root) { root.AddComponent<ProbeButton>(); });
    }
    void AddButtons() {
        AddButton(kTown);
        AddButton(kCalendar);
    }
protected:
    // A spawner of those types, registered as a scene builds it (its types set before it wakes).
    EventButtonSpawner& Spawner(std::vector<EventType> types) {
        engine::Prefab prefab{"spawner", [types](SceneObject& root) { root.AddComponent<EventButtonSpawner>().eventTypes = types; }, true};
        return *engine::Instantiate(prefab)->GetComponent<EventButtonSpawner>();
    }
    // Gives null when the spawner has no entry for the key, so a test can wait on the result
    // without touching the map.
    static SceneObject* Button(EventButtonSpawner& spawner, const std::string& key) {
        auto it = spawner.buttons.find(key);
        return it == spawner.buttons.end() ? nullptr : it->second.Get();
    }
    // A missing button or probe comes back as a marker entry and not as an empty list, so it can't
    // pass for a button that was made but never dressed.
    static std::vector<std::string> ShownFor(EventButtonSpawner& spawner, const std::string& key) {
        SceneObject* button = Button(spawner, key);
        auto* probe = button ? button->GetComponent<ProbeButton>() : nullptr;
        return probe ? probe->shownFor : std::vector<std::string>{"<no probe>"};
    }
    // Takes the total since the counter was last zero, not the number of new updates. After one
    // finished pass, Settled(2) waits for one more; the three further steps then give a surplus
    // update time to arrive, and a total of 3 fails the comparison.
    bool Settled(int expectedUpdates) {
        return StepUntil([&] { return updates >= expectedUpdates; }, 20) && (Step(3), updates == expectedUpdates);
    }

    std::shared_ptr<EventButtonService> service;
    int updates = 0;
};

TEST_F(EventButtonServiceTest, APassMakesTheEventsButtonsInOrderHidesThemWhenItEndsAndShowsTheSameOnesAgain) {
    AddButtons();
    Run({"cny"});
    EventButtonSpawner& spawner = Spawner({EventType::CalendarEvent});
    EXPECT_TRUE(made.empty()) << "loads complete at a later frame";
    ASSERT_TRUE(Settled(1));
    EXPECT_EQ(made, (std::vector<std::string>{kTown, kCalendar}));
    SceneObject* town = Button(spawner, kTown);
    SceneObject* calendar = Button(spawner, kCalendar);
    ASSERT_TRUE(town && calendar);
    EXPECT_TRUE(town->IsActiveSelf() && calendar->IsActiveSelf());
    EXPECT_EQ(town->GetParent(), &spawner.GetSceneObject()) << "under its spawn point";
    EXPECT_EQ(ShownFor(spawner, kTown), std::vector<std::string>{"cny"});
    EXPECT_EQ(ShownFor(spawner, kCalendar), std::vector<std::string>{"cny"});

    Run({});
    ASSERT_TRUE(Settled(2));
    EXPECT_EQ(Button(spawner, kTown), town) << "kept";
    EXPECT_FALSE(town->IsActiveSelf() || calendar->IsActiveSelf());

    Run({"dragon"});
    ASSERT_TRUE(Settled(3));
    EXPECT_EQ(made.size(), 2u) << "the next occurrence loads nothing";
    EXPECT_EQ(Button(spawner, kTown), town);
    EXPECT_EQ(Button(spawner, kCalendar), calendar);
    EXPECT_TRUE(town->IsActiveSelf() && calendar->IsActiveSelf());
    // Two entries for three passes: the one that hid the buttons dressed nothing, and the third
    // dressed the kept instance again.
    EXPECT_EQ(ShownFor(spawner, kCalendar), (std::vector<std::string>{"cny", "dragon"}));
}

TEST_F(EventButtonServiceTest, EachSpawnerHasItsOwnButtonsOfTheTypesItAcceptsAndNothingElse) {
    AddButtons();
    Run({"cny"});
    EventButtonSpawner& first = Spawner({EventType::CalendarEvent});
    EventButtonSpawner& second = Spawner({EventType::TownCollectEvent, EventType::CalendarEvent});
    EventButtonSpawner& other = Spawner({EventType::TownCollectEvent});
    // The calendar button is the second of the two keys to be made, so waiting for it in both
    // spawners covers their town buttons too. The extra steps let any unwanted button appear
    // before the count.
    ASSERT_TRUE(StepUntil([&] { return Button(first, kCalendar) && Button(second, kCalendar); }, 20));
    Step(3);
    // Two keys for each of the two spawners that accept the calendar type. The second spawner's
    // other type has no running event and adds nothing.
    EXPECT_EQ(made.size(), 4u);
    EXPECT_NE(Button(first, kTown), Button(second, kTown));
    EXPECT_TRUE(other.buttons.empty()) << "a spawner of no running type loads nothing";

    EXPECT_EQ(service->GetEventButtons<ProbeButton>(kTown),
              (std::vector<ProbeButton*>{Button(first, kTown)->GetComponent<ProbeButton>(), Button(second, kTown)->GetComponent<ProbeButton>()}))
        << "in registration order";
    EXPECT_TRUE(service->GetEventButtons<ProbeButton>(EventButtonService::TownCollectButtonKey).empty());
    EXPECT_TRUE(service->GetEventButtons<EventButtonSpawner>(kTown).empty()) << "a button without that component adds nothing";
}

// The indexes start as 0, 1 and 2. Once the first spawner is gone, the other two must become 0 and
// 1. If b kept its old 1, its own removal would take out the slot that now belongs to c.
TEST_F(EventButtonServiceTest, RemovingASpawnerRenumbersTheRestSoALaterRemovalTakesTheRightOne) {
    AddButtons();
    EventButtonSpawner& a = Spawner({EventType::CalendarEvent});
    EventButtonSpawner& b = Spawner({EventType::CalendarEvent});
    EventButtonSpawner& c = Spawner({EventType::CalendarEvent});
    EXPECT_EQ(c.Index(), 2);
    // A Ref can tell after both removals whether this spawner is still there, which a plain
    // reference could not.
    engine::Ref<EventButtonSpawner> left(c);
    engine::Destroy(a.GetSceneObject());
    Step();
    EXPECT_EQ(b.Index(), 0);
    EXPECT_EQ(c.Index(), 1);
    engine::Destroy(b.GetSceneObject());
    Step();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->Index(), 0);

    // Only the spawner still registered gets the next event's buttons.
    Run({"cny"});
    ASSERT_TRUE(StepUntil([&] { return Button(*left, kCalendar) != nullptr; }, 20));
    // One spawner times two keys. A removed spawner still on the list would raise the number.
    EXPECT_EQ(made.size(), 2u);
}

TEST_F(EventButtonServiceTest, APassStartedWhileAnotherWaitsOnALoadEndsItSilently) {
    AddButtons();
    Run({"cny"});
    EventButtonSpawner& spawner = Spawner({EventType::CalendarEvent});
    // No step lies between making the spawner and this call, so no load has completed and the
    // earlier pass is still waiting. It must neither count as an update nor dress a button, which
    // is why one update, two instances and one shown id are expected.
    Run({"cny"});
    ASSERT_TRUE(Settled(1)) << "the first pass ends without telling";
    EXPECT_EQ(made, (std::vector<std::string>{kTown, kCalendar})) << "the second pass made what was missing, once";
    EXPECT_EQ(ShownFor(spawner, kTown), std::vector<std::string>{"cny"});
}

TEST_F(EventButtonServiceTest, ASecondRunningEventOfOneTypeGetsNoButtonsAndIsLogged) {
    AddButtons();
    engine::LogCapture log;
    // Both events are of the calendar type, and its one pair of buttons goes to the first in the
    // list. The second must not dress them again, so each button has seen a single id.
    Run({"cny", "dragon"});
    EventButtonSpawner& spawner = Spawner({EventType::CalendarEvent});
    ASSERT_TRUE(Settled(1));
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(ShownFor(spawner, kTown), std::vector<std::string>{"cny"});
    EXPECT_EQ(ShownFor(spawner, kCalendar), std::vector<std::string>{"cny"});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "(dragon) gets no buttons"), 1);
}

TEST_F(EventButtonServiceTest, AKeyThatCannotBeMadeIsLoggedAndThePassGoesOnToTellTheButtonsThatCame) {
    struct Case {
        const char* name;
        std::function<void(EventButtonServiceTest&)> arrange;
        const char* logged;
        // Whether the spawner ends up with an instance under the town key. That holds only where
        // the prefab loads and merely lacks the interface.
        bool townStored;
    };
    const std::vector<Case> cases = {
        {"no asset", [](EventButtonServiceTest& t) { t.AddButton(kCalendar); },
         "No event button made for calendar_town_btn (not found)", false},
        {"failed load",
         [](EventButtonServiceTest& t) {
             t.AddButton(kCalendar);
             // Here the catalogue knows the key but its loader yields null, which is logged as
             // "failed", while a key that was never added is logged as "not found".
             engine::Assets::Current().Add<engine::Prefab>(kTown, [] { return std::shared_ptr<engine::Prefab>(); });
         },
         "No event button made for calendar_town_btn (failed)", false},
        {"no interface",
         [](EventButtonServiceTest& t) {
             t.AddAsset(kTown, [](SceneObject&) {});
             t.AddButton(kCalendar);
         },
         "Event Button calendar_town_btn doesn't have interface IEventButton", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh catalogue and service for each case.
        Restart();
        // GoogleTest calls SetUp once per test, so the later cases have to call it themselves
        // after the restart.
        SetUp();
        // The counter belongs to the fixture and outlives the restart. Left at the last case's
        // total, it would make Settled(1) wrong from the second case on.
        updates = 0;
        made.clear();
        c.arrange(*this);
        engine::LogCapture log;
        Run({"cny"});
        EventButtonSpawner& spawner = Spawner({EventType::CalendarEvent});
        ASSERT_TRUE(Settled(1));
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.logged), 1);
        EXPECT_EQ(Button(spawner, kTown) != nullptr, c.townStored);
        EXPECT_EQ(ShownFor(spawner, kCalendar), std::vector<std::string>{"cny"}) << "the next key still comes";
        // Entered by the last case alone, the one that stores an instance.
        if (SceneObject* kept = Button(spawner, kTown)) {
            Run({"cny"});
            ASSERT_TRUE(Settled(2));
            EXPECT_EQ(Button(spawner, kTown), kept) << "an instance without the interface is kept";
            EXPECT_FALSE(kept->IsActiveSelf()) << "and hidden by the next pass";
        }
    }
}

TEST_F(EventButtonServiceTest, ATypeWithoutButtonKeysIsLoggedByName) {
    engine::LogCapture log;
    Run({"none"});
    Spawner({EventType::None});
    // A type without keys has nothing to load, yet the pass still ends with its one update.
    ASSERT_TRUE(Settled(1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string("NoButton Addressable defined for event: ") + EventTypeName(EventType::None)), 1);
    EXPECT_TRUE(made.empty());
}

// Built on the plain engine fixture, so no event button service has been installed when the
// spawner wakes.
class EventButtonSpawnerBeforeStartUpTest : public testsupport::EngineFixture {};

TEST_F(EventButtonSpawnerBeforeStartUpTest, ASpawnerMadeBeforeTheServiceExistsGetsTheRegistrysNotRegisteredError) {
    engine::LogCapture log;
    SceneObject& object = *engine::Instantiate(engine::Prefab{"spawner", [](SceneObject& root) { root.AddComponent<EventButtonSpawner>(); }, true});
    EXPECT_TRUE(log.Contains("QEL EVENT SYSTEM: Service of type " + engine::TypeName<EventButtonService>() + " not registered."));
    // The spawner also has to go away while no service is registered, and the step lets that
    // happen inside the test.
    engine::Destroy(object);
    Step();
}

}  // namespace
