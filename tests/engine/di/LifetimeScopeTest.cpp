/*
 * Exercises a LifetimeScope from registration to tear-down, mostly by comparing the order of the
 * lines that recorded entry points write into one journal. The fixture registers numbered entry
 * types whose factories run after registration has returned; a test builds the scope, clears the
 * journal and tears the scope down, so that the two phases can be read apart. Other tests look at
 * lookup through parent scopes, at failed lookups, and at components that exist before the scope
 * does. The rules for the tags that say which lifecycle methods are called or skipped are checked
 * partly by static_assert, so breaking those stops the build instead of failing a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/LifetimeScope.h"
#include "engine/task/Awaitables.h"
#include "support/EngineFixture.h"

namespace kinloom_test {

using engine::CancelToken;
using engine::Task;
using engine::di::Call;
using engine::di::Calls;
using engine::di::LifetimeScope;
using engine::di::Skips;
using AllCalls = Calls<Call::Initialize, Call::Start, Call::StartAsync, Call::Dispose>;

using Journal = std::vector<std::string>;

// An entry point that writes every call the container makes into the journal.
class Recorder {
public:
    // The journal and the lifetime are kept as references, so both must outlive the recorder. The
    // journal is written to even by the destructor.
    Recorder(std::string name, Journal& journal, engine::Lifetime& lifetime, bool failInitialize = false)
        : name_(std::move(name)), journal_(journal), lifetime_(lifetime), fail_(failInitialize) {}
    ~Recorder() { journal_.push_back("~" + name_); }
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void Initialize() {
        journal_.push_back("Initialize " + name_);
        if (fail_) throw std::runtime_error("Initialize of " + name_ + " failed");
    }
    void Start() { journal_.push_back("Start " + name_); }
    Task<> StartAsync(CancelToken token) {
        // A local of the coroutine frame. Its destructor runs when the frame is destroyed, also
        // while the flow is still suspended, so the journal shows when a flow ended and not just
        // when it finished.
        struct Guard {
            Journal& j;
            std::string n;
            ~Guard() { j.push_back("flow ended " + n); }
        } guard{journal_, name_};
        journal_.push_back("StartAsync " + name_);
        // Splits the flow in two: the line before it is written as soon as the flow is launched,
        // the line after it only when a later frame resumes the flow.
        co_await engine::NextFrame();
        journal_.push_back("StartAsync resumed " + name_);
        // The condition is never true, so the flow is still suspended when the scope is torn down
        // and has to be ended from outside.
        co_await engine::WaitUntil([] { return false; });
    }
    void Dispose() {
        // Reading the token here shows whether cancellation had been requested before Dispose was
        // called.
        journal_.push_back(std::string("Dispose ") + name_ + (token_.IsCancellationRequested() ? " (canceled)" : ""));
    }
    // The factory hands over the scope's token after construction; until then token_ is a default
    // one.
    void Watch(CancelToken token) { token_ = token; }

private:
    std::string name_;
    Journal& journal_;
    engine::Lifetime& lifetime_;
    bool fail_;
    CancelToken token_;
};

// Distinct types, so each is its own registration.
template <int N>
class Entry : public Recorder {
public:
    using Recorder::Recorder;
};

class LifetimeScopeTest : public testsupport::EngineFixture {
protected:
    template <int N>
    void Register(LifetimeScope& scope, bool fail = false) {
        // The factory outlives this call, so fail is captured by value. A reference to the
        // parameter would dangle by the time the scope makes the entry.
        scope.RegisterEntryPoint<Entry<N>>([this, fail](LifetimeScope& s) {
            auto e = std::make_unique<Entry<N>>("E" + std::to_string(N), journal, s.GetLifetime(), fail);
            e->Watch(s.Token());
            return e;
        }, AllCalls{});
    }
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        // With a start position of 0, rfind can match only at the front of the line. "Dispose"
        // therefore picks "Dispose E1" but not "~E1".
        for (const auto& line : journal)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

    // Being a fixture member, it outlives the scopes local to a test body, whose tear-down still
    // writes to it.
    Journal journal;
};

TEST_F(LifetimeScopeTest, BuildsInOrderAndIsolatesAThrowingInitialize) {
    // The failure of E2 is expected, so it is kept off the console. The capture still counts it.
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture capture;
    auto scope = std::make_unique<LifetimeScope>("Lobby");
    Register<1>(*scope);
    // E2 throws in Initialize, yet it is expected to get Start, StartAsync and Dispose like the
    // others.
    Register<2>(*scope, true);
    Register<3>(*scope);
    // The fourth resolves the fifth in its factory, so the fifth is made first.
    scope->RegisterEntryPoint<Entry<4>>([this](LifetimeScope& s) {
        // Makes E5 before E4 is constructed, so the order of creation is 1, 2, 3, 5, 4 while the
        // order of registration stays 1 to 5.
        s.Resolve<Entry<5>>();
        auto e = std::make_unique<Entry<4>>("E4", journal, s.GetLifetime());
        e->Watch(s.Token());
        return e;
    }, AllCalls{});
    // Registering E5 after the factory that needs it works because no factory runs before Build.
    Register<5>(*scope);
    scope->Build();
    engine::Log::SetConsoleEnabled(true);

    const Journal calls = journal;
    // Calls are grouped by phase: five Initialize, then five Start, then five StartAsync. Within a
    // phase they follow registration, which is why E4 comes before E5 although E5 was made first.
    EXPECT_EQ(calls, (Journal{"Initialize E1", "Initialize E2", "Initialize E3", "Initialize E4", "Initialize E5",
                              "Start E1", "Start E2", "Start E3", "Start E4", "Start E5", "StartAsync E1",
                              "StartAsync E2", "StartAsync E3", "StartAsync E4", "StartAsync E5"}));
    EXPECT_EQ(capture.Count("Initialize of E2 failed"), 1);
    EXPECT_EQ(capture.Count("kinloom_test::Entry<2>"), 1);  // the log names the class

    Step();  // the flows were launched, not waited for: they go on in the task phase
    EXPECT_EQ(Only("StartAsync resumed").size(), 5u);

    // Cleared so that the positions checked below count from the first line of the tear-down.
    journal.clear();
    scope->TearDown();
    // Dispose runs in reverse order of registration, whereas the destructors below follow the
    // reverse order of creation. Only E4 and E5 tell the two apart.
    EXPECT_EQ(Only("Dispose"), (Journal{"Dispose E5 (canceled)", "Dispose E4 (canceled)", "Dispose E3 (canceled)",
                                        "Dispose E2 (canceled)", "Dispose E1 (canceled)"}));
    // After Dispose, the frames the scope owns end (nothing resumes), then its objects go, newest first.
    EXPECT_EQ(Only("~"), (Journal{"~E4", "~E5", "~E3", "~E2", "~E1"}));
    // Five entries leave three lines each: Dispose at 0 to 4, "flow ended" at 5 to 9 and the
    // destructors at 10 to 14. Checking 5 and 10 fixes where the groups meet.
    ASSERT_EQ(journal.size(), 15u);
    EXPECT_EQ(journal[5].rfind("flow ended", 0), 0u);
    EXPECT_EQ(journal[10], "~E4");
    // More frames must not wake a flow of the dead scope. The prefix below would also catch a
    // "StartAsync resumed" line.
    Step(2);
    EXPECT_EQ(Only("StartAsync").size(), 0u);
}

struct IClock {
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};
struct FixedClock : IClock {
    int Now() const override { return 42; }
};
struct Missing {};
// Has no lifecycle methods, so it can be registered without tags. It stores a reference, which
// lets the test reach the injected clock from outside.
struct Uses {
    explicit Uses(IClock& c) : clock(c) {}
    IClock& clock;
};

TEST_F(LifetimeScopeTest, ChildResolvesThroughItsParentsAndShadowsThem) {
    LifetimeScope global("Global");
    FixedClock clock;
    // As makes the instance available under its interface, which is the type Uses asks for.
    global.RegisterInstance(clock).As<IClock>();
    global.RegisterInstance(std::make_unique<std::string>("global"));
    global.Build();
    // Declared after its parent, so it is destroyed before it.
    LifetimeScope lobby("Lobby", &global);
    lobby.RegisterInstance(std::make_unique<std::string>("lobby"));
    // The factory is given the lobby, which has no IClock of its own, so the lookup goes on to
    // Global and finds the clock that returns 42.
    lobby.RegisterEntryPoint<Uses>([](LifetimeScope& s) { return std::make_unique<Uses>(s.Resolve<IClock>()); });
    lobby.Build();
    EXPECT_EQ(lobby.Resolve<Uses>().clock.Now(), 42);
    EXPECT_EQ(lobby.Resolve<std::string>(), "lobby");
    EXPECT_EQ(global.Resolve<std::string>(), "global");
    // Lookup goes from child to parent and not back, so Global does not see what the lobby
    // registered.
    EXPECT_EQ(global.TryResolve<Uses>(), nullptr);
}

TEST_F(LifetimeScopeTest, ResolveErrorsNameTheType) {
    LifetimeScope global("Global");
    LifetimeScope child("Gameplay", &global);
    // Caught by hand because the text of the error is checked, not just its type. FAIL covers the
    // case where nothing is thrown.
    try {
        child.Resolve<Missing>();
        FAIL() << "resolved a type nobody registered";
    } catch (const engine::di::ResolveError& e) {
        EXPECT_NE(std::string(e.what()).find("kinloom_test::Missing"), std::string::npos) << e.what();
        // The message lists the scopes searched, from the one asked outwards to its parent.
        EXPECT_NE(std::string(e.what()).find("Gameplay <- Global"), std::string::npos) << e.what();
    }
    struct SelfNeeding {};
    // The factory asks for the very type it is making. The scope must report this as a
    // ResolveError instead of recursing without end.
    child.RegisterEntryPoint<SelfNeeding>([](LifetimeScope& s) {
        s.Resolve<SelfNeeding>();
        return std::make_unique<SelfNeeding>();
    });
    EXPECT_THROW(child.Resolve<SelfNeeding>(), engine::di::ResolveError);
}

struct Hidden {
    int initialized = 0;
    int disposed = 0;
    void Initialize() { ++initialized; }
    void Dispose() { ++disposed; }
};

TEST_F(LifetimeScopeTest, NotInjectableAndSkippedCallsAreHonoured) {
    // The object cannot be had from the scope by type, so the factory leaks a plain pointer to it.
    // The scope owns the object, so the pointer is good only while the scope lives.
    Hidden* made = nullptr;
    LifetimeScope scope("Global");
    scope.RegisterEntryPoint<Hidden>([&made](LifetimeScope&) {
             auto h = std::make_unique<Hidden>();
             made = h.get();
             return h;
         }, Calls<Call::Dispose>{}, Skips<Call::Initialize>{})
        .NotInjectable();
    scope.Build();
    ASSERT_NE(made, nullptr);  // made all the same, as an entry point
    EXPECT_EQ(scope.TryResolve<Hidden>(), nullptr);
    EXPECT_EQ(made->initialized, 0);
    // The scope has not been torn down yet, so the declared Dispose is still to come.
    EXPECT_EQ(made->disposed, 0);
}

// The tags are told apart by type, in either order, and either may stand alone: a Skips in the place of a
// Calls never turns into a call.
TEST_F(LifetimeScopeTest, LifecycleTagsArePickedByTypeInEitherOrder) {
    // Counts through pointers because the object is gone with its scope before the counts are
    // read.
    struct Counted {
        int* initialized;
        int* disposed;
        void Initialize() { ++*initialized; }
        void Dispose() { ++*disposed; }
    };
    auto run = [](auto... tags) {
        int initialized = 0, disposed = 0;
        {
            // The inner block ends the scope, and so triggers Dispose, before the two counters are
            // returned.
            LifetimeScope scope("Global");
            scope.RegisterEntryPoint<Counted>(
                [&](LifetimeScope&) { return std::make_unique<Counted>(Counted{&initialized, &disposed}); }, tags...);
            scope.Build();
        }
        return std::pair{initialized, disposed};
    };
    EXPECT_EQ(run(Skips<Call::Initialize, Call::Dispose>{}), std::pair(0, 0));
    // Here Initialize is skipped and Dispose called, which gives 0 and 1. The next line swaps both
    // the order of the tags and the methods they name.
    EXPECT_EQ(run(Skips<Call::Initialize>{}, Calls<Call::Dispose>{}), std::pair(0, 1));
    EXPECT_EQ(run(Calls<Call::Initialize>{}, Skips<Call::Dispose>{}), std::pair(1, 0));
    EXPECT_EQ(run(Calls<Call::Initialize, Call::Dispose>{}), std::pair(1, 1));

    using engine::di::LifecycleTags;
    static_assert(LifecycleTags<>);
    static_assert(!LifecycleTags<Calls<>, Calls<Call::Start>>, "two of a kind");
    static_assert(!LifecycleTags<Skips<>, Skips<>>, "two of a kind");
    static_assert(!LifecycleTags<int>, "not a tag");
}

// What RegisterEntryPoint refuses at compile time: it asserts exactly this condition.
TEST_F(LifetimeScopeTest, ALifecycleMethodMustBeDeclaredCalledOrSkippedAtRegistration) {
    using engine::di::LifecycleDeclared;
    // A method the class has must be in exactly one of the two lists, and Calls may not name a
    // method the class lacks. Each refused case below breaks one of these.
    static_assert(!LifecycleDeclared<Hidden, Calls<>, Skips<>>, "Initialize and Dispose unsaid");
    static_assert(!LifecycleDeclared<Hidden, Calls<Call::Dispose>, Skips<>>, "Initialize unsaid");
    static_assert(!LifecycleDeclared<Hidden, Calls<Call::Initialize, Call::Dispose>, Skips<Call::Initialize>>,
                  "Initialize both called and skipped");
    static_assert(!LifecycleDeclared<Uses, Calls<Call::Start>, Skips<>>, "a call the class cannot take");
    static_assert(!LifecycleDeclared<Entry<1>, Calls<Call::Initialize, Call::Start, Call::Dispose>, Skips<>>,
                  "StartAsync unsaid");
    static_assert(LifecycleDeclared<Hidden, Calls<Call::Dispose>, Skips<Call::Initialize>>);
    static_assert(LifecycleDeclared<Entry<1>, AllCalls, Skips<>>);
    static_assert(LifecycleDeclared<Uses, Calls<>, Skips<>>, "nothing to say for a class without the methods");
}

// A scene component: it exists already; the scope injects it and neither makes nor destroys it.
struct SceneThing {
    IClock* clock = nullptr;
    int injections = 0;
    // SceneThing has no base class; the scope finds Inject on the type itself.
    void Inject(engine::di::Resolver& r) {
        clock = &r.Resolve<IClock>();
        ++injections;
    }
};

TEST_F(LifetimeScopeTest, SceneComponentsAreInjectedNotCreated) {
    SceneThing thing;
    FixedClock clock;
    {
        LifetimeScope scope("Lobby");
        scope.RegisterComponent(thing);
        // Registered after the component that needs it, so injection has to wait until Build.
        scope.RegisterInstance(clock).As<IClock>();
        scope.Build();
        EXPECT_EQ(&scope.Resolve<SceneThing>(), &thing);
    }
    // Read after the scope has ended, so the component has outlived it. Build and the Resolve
    // above led to one injection between them.
    EXPECT_EQ(thing.injections, 1);
    EXPECT_EQ(thing.clock, &clock);
}

TEST_F(LifetimeScopeTest, TearingDownAParentTearsDownItsChildrenFirst) {
    // Held by pointer so that the parent can be destroyed while the lobby variable still exists.
    auto global = std::make_unique<LifetimeScope>("Global");
    LifetimeScope lobby("Lobby", global.get());
    Register<1>(*global);
    Register<2>(lobby);
    global->Build();
    lobby.Build();
    journal.clear();
    global.reset();
    // E2 belongs to the child, so it is disposed before the parent's E1.
    EXPECT_EQ(Only("Dispose"), (Journal{"Dispose E2 (canceled)", "Dispose E1 (canceled)"}));
    EXPECT_TRUE(lobby.IsTornDown());
    // The link is cleared, so the lobby's own destructor, which runs later, has no dangling parent
    // to follow.
    EXPECT_EQ(lobby.Parent(), nullptr);
}

}  // namespace kinloom_test
