/*
 * Checks how EventWindowManager turns an event type and a window key into one cached window. A
 * request finds the running event of that type, lets the event's key choose the asset, builds the
 * instance under the manager and prepares it with SetWindow; OpenWindow then also shows it and
 * hands over the hide callback. ProbeWindow records what it is told, and the fixture's `made` list
 * records which assets were built, so the tests mostly compare those two. Requests are coroutines,
 * and Finish steps the engine until they end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "features/events/EventViewFixture.h"
#include "features/events/EventWindow.h"
#include "features/events/EventWindowManager.h"
#include "features/events/IEventWindow.h"

using namespace kinloom;
using config::EventType;
using engine::Ref;
using engine::SceneObject;

namespace {

// A component, so that a prefab can carry it, and an IEventWindow, which the manager requires of
// an instance. Being active is only a flag here and the scene object is never shown, which lets
// the tests tell the two apart.
class ProbeWindow : public engine::Component, public IEventWindow {
public:
    engine::Task<> SetWindow(std::shared_ptr<config::LiveGameEvent> gameEvent) override {
        prepared.push_back(gameEvent ? gameEvent->GetId() : "<none>");
        co_return;
    }
    void OpenWindow(std::function<void()> onHide) override {
        ++opened;
        active = true;
        hide = std::move(onHide);
    }
    bool IsActive() const override { return active; }
    void Close() {
        active = false;
        // The callback is taken out before it runs. A second Close therefore does not call it
        // again, and a callback that reopens the window can store a new one without losing it.
        if (auto h = std::exchange(hide, nullptr)) h();
    }

    std::vector<std::string> prepared;
    int opened = 0;
    bool active = false;
    std::function<void()> hide;
};

class EventWindowManagerTest : public eventtest::EventViewTest {
protected:
    void SetUp() override {
        EventViewTest::SetUp();
        // Made after the base SetUp, which prepares the events and the data service that the
        // requests go by.
        manager = Ref<EventWindowManager>(&GetWorld().CreateObject("EventWindows", nullptr, true).AddComponent<EventWindowManager>());
    }
    void AddWindow(const std::string& key) {
        AddAsset(key, [](SceneObject& root) { root.AddComponent<ProbeWindow>(); });
    }
    // Allows 20 steps and turns a cancelled or failed task into an empty Ref, so tests check the
    // result and need no catch. An empty Ref can also be the task's normal result, so it does not
    // tell the cases apart.
    template <class T>
    Ref<T> Finish(engine::Task<Ref<T>> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }, 20));
        return task.IsCompletedSuccessfully() ? task.Result() : Ref<T>();
    }
    Ref<ProbeWindow> Open(const std::string& key, std::function<void()> onHide = {}) {
        return Finish(manager->OpenWindow<ProbeWindow>(EventType::CalendarEvent, key, std::move(onHide)));
    }
    // Differs from Open in that the window is only made and prepared; its OpenWindow is not
    // called, and there is no hide callback.
    Ref<ProbeWindow> Get(const std::string& key, engine::CancelToken token = {}) {
        return Finish(manager->GetOrCreateWindow<ProbeWindow>(EventType::CalendarEvent, key, std::move(token)));
    }
    // Instances are parented to the manager, so this count reveals a duplicate or one left behind.
    int Children() const { return manager->GetSceneObject().GetTransform().ChildCount(); }

    Ref<EventWindowManager> manager;
};

TEST(EventWindowAddressKeyTest, OnlyTheLanternFestivalDressesItsOwnWindows) {
    struct Case {
        const char* eventKey;
        const char* windowKey;
        const char* address;
    };
    // Both keys must fit: "cny" with calendar_reward gives calendar_reward_cny, but with
    // calendar_welcome the key stays as it is. The comparison heeds case, so "CNY" gets the
    // default asset.
    for (const Case& c : std::vector<Case>{{"cny", "calendar_reward", "calendar_reward_cny"},
                                           {"cny", "town_menu", "town_menu_cny"},
                                           {"cny", "calendar_welcome", "calendar_welcome"},
                                           {"cny", "calendar_transition", "calendar_transition"},
                                           {"dragon", "calendar_event", "calendar_event"},
                                           {"CNY", "calendar_event", "calendar_event"}})
        EXPECT_EQ(EventWindowManager::GetWindowAddressKey(c.eventKey, c.windowKey), c.address) << c.eventKey << " " << c.windowKey;
}

TEST(EventWindowAddressKeyTest, AnEventKeyMayOnlyNameACatalogueEntry) {
    for (const char* good : {"cny", "Lunar-2025.v_1"}) EXPECT_TRUE(EventWindowManager::IsSafeAddressKey(good)) << good;
    // A single dot is allowed, as in "Lunar-2025.v_1", but two in a row are refused even without a
    // slash, as in "a..b". The others are empty or hold a separator, space, colon, percent sign or
    // bytes outside ASCII.
    for (const char* bad : {"", "..", "../cny", "a..b", "a/b", "a\\b", "cny ", "a:b", "x%2e", "\xc3\xa9t\xc3\xa9"})
        EXPECT_FALSE(EventWindowManager::IsSafeAddressKey(bad)) << bad;
}

TEST_F(EventWindowManagerTest, WithoutARunningEventOfTheTypeTheCallerIsToldAtOnce) {
    AddWindow("calendar_event");
    // The only running event is of another type, so the request has nothing to show although its
    // asset exists.
    Run({"town"});
    int hidden = 0;
    // onHide runs inside this call, before it returns, so whatever the callback touches must be
    // ready beforehand.
    engine::Task<Ref<ProbeWindow>> opening = manager->OpenWindow<ProbeWindow>(EventType::CalendarEvent, "calendar_event", [&] { ++hidden; });
    EXPECT_EQ(hidden, 1) << "before any frame";
    EXPECT_FALSE(Finish(std::move(opening)));
    EXPECT_FALSE(Get("calendar_event"));
    EXPECT_EQ(hidden, 1) << "a plain request has no callback";
    EXPECT_TRUE(made.empty());
}

TEST_F(EventWindowManagerTest, AWindowIsMadeOncePreparedOnEveryOpenAndBroughtToTheFront) {
    AddWindow("calendar_event");
    AddWindow("calendar_welcome");
    Run({"dragon"});
    EXPECT_FALSE(manager->AnyWindowActive()) << "before any window exists";

    Ref<ProbeWindow> calendar = Open("calendar_event");
    ASSERT_TRUE(calendar);
    EXPECT_FALSE(calendar->GetSceneObject().IsActiveSelf()) << "made hidden: the window shows itself";
    EXPECT_TRUE(manager->AnyWindowActive());
    Ref<ProbeWindow> welcome = Open("calendar_welcome");
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->GetSceneObject().GetTransform().GetSiblingIndex(), 1);

    // Opening the cached window moves it behind its sibling in the list, from index 0 to 1, and
    // the last sibling is the one in front.
    EXPECT_EQ(Open("calendar_event"), calendar);
    EXPECT_EQ(calendar->GetSceneObject().GetTransform().GetSiblingIndex(), 1) << "in front again";
    EXPECT_EQ(made, (std::vector<std::string>{"calendar_event", "calendar_welcome"}));
    EXPECT_EQ(calendar->prepared, (std::vector<std::string>{"dragon", "dragon"}));
    EXPECT_EQ(calendar->opened, 2);

    calendar->Close();
    // The answer follows the windows' own IsActive: the welcome window is still open here, though
    // neither scene object was ever shown.
    EXPECT_TRUE(manager->AnyWindowActive());
    welcome->Close();
    EXPECT_FALSE(manager->AnyWindowActive());

    // Asked for as something it is not, the window still opens.
    engine::Task<Ref<EventWindow>> other = manager->OpenWindow(EventType::CalendarEvent, "calendar_event", nullptr);
    // The class asked for decides only what is returned. ProbeWindow is no EventWindow, so the Ref
    // is empty while opened still goes from 2 to 3; an empty result alone does not prove that
    // nothing opened.
    EXPECT_FALSE(Finish(std::move(other)));
    EXPECT_EQ(calendar->opened, 3);
}

TEST_F(EventWindowManagerTest, ACachedWindowIsPreparedForTheOccurrenceRunningNowAndACancelledRequestKeepsWhatItMade) {
    AddWindow("calendar_welcome");
    // calendar_welcome has no asset of its own for "cny", so both occurrences in this test ask for
    // the same one and the cache can serve the second.
    Run({"cny"});
    engine::CancelSource cancel;
    engine::Task<Ref<ProbeWindow>> request = manager->GetOrCreateWindow<ProbeWindow>(EventType::CalendarEvent, "calendar_welcome", cancel.Token());
    // Cancelled after the request has begun. Only the caller is let go, while the creation runs to
    // its end and the window is prepared for "cny".
    cancel.Cancel();
    EXPECT_FALSE(Finish(std::move(request))) << "the cancelled caller gets nothing";
    EXPECT_EQ(made.size(), 1u);

    Run({"dragon"});
    Ref<ProbeWindow> welcome = Get("calendar_welcome");
    ASSERT_TRUE(welcome);
    EXPECT_EQ(made.size(), 1u) << "the cancelled request's window was cached";
    EXPECT_EQ(welcome->prepared, (std::vector<std::string>{"cny", "dragon"}));
    EXPECT_EQ(welcome->opened, 0);
}

TEST_F(EventWindowManagerTest, ConcurrentRequestsForOneKeyShareOneCreation) {
    AddWindow("calendar_event");
    Run({"dragon"});
    // Both requests start before a frame is stepped, so the second arrives while the first is
    // unfinished. Without sharing there would be two entries in made and two children.
    engine::Task<Ref<ProbeWindow>> first = manager->OpenWindow<ProbeWindow>(EventType::CalendarEvent, "calendar_event", nullptr);
    engine::Task<Ref<ProbeWindow>> second = manager->GetOrCreateWindow<ProbeWindow>(EventType::CalendarEvent, "calendar_event", {});
    Ref<ProbeWindow> a = Finish(std::move(first));
    Ref<ProbeWindow> b = Finish(std::move(second));
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(Children(), 1);
}

TEST_F(EventWindowManagerTest, TheEventsKeyChoosesTheAssetOnlyWhenItIsASafeCatalogueKey) {
    AddWindow("calendar_event");
    AddWindow("calendar_event_cny");
    Run({"cny"});
    ASSERT_TRUE(Open("calendar_event"));
    EXPECT_EQ(made, std::vector<std::string>{"calendar_event_cny"});

    engine::LogCapture log;
    Run({"bad"});
    // The window key is the same as before, yet a new instance is due, since the unusable event
    // key leads to the default asset and not to the cached "cny" window. The second Open then
    // reuses the new one and logs nothing more.
    ASSERT_TRUE(Open("calendar_event"));
    ASSERT_TRUE(Open("calendar_event"));
    EXPECT_EQ(made, (std::vector<std::string>{"calendar_event_cny", "calendar_event"})) << "the default asset";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "'../cny' is not a usable asset key"), 1) << "logged once";
}

TEST_F(EventWindowManagerTest, AWindowThatCannotBeMadeEndsTheRequestThroughOnHideAndLeavesNothing) {
    struct Case {
        const char* name;
        std::function<void(EventWindowManagerTest&)> arrange;
        const char* logged;
    };
    // The cases fail at successive stages: nothing registered under the key, a loader that yields
    // null, and an instance that is built but has no IEventWindow and so must be removed again.
    const std::vector<Case> cases = {
        {"no asset", [](EventWindowManagerTest&) {}, "calendar_event not made: its asset is not found"},
        {"failed load", [](EventWindowManagerTest&) { engine::Assets::Current().Add<engine::Prefab>("calendar_event", [] { return std::shared_ptr<engine::Prefab>(); }); },
         "calendar_event not made: its asset is failed"},
        {"no interface", [](EventWindowManagerTest& t) { t.AddAsset("calendar_event", [](SceneObject&) {}); },
         "calendar_event has no IEventWindow: the instance is destroyed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a registry without the previous case's asset and a manager of its own,
        // so SetUp is run again by hand. The made list belongs to the test object and is cleared
        // separately.
        Restart();
        SetUp();
        made.clear();
        c.arrange(*this);
        Run({"dragon"});
        engine::LogCapture log;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            int hidden = 0;
            EXPECT_FALSE(Open("calendar_event", [&] { ++hidden; }));
            EXPECT_EQ(hidden, 1);
            EXPECT_FALSE(Get("calendar_event"));
            // A step lets a destroyed instance leave the scene before the children are counted.
            Step();
            EXPECT_EQ(Children(), 0) << "no instance is left behind";
        }
        // Two attempts with one Open and one Get each make 4 lines, so a failure is not
        // remembered.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.logged), 4) << "each request tries again";
        EXPECT_FALSE(manager->AnyWindowActive());
    }
}

// Asks for a window in a coroutine of its own, so ending this object ends the request midway.
class WindowCaller : public engine::Component {
public:
    engine::Task<> Ask(Ref<EventWindowManager> manager) {
        Ref<ProbeWindow> window = co_await manager->GetOrCreateWindow<ProbeWindow>(EventType::CalendarEvent, "calendar_event", {});
        got = window;
        done = true;
    }
    Ref<ProbeWindow> got;
    bool done = false;
};

TEST_F(EventWindowManagerTest, ACreationWhoseCallerOrManagerEndsLeavesNoOtherCallerWaiting) {
    AddWindow("calendar_event");
    Run({"dragon"});
    auto& callerObject = GetWorld().CreateObject("Caller", nullptr, true);
    Ref<WindowCaller> caller(&callerObject.AddComponent<WindowCaller>());
    // This request comes first and starts the creation, and the one below joins it. Destroying the
    // caller's object then ends the coroutine that began the work, which must not take the shared
    // creation with it.
    caller->Ask(manager).Forget();
    engine::Task<Ref<ProbeWindow>> waiting = manager->GetOrCreateWindow<ProbeWindow>(EventType::CalendarEvent, "calendar_event", {});
    engine::DestroyImmediate(callerObject);
    Ref<ProbeWindow> shared = Finish(std::move(waiting));
    EXPECT_TRUE(shared) << "the waiting caller goes on with the window";
    EXPECT_EQ(Get("calendar_event"), shared) << "and the key is not left busy";

    // The manager ends while a creation and a caller wait: the caller ends too instead of waiting for good.
    AddWindow("calendar_welcome");
    engine::Task<Ref<ProbeWindow>> orphan = manager->GetOrCreateWindow<ProbeWindow>(EventType::CalendarEvent, "calendar_welcome", {});
    engine::DestroyImmediate(manager->GetSceneObject());
    // Only the end of the task is checked, not its outcome. The manager is destroyed by now, so
    // nothing after this may use it.
    EXPECT_TRUE(StepUntil([&] { return orphan.IsDone(); }, 20));
}

}  // namespace
