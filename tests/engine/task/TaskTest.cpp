/*
 * Drives coroutine tasks frame by frame and checks when they resume, who destroys them and where
 * their errors go. A task belongs to an owner: the TaskOwner parameter, or the object whose member
 * coroutine it is. It runs at once up to its first wait, and Step then moves it on. When the owner
 * ends, the frame is destroyed and awaiters see a cancellation. Coroutines write to test locals
 * through pointers, so those locals must outlive the frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/Awaitables.h"
#include "support/EngineFixture.h"

namespace {

using engine::CancelSource;
using engine::CancelToken;
using engine::OperationCanceled;
using engine::Task;
using engine::TaskOwner;

// A local of this type inside a coroutine counts how often its frame is torn down, whether by
// finishing or by being destroyed while suspended.
struct Guard {
    int* count;
    ~Guard() { ++*count; }
};

class Waiter : public engine::Component {
public:
    int* guards = nullptr;
    bool resumed = false;

    // No owner is passed: the component itself owns the frame, so destroying its object ends the
    // wait. The guards pointer must be set before the call, because the guard copies it at once.
    Task<> Wait(double seconds) {
        Guard g{guards};
        co_await engine::Delay(seconds);
        resumed = true;
    }
};

class Watcher : public engine::Component {
public:
    std::string outcome;
    // The outcome stays empty while the inner wait is pending, so a test can tell "not told yet"
    // from "finished" and "canceled".
    Task<> Watch(engine::Ref<Waiter> waiter) {
        try {
            co_await waiter->Wait(1.0);
            outcome = "finished";
        } catch (const OperationCanceled&) {
            outcome = "canceled";
        }
    }
};

class TaskTest : public testsupport::EngineFixture {};

TEST_F(TaskTest, DestroyedOwnerDestroysFrameAndCancelsItsAwaiterAtTheNextTaskPhase) {
    int guards = 0;
    auto& waiterObject = Create("waiter");
    auto& waiter = waiterObject.AddComponent<Waiter>();
    waiter.guards = &guards;
    auto& watcher = Create("watcher").AddComponent<Watcher>();
    engine::Ref<Watcher> watcherRef(&watcher);
    watcher.Watch(engine::Ref<Waiter>(&waiter)).Forget();
    Step(5);

    engine::Destroy(waiterObject);
    Step();  // its destroy phase ends the waiter, and its frame with it
    EXPECT_EQ(guards, 1);
    EXPECT_EQ(watcherRef->outcome, "");  // the awaiter hears of it at its next task phase
    Step();
    EXPECT_EQ(watcherRef->outcome, "canceled");
    // Runs well past the one second delay, which is 60 frames, to show that the destroyed frame is
    // neither resumed nor destroyed twice.
    Step(120);
    EXPECT_EQ(guards, 1);
}

Task<int> Immediate() { co_return 7; }

TEST_F(TaskTest, CoroutineWithoutAwaitFinishesSynchronously) {
    auto t = Immediate();
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 7);
}

Task<> DelayThenSet(TaskOwner owner, double seconds, engine::TimeKind kind, bool* done) {
    co_await engine::Delay(seconds, kind);
    *done = true;
}

// A step is 1/60 s, so 0.5 s takes 30 frames, or 15 at time scale 2. Durations round up to whole
// frames: 0.02 s is 1.2 frames and resumes at the second. A zero delay still waits one frame. At
// time scale 0 a scaled delay never ends, while an unscaled one ignores the scale.
TEST_F(TaskTest, DelaysResumeAtTheFrameTheirTimeHasPassed) {
    struct Case {
        double seconds;
        engine::TimeKind kind;
        double timeScale;
        int frames;  // -1: not within 200 frames
    };
    const Case cases[] = {
        {0.5, engine::TimeKind::Scaled, 1.0, 30},   {1.0, engine::TimeKind::Scaled, 1.0, 60},
        {0.0, engine::TimeKind::Scaled, 1.0, 1},    {0.02, engine::TimeKind::Scaled, 1.0, 2},
        {0.5, engine::TimeKind::Scaled, 2.0, 15},   {0.5, engine::TimeKind::Unscaled, 0.0, 30},
        {0.5, engine::TimeKind::Scaled, 0.0, -1},
    };
    for (const Case& c : cases) {
        Restart();
        GetTime().SetTimeScale(c.timeScale);
        Step(3);
        bool done = false;
        DelayThenSet(GetEngine(), c.seconds, c.kind, &done).Forget();
        int frames = 0;
        // The cap ends the loop for the paused case, which is then reported as -1.
        while (!done && frames < 200) {
            Step();
            ++frames;
        }
        EXPECT_EQ(done ? frames : -1, c.frames) << c.seconds << " s at time scale " << c.timeScale;
    }
}

class LateLogger : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    void LateUpdate() override { log->push_back("late"); }
};

Task<> FramePhases(TaskOwner owner, std::vector<std::string>* log) {
    co_await engine::NextFrame();
    log->push_back("next");
    co_await engine::EndOfFrame();  // this frame's end
    log->push_back("end");
    co_await engine::NextFrame();
    log->push_back("next");
    co_await engine::NextFrameEnd();  // not this frame's end: the next one's
    log->push_back("end");
}

TEST_F(TaskTest, FrameWaitsResumeInTheirPhases) {
    std::vector<std::string> log;
    Create("late").AddComponent<LateLogger>().log = &log;
    FramePhases(GetEngine(), &log).Forget();
    Step(2);
    // Frame 1 gives next, late, end, since the end of frame comes after LateUpdate. Frame 2 gives
    // next and late only, because NextFrameEnd was called in that frame and skips its end. Frame 3
    // brings late and the final end.
    EXPECT_EQ(log, (std::vector<std::string>{"next", "late", "end", "next", "late"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"next", "late", "end", "next", "late", "late", "end"}));
}

Task<> WaitCancellable(TaskOwner owner, CancelToken token, std::string* state) {
    *state = "waiting";
    // SuppressCancel turns the cancellation into a true result, so the coroutine carries on here
    // and meets the cancelled token again at the next wait.
    bool canceled = co_await engine::Delay(10, token).SuppressCancel();
    *state = canceled ? "suppressed" : "elapsed";
    try {
        co_await engine::NextFrame(token);  // already cancelled: throws at once
        *state = "resumed";
    } catch (const OperationCanceled&) {
        *state += ", then thrown";
    }
}

Task<> WaitThrowing(TaskOwner owner, CancelToken token, bool* threw) {
    try {
        co_await engine::Delay(10, token);
    } catch (const OperationCanceled&) {
        *threw = true;
    }
}

TEST_F(TaskTest, CancelThrowsAtTheNextTaskPhaseNotInsideCancel) {
    CancelSource source;
    std::string state;
    bool threw = false;
    WaitThrowing(GetEngine(), source.Token(), &threw).Forget();
    WaitCancellable(GetEngine(), source.Token(), &state).Forget();
    Step(2);
    // Cancel only records the request; the waiting coroutines do not run inside this call, so both
    // values are still unchanged until the next Step.
    source.Cancel();
    EXPECT_FALSE(threw);
    EXPECT_EQ(state, "waiting");
    Step();
    EXPECT_TRUE(threw);
    EXPECT_EQ(state, "suppressed, then thrown");
}

// The token is not handed to WaitUntil. Having it as a parameter of the coroutine is enough for it
// to cancel the waits inside.
Task<> WaitForever(TaskOwner owner, CancelToken token) {
    co_await engine::WaitUntil([] { return false; });
}

TEST_F(TaskTest, TokenParameterCancelsEveryWaitOfTheTask) {
    CancelSource source;
    auto t = WaitForever(GetEngine(), source.Token());
    Step();
    source.Cancel();
    EXPECT_FALSE(t.IsDone());
    Step();
    EXPECT_TRUE(t.IsCanceled());
}

TEST_F(TaskTest, LinkedSourceFollowsItsParentsUntilDisposed) {
    CancelSource parent, other;
    CancelSource linked = CancelSource::Linked({parent.Token(), other.Token()});
    CancelSource disposed(parent.Token());
    // Disposing cuts the link to the parent, so it has to come before parent.Cancel() for this
    // source to stay uncancelled.
    disposed.Dispose();
    parent.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(disposed.IsCancellationRequested());
    engine::LogCapture capture;
    disposed.Cancel();  // ignored, with a warning
    EXPECT_FALSE(disposed.IsCancellationRequested());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
    CancelSource late(parent.Token());  // linked to a cancelled parent: cancelled at once
    EXPECT_TRUE(late.IsCancellationRequested());
}

TEST_F(TaskTest, CancelCallbacksRunOnceAndAreDroppedWithTheirOwner) {
    CancelSource source;
    int calls = 0;
    {
        engine::Lifetime gone;
        // Adds 10 where the other callback adds 1, so a total of 1 shows both that this one was
        // dropped with its owner and that the second Cancel did not run the other again.
        source.Token().Register(gone, [&] { calls += 10; });
    }
    engine::Lifetime owner;
    source.Token().Register(owner, [&] { calls += 1; });
    source.Cancel();
    source.Cancel();
    EXPECT_EQ(calls, 1);
}

Task<bool> WaitForFlag(TaskOwner owner, bool* flag, double timeout) {
    // The result is true when the condition was met and false when the timeout came first; a
    // timeout does not throw.
    co_return co_await engine::WaitUntil([flag] { return *flag; }, timeout);
}
Task<bool> WaitWhileFlag(TaskOwner owner, bool* flag) { co_return co_await engine::WaitWhile([flag] { return *flag; }); }

TEST_F(TaskTest, WaitUntilChecksAtTheCallAndTimesOutWithFalse) {
    bool flag = true;
    auto immediate = WaitForFlag(GetEngine(), &flag, 0.5);
    ASSERT_TRUE(immediate.IsDone());
    EXPECT_TRUE(immediate.Result());

    flag = false;
    auto timesOut = WaitForFlag(GetEngine(), &flag, 0.5);
    // The 0.5 s timeout is 30 frames: still pending after 29, done with the next.
    Step(29);
    EXPECT_FALSE(timesOut.IsDone());
    Step();
    ASSERT_TRUE(timesOut.IsDone());
    EXPECT_FALSE(timesOut.Result());

    auto met = WaitForFlag(GetEngine(), &flag, 0.5);
    Step(3);
    // The condition is polled once the frame steps, so changing the flag does not complete the
    // task by itself.
    flag = true;
    EXPECT_FALSE(met.IsDone());
    Step();
    ASSERT_TRUE(met.IsDone());
    EXPECT_TRUE(met.Result());

    auto whileSet = WaitWhileFlag(GetEngine(), &flag);
    Step(2);
    EXPECT_FALSE(whileSet.IsDone());
    flag = false;
    Step();
    EXPECT_TRUE(whileSet.IsDone());
}

Task<> FailNextFrame(TaskOwner owner, bool cancel) {
    co_await engine::NextFrame();
    if (cancel) throw OperationCanceled();
    throw std::runtime_error("boom in a task");
}

class Failer : public engine::Component {
public:
    // The inner exception passes through the await into this task. Only this outer, detached task
    // logs it, so the chain adds one error and not two.
    Task<> Fail() { co_await FailNextFrame(*this, false); }
};

TEST_F(TaskTest, DetachedTaskExceptionsAreLoggedButNotCancellation) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture capture;
    FailNextFrame(GetEngine(), false).Forget();
    { auto dropped = FailNextFrame(GetEngine(), false); }  // dropping the Task detaches it as well
    FailNextFrame(GetEngine(), true).Forget();
    Create("thrower").AddComponent<Failer>().Fail().Forget();
    Step(2);
    engine::Log::SetConsoleEnabled(true);
    // Three of the four tasks end with the runtime error: the forgotten one, the dropped one and
    // the component's. The fourth throws OperationCanceled and leaves no error in the log.
    EXPECT_EQ(capture.Count("boom in a task"), 3);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3);
    EXPECT_EQ(capture.Count("Failer on 'thrower'"), 1);  // the log names the owner
}

Task<std::string> CatchChild(TaskOwner owner) {
    std::string caught;
    try {
        co_await FailNextFrame(owner, false);
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
    co_return caught;
}

TEST_F(TaskTest, AwaitedExceptionGoesToTheAwaiterUnlogged) {
    engine::LogCapture capture;
    auto t = CatchChild(GetEngine());
    Step();
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), "boom in a task");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

class SelfDestroyer : public engine::Component {
public:
    int* guards = nullptr;
    bool* after = nullptr;
    Task<> Run() {
        Guard g{guards};
        co_await engine::NextFrame();
        // The owner ends while this very frame is running, so the frame cannot be destroyed yet.
        // It goes at the next co_await, which runs the guard and leaves the line after it
        // unreached.
        engine::DestroyImmediate(GetSceneObject());
        co_await engine::NextFrame();
        *after = true;
    }
};

TEST_F(TaskTest, OwnerEndingWhileItsFrameRunsDestroysItAtTheNextSuspension) {
    int guards = 0;
    bool after = false;
    auto& s = Create("self").AddComponent<SelfDestroyer>();
    s.guards = &guards;
    s.after = &after;
    auto t = s.Run();
    Step(3);
    EXPECT_EQ(guards, 1);
    EXPECT_FALSE(after);
    EXPECT_TRUE(t.IsCanceled());
}

Task<> SetRan(TaskOwner owner, bool* ran) {
    *ran = true;
    co_return;
}
Task<bool> AwaitSuppressed(TaskOwner owner, Task<> child) { co_return co_await child.SuppressCancel(); }

// The owner is checked before the body starts, so even a coroutine without a wait does not run.
// Awaiting it with SuppressCancel returns true at once.
TEST_F(TaskTest, TaskOfAnEndedOwnerNeverRunsAndReadsCanceled) {
    engine::Lifetime ended;
    ended.End();
    bool ran = false;
    auto t = SetRan(ended, &ran);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(t.IsCanceled());
    auto p = AwaitSuppressed(GetEngine(), std::move(t));
    ASSERT_TRUE(p.IsDone());
    EXPECT_TRUE(p.Result());

    auto empty = AwaitSuppressed(GetEngine(), Task<>());  // an empty Task is an error, not a crash
    EXPECT_TRUE(empty.IsFaulted());
}

// Waits the given number of frames first and then either returns the value or, for a negative one,
// throws, so a test can choose both when and how a task ends.
Task<int> AfterFrames(TaskOwner owner, int frames, int value) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    if (value < 0) throw std::runtime_error("negative");
    co_return value;
}

TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndRethrowsTheFirstError) {
    std::vector<Task<int>> tasks;
    tasks.push_back(AfterFrames(GetEngine(), 3, 1));
    tasks.push_back(AfterFrames(GetEngine(), 1, 2));
    auto all = engine::WhenAll(std::move(tasks));
    Step(2);
    EXPECT_FALSE(all.IsDone());
    Step();
    ASSERT_TRUE(all.IsDone());
    // Results follow the order of the input vector, not of completion: the second task finished
    // two frames earlier, yet its 2 comes last.
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));

    std::vector<Task<int>> failing;
    failing.push_back(AfterFrames(GetEngine(), 1, -1));
    failing.push_back(AfterFrames(GetEngine(), 4, 5));
    auto bad = engine::WhenAll(std::move(failing));
    Step(3);
    EXPECT_FALSE(bad.IsDone());  // the failure waits for the slower task
    Step();
    ASSERT_TRUE(bad.IsFaulted());
    EXPECT_THROW(bad.Result(), std::runtime_error);
}

Task<bool> LoadWithin(TaskOwner owner, int frames, double seconds, int* guards) {
    // The lambda captures nothing and takes what it needs as parameters, which are copied into its
    // frame. Its own TaskOwner parameter gives the inner task its owner.
    auto slow = [](TaskOwner owner, int frames, int* guards) -> Task<> {
        Guard g{guards};
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    };
    co_return co_await engine::WithTimeout(slow(owner, frames, guards), seconds);
}

TEST_F(TaskTest, WithTimeoutStopsATaskThatTakesTooLong) {
    int guards = 0;
    auto inTime = LoadWithin(GetEngine(), 10, 0.5, &guards);
    auto late = LoadWithin(GetEngine(), 100, 0.5, &guards);
    // The 0.5 s limit is 30 frames: the 10 frame task makes it and gives true, the 100 frame task
    // is stopped and gives false. Both guards have run by then, and 100 more frames add nothing.
    Step(30);
    ASSERT_TRUE(inTime.IsDone() && late.IsDone());
    EXPECT_TRUE(inTime.Result());
    EXPECT_FALSE(late.Result());
    EXPECT_EQ(guards, 2);  // the late one was stopped, not left running
    Step(100);
    EXPECT_EQ(guards, 2);
}

// The source is taken by value, yet setting the test's copy resumes this one, so copies share one
// state. The id goes in the hundreds: waiter 2 receiving 5 records 205.
Task<> AwaitSource(TaskOwner owner, engine::CompletionSource<int> source, std::vector<int>* seen, int id) {
    int v = co_await source;
    seen->push_back(id * 100 + v);
}

TEST_F(TaskTest, CompletionSourceResumesItsWaitersInsideTheSetInOrder) {
    engine::CompletionSource<int> source;
    std::vector<int> seen;
    AwaitSource(GetEngine(), source, &seen, 1).Forget();
    AwaitSource(GetEngine(), source, &seen, 2).Forget();
    Step();
    EXPECT_TRUE(seen.empty());
    // The waiters resume inside this call, without a Step, in the order they began to wait. The
    // first value wins, so a second set returns false.
    EXPECT_TRUE(source.TrySetResult(5));
    EXPECT_EQ(seen, (std::vector<int>{105, 205}));
    EXPECT_FALSE(source.TrySetResult(6));
    AwaitSource(GetEngine(), source, &seen, 3).Forget();  // already set: no wait
    EXPECT_EQ(seen.back(), 305);
}

// An operation of another module that reports its end through a callback.
struct FakeOperation {
    std::vector<engine::Completer<int>> listeners;
    bool stopped = false;
    void Finish(int v) {
        // The list is moved out before the calls because a completer resumes its coroutine right
        // here, and that code may add a new listener while the loop is running.
        auto l = std::move(listeners);
        listeners.clear();
        for (auto& c : l) c(v);
    }
};

Task<int> AwaitOperation(TaskOwner owner, FakeOperation* op, CancelToken token) {
    // The first function starts the operation and hands it the completer; the second runs when the
    // wait is cancelled, so that the operation can be told to stop.
    auto wait = engine::AwaitCompletion<int>([op](engine::Completer<int> done) { op->listeners.push_back(done); },
                                             [op] { op->stopped = true; }, token);
    co_return co_await wait;
}
Task<int> AwaitFinishedAtOnce(TaskOwner owner) {
    // The completer is called before the start function returns, so the result is already there
    // and the task finishes without suspending.
    auto wait = engine::AwaitCompletion<int>([](engine::Completer<int> done) { done(9); });
    co_return co_await wait;
}

TEST_F(TaskTest, CallbackAdapterResumesInsideTheCallbackAndStopsTheOperationOnCancel) {
    FakeOperation op;
    auto t = AwaitOperation(GetEngine(), &op, {});
    EXPECT_FALSE(t.IsDone());
    op.Finish(4);
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 4);

    auto sync = AwaitFinishedAtOnce(GetEngine());
    ASSERT_TRUE(sync.IsDone());
    EXPECT_EQ(sync.Result(), 9);

    CancelSource source;
    auto canceled = AwaitOperation(GetEngine(), &op, source.Token());
    // As with other waits, the cancellation is handled in the next Step, and the stop function
    // runs only then. The completer stays in the operation's list, so the later Finish calls it
    // with no one waiting.
    source.Cancel();
    EXPECT_FALSE(op.stopped);
    Step();
    EXPECT_TRUE(op.stopped);
    EXPECT_TRUE(canceled.IsCanceled());
    op.Finish(1);  // nobody waits any more

    {
        engine::Lifetime owner;
        auto orphan = AwaitOperation(owner, &op, {});
        // Ending the owner destroys the suspended frame at once, with no Step needed, while the
        // operation still holds its completer.
        owner.End();
        EXPECT_TRUE(orphan.IsCanceled());
    }
    op.Finish(2);  // its frame is gone: the completer does nothing
}

// Not a component, but it lives by a lifetime: its member coroutines are owned by it.
class Service {
public:
    engine::Lifetime& GetLifetime() { return lifetime_; }
    // The loop has no exit of its own; the end of the service's lifetime is what stops it, by
    // destroying the suspended frame.
    Task<> Poll(int* count) {
        for (;;) {
            co_await engine::NextFrame();
            ++*count;
        }
    }

private:
    engine::Lifetime lifetime_;
};

// A service whose lifetime is its base's: the ender declared last ends the base's lifetime before the
// derived members go, so a suspended frame's guard still sees them.
class LifetimeBase {
public:
    engine::Lifetime& GetLifetime() { return lifetime_; }

protected:
    engine::Lifetime lifetime_;
};

class DerivedService : public LifetimeBase {
public:
    struct Member {
        bool* gone;
        ~Member() { *gone = true; }
    };
    // Copies the member's state at the moment the coroutine frame is destroyed, which reveals
    // whether the frame or the member went first.
    struct Guard {
        const bool* memberGone;
        bool* sawMemberGone;
        ~Guard() { *sawMemberGone = *memberGone; }
    };
    explicit DerivedService(bool* gone) : member{gone} {}
    Task<> Wait(bool* sawMemberGone) {
        Guard guard{member.gone, sawMemberGone};
        for (;;) co_await engine::NextFrame();
    }

private:
    Member member;
    // Must stay the last member: members are destroyed in reverse order of declaration, so this
    // one ends the lifetime, and with it the suspended frames, while member is still alive. The
    // base's lifetime_ alone would go only after the derived members.
    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

TEST_F(TaskTest, TheLifetimeEnderEndsABasesLifetimeBeforeTheMembersGo) {
    // sawMemberGone starts as true, so finding it false proves that the guard really ran and did
    // so before the member was destroyed.
    bool memberGone = false, sawMemberGone = true;
    auto service = std::make_unique<DerivedService>(&memberGone);
    service->Wait(&sawMemberGone).Forget();
    Step();
    service.reset();
    EXPECT_TRUE(memberGone);
    EXPECT_FALSE(sawMemberGone);
}

TEST_F(TaskTest, MemberCoroutineOfAServiceIsOwnedByIt) {
    int count = 0;
    auto service = std::make_unique<Service>();
    service->Poll(&count).Forget();
    Step(3);
    // Three steps have counted to 3; destroying the service ends the loop, so three more leave the
    // count as it is.
    service.reset();
    Step(3);
    EXPECT_EQ(count, 3);
}

}  // namespace
