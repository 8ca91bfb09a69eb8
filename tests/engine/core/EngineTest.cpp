/*
 * Checks the engine's life cycle: fixed headless frames, modules, hooks, initializers, quitting
 * and the order of the end. A module is made by the first Module call for its type, while
 * FindModule and the CurrentModule functions just look. Destructors and OnDestroy report through
 * file-level pointers, which a test aims at its own locals before building the engine and clears
 * once the engine has ended. The last test puts several kinds of listener through one removal rule
 * with a table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/DisposeBag.h"
#include "engine/MessageBus.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/task/CancelToken.h"
#include "support/EngineFixture.h"
#include "Probe.h"

using namespace engine;

namespace {
// A static of the kind the game has (an Instance, a cache), reset by its engine's end.
int gLevelCache = 0;
// The hook is added when a write finds the cache at 0, so further writes after a non-zero one add
// no second hook. As the hook puts 0 back, the first write under the next engine registers it
// again.
void SetLevelCache(int v) {
    if (gLevelCache == 0) Engine::AddResetHook([] { gLevelCache = 0; });
    gLevelCache = v;
}
}  // namespace

class EngineTest : public testsupport::EngineFixture {};

TEST_F(EngineTest, ThirtyHeadlessFramesAreExactlyHalfASecond) {
    Step();
    EXPECT_EQ(GetTime().DeltaNs(), Time::kHeadlessStepNs);
    Step(29);
    // A sixtieth of a second is not a whole number of nanoseconds: 30 * 16,666,667 would give
    // 500,000,010. The exact total holds only if the clock makes up for the rounding between
    // frames.
    EXPECT_EQ(GetTime().TimeNs(), 500'000'000);
    EXPECT_EQ(GetTime().UnscaledTimeNs(), 500'000'000);
    EXPECT_EQ(GetTime().FrameCount(), 30);
    EXPECT_DOUBLE_EQ(GetTime().TimeSeconds(), 0.5);
    Step(30);
    EXPECT_EQ(GetTime().TimeNs(), 1'000'000'000);

    // Scale 0 freezes game time and its delta, while unscaled time goes on: 6 frames add 0.1 s to
    // 1 s.
    GetTime().SetTimeScale(0);
    Step(6);
    EXPECT_EQ(GetTime().TimeNs(), 1'000'000'000);
    EXPECT_EQ(GetTime().DeltaNs(), 0);
    EXPECT_EQ(GetTime().UnscaledTimeNs(), 1'100'000'000);
}

TEST_F(EngineTest, ATornDownEngineResetsARegisteredStatic) {
    SetLevelCache(7);
    EXPECT_EQ(gLevelCache, 7);
    // Ends the running engine, which fires the reset hook, and starts another.
    Restart();
    EXPECT_EQ(gLevelCache, 0);
    SetLevelCache(3);  // left set: the next test must not see it
}

// Relies on running after the test above, which leaves 3 behind; run by itself it has nothing to
// detect.
TEST_F(EngineTest, TheNextTestStartsClean) { EXPECT_EQ(gLevelCache, 0); }

namespace {
// Written through without a null check by the types below, so it must point to a living vector
// until the last of them is destroyed.
std::vector<std::string>* gTeardown = nullptr;
struct ModuleA {
    explicit ModuleA(Engine&) {}
    ~ModuleA() { gTeardown->push_back("A"); }
    int value = 1;
};
// Asking for ModuleA in the constructor makes A the older of the two. Modules end in reverse
// order, so B goes first and its reference is still good in its destructor.
struct ModuleB {
    explicit ModuleB(Engine& e) : a(e.Module<ModuleA>()) {}
    ~ModuleB() { gTeardown->push_back("B uses A " + std::to_string(a.value)); }
    ModuleA& a;
};
class EndProbe : public Component {
protected:
    void OnDestroy() override {
        gTeardown->push_back(GetEngine().FindModule<ModuleB>() ? "object, modules alive" : "object");
    }
};
}  // namespace

TEST(EngineEnd, ObjectsThenResetHooksThenModulesInReverseCreationOrder) {
    std::vector<std::string> order;
    gTeardown = &order;
    {
        // The inner block ends the engine before the list is checked, while the list itself
        // outlives it.
        Engine engine;
        EXPECT_EQ(&Engine::Current(), &engine);
        EXPECT_EQ(engine.FindModule<ModuleB>(), nullptr);
        ModuleB& b = engine.Module<ModuleB>();
        EXPECT_EQ(&engine.Module<ModuleB>(), &b);
        SceneObject::Create("o").AddComponent<EndProbe>();
        engine.OnReset([&] { order.push_back("reset"); });
    }
    // The object goes first and still finds ModuleB, then the reset hook runs, then B, which can
    // read A's value 1, and A last.
    EXPECT_EQ(order, (std::vector<std::string>{"object, modules alive", "reset", "B uses A 1", "A"}));
    EXPECT_EQ(Engine::TryCurrent(), nullptr);
    gTeardown = nullptr;
}

namespace {
struct NeverMade {};
struct Settled {};
// What a module's destructor saw of the other modules while the engine's modules end.
struct Seen {
    bool settledFound = false;
    // Starts as the opposite of what is expected, so a false at the end also proves that the
    // destructor ran.
    bool neverMadeFound = true;
    bool refused = false;
    bool setterIgnored = false;
};
Seen* gSeen = nullptr;
struct EndingModule {
    ~EndingModule() {
        gSeen->settledFound = Engine::CurrentModule<Settled>() != nullptr;  // made after this one: gone already
        gSeen->neverMadeFound = Engine::CurrentModule<NeverMade>() != nullptr;
        // The exception has to be caught here: one that leaves a destructor would end the program.
        try {
            Engine::Current().Module<NeverMade>();
        } catch (const std::logic_error&) {
            gSeen->refused = true;
        }
        // The write form gives null and logs a warning with this text, so a late setter can skip
        // its work without a try block.
        gSeen->setterIgnored = Engine::CurrentModuleToWrite<NeverMade>("Test", "a late write") == nullptr;
    }
};
// An aggregate whose first member can be built from Engine&: made as T{}, not T{engine}.
struct FirstMemberTakesEngine {
    std::optional<std::reference_wrapper<Engine>> engine;
};
}  // namespace

// Readers never make a module; once the modules end, making one is logged and refused rather than leaked.
TEST(EngineEnd, ModulesAreFoundNotMadeByReadersAndNeverMadeWhileEnding) {
    LogCapture log;
    Seen seen;
    gSeen = &seen;
    {
        Engine engine;
        EXPECT_EQ(Engine::CurrentModule<NeverMade>(), nullptr);
        EXPECT_EQ(engine.FindModule<NeverMade>(), nullptr) << "CurrentModule made nothing";
        // An empty optional shows that the module was made without the engine being passed into
        // its first member.
        EXPECT_FALSE(engine.Module<FirstMemberTakesEngine>().engine.has_value());
        // The order matters: Settled is made second and so ends first, which is why EndingModule's
        // destructor no longer finds it.
        engine.Module<EndingModule>();
        engine.Module<Settled>();
        EXPECT_NE(Engine::CurrentModuleToWrite<Settled>("Test", "a write"), nullptr);
    }
    gSeen = nullptr;
    EXPECT_FALSE(seen.settledFound);
    EXPECT_FALSE(seen.neverMadeFound);
    EXPECT_TRUE(seen.refused);
    EXPECT_TRUE(seen.setterIgnored);
    EXPECT_EQ(log.Count(LogLevel::Error, "while the engine's modules end; refused"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "a late write is ignored"), 1);
    // Called after the engine is gone, so it must work without one: null again, with a different
    // warning.
    EXPECT_EQ(Engine::CurrentModuleToWrite<Settled>("Test", "a write with no engine"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no engine runs: a write with no engine is ignored"), 1);
}

TEST_F(EngineTest, PhaseHooksEndWithTheirOwnerAndNewOnesWaitForTheNextRun) {
    int ticks = 0, late = 0;
    {
        Lifetime owner;
        // The hook ends with owner at the close of this block. The one it adds on its first tick
        // belongs to the engine and lives on.
        GetEngine().AddPhaseHook(FramePhase::Tweens, owner, [&] {
            ++ticks;
            if (ticks == 1) GetEngine().AddPhaseHook(FramePhase::Tweens, GetEngine(), [&] { ++late; });
        });
        Step(2);
        EXPECT_EQ(ticks, 2);
        // Added during the first frame's Tweens phase, the new hook does not join that run; it
        // first ticks in the second frame, hence 1 after two steps.
        EXPECT_EQ(late, 1);
    }
    Step();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(late, 2);
}

TEST_F(EngineTest, InitializersRunOnceInOrderAndAThrowingOneIsIsolated) {
    std::vector<int> order;
    LogCapture log;
    Log::SetConsoleEnabled(false);
    GetEngine().AddInitializer("live-ops registry", [&] { order.push_back(1); });
    GetEngine().AddInitializer("broken", [] { throw std::runtime_error("boom"); });
    GetEngine().AddInitializer("event system", [&] { order.push_back(2); });
    GetEngine().RunInitializers();
    // The second call runs none of them again: the order stays {1, 2} and the failure is logged
    // once.
    GetEngine().RunInitializers();
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(log.Count("initializer broken: boom"), 1);
}

TEST_F(EngineTest, QuitStopsTheLoopBeforeTheNextFrameAndRunsQuitListeners) {
    Lifetime owner;
    int quits = 0;
    Application& app = GetEngine().GetApplication();
    app.AddQuitListener(owner, [&] { ++quits; });
    // Quit is called in the Update of frame 3. That frame still counts, and the loop ends before a
    // fourth, far below the limit of 100.
    GetEngine().AddPhaseHook(FramePhase::Update, GetEngine(), [&] {
        if (GetTime().FrameCount() == 3) app.Quit();
    });
    EXPECT_EQ(app.Run(100), 0);
    EXPECT_EQ(GetTime().FrameCount(), 3);
    EXPECT_EQ(quits, 1);

    std::vector<bool> focus;
    app.AddFocusListener(owner, [&](bool f) { focus.push_back(f); });
    app.NotifyFocus(false);
    // A repeated state is not passed on, so three notifications make two calls.
    app.NotifyFocus(false);
    app.NotifyFocus(true);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
}

// Every listener list of the engine is one kind: a listener dropped while its owner lives is never called.
TEST_F(EngineTest, AListenerRemovedBeforeItsOwnerEndsIsNeverCalledAgain) {
    struct Ping {};
    Application& app = GetEngine().GetApplication();
    GetEngine().GetAssets().AddValue("note", std::make_shared<std::string>("text"));
    auto handle = GetEngine().GetAssets().LoadAsync<std::string>("note");  // completes at the first row's frame
    CancelSource source;
    Animator& animator = Create("animated").AddComponent<Animator>();
    // The clip lasts 0.05 s, three frames, so the five frames stepped in its row are enough to
    // reach the end.
    animator.AddClip(AnimationClip("short").Position("", {{0, Vec3{}}, {0.05f, Vec3{1, 0, 0}}}));

    using Listen = std::function<Subscription(Lifetime& owner, int& calls)>;
    // One row for each kind of listener: listen signs a counter up and returns the subscription,
    // fire makes the event happen once. Focus and pause rows flip the current state, because
    // repeating it would call no one.
    struct Case {
        const char* name;
        Listen listen;
        std::function<void()> fire;
    };
    // The asset row has to stay first. Later rows step frames too, and the load would then be
    // complete before its listeners signed up.
    const Case cases[] = {
        {"asset load", [&](Lifetime& o, int& n) { return handle.OnCompleted(o, [&n] { ++n; }).Scoped(); },
         [&] { Step(); }},
        {"focus", [&](Lifetime& o, int& n) { return app.AddFocusListener(o, [&n](bool) { ++n; }).Scoped(); },
         [&] { app.NotifyFocus(!app.IsFocused()); }},
        {"pause", [&](Lifetime& o, int& n) { return app.AddPauseListener(o, [&n](bool) { ++n; }).Scoped(); },
         [&] { app.NotifyPause(!app.IsPaused()); }},
        {"phase hook",
         [&](Lifetime& o, int& n) { return GetEngine().AddPhaseHook(FramePhase::Update, o, [&n] { ++n; }).Scoped(); },
         [&] { Step(); }},
        {"cancel", [&](Lifetime& o, int& n) { return source.Token().Register(o, [&n] { ++n; }).Scoped(); },
         [&] { source.Cancel(); }},
        {"animator end",
         [&](Lifetime& o, int& n) { return animator.AddEndListener(o, [&n](const std::string&) { ++n; }).Scoped(); },
         [&] {
             animator.Play("short");
             Step(5);
         }},
        {"bus", [&](Lifetime& o, int& n) { return MessageBus::Current().Subscribe<Ping>(o, [&n](const Ping&) { ++n; }); },
         [&] { MessageBus::Current().Publish(Ping{}); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Lifetime owner;
        int kept = 0, dropped = 0;
        DisposeBag bag;
        // The kept subscription lives in the bag until after the event; the other is disposed at
        // once, while its owner is still alive.
        bag += test.listen(owner, kept);
        test.listen(owner, dropped).Dispose();
        test.fire();
        // Both counters wait for the same event, so the 1 proves that it fired and gives the 0
        // below its meaning.
        EXPECT_EQ(kept, 1);
        EXPECT_EQ(dropped, 0);
        // Subscriptions go before their owner here, so ending the owner afterwards must cope with
        // listeners that are already gone.
        bag.Dispose();
        owner.End();  // nothing of the dropped listeners is left on the owner
    }
}
