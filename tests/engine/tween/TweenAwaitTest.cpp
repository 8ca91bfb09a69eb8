/*
 * Checks that a coroutine waiting on a tween resumes when the tween completes or is killed, and
 * that cancelling the wait kills the tween. The coroutines write to a log, which is compared after
 * an exact number of frames. One step is 1/60 s, so a half-second tween is still running after 29
 * steps and over after 30.
 */
#include "engine/tween/TweenAwait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/task/Task.h"
#include "support/EngineFixture.h"

namespace engine::tween {
namespace {

class TweenAwait : public testsupport::EngineFixture {
protected:
    Lifetime owner;
    float x = 0;
    std::vector<std::string> log;

    Tween Move(float seconds) {
        return To<float>(owner, [this] { return x; }, [this](float v) { x = v; }, 10, seconds).SetEase(Ease::Linear);
    }
};

Task<> AwaitTween(TaskOwner owner, Tween t, CancelToken token, std::vector<std::string>* log, const float* x) {
    log->push_back("waiting");
    try {
        co_await Await(t, token);
        // Reading x here shows that the tween wrote its end value before the waiter resumed.
        log->push_back("resumed at " + std::to_string(static_cast<int>(*x)));
    } catch (const OperationCanceled&) {
        log->push_back("canceled");
    }
}

Task<> AwaitPlain(TaskOwner owner, Tween t, std::vector<std::string>* log) {
    co_await t;
    log->push_back("resumed");
}

TEST_F(TweenAwait, ResumesWhenTheTweenCompletesOrIsKilled) {
    Tween done = Move(0.5f);
    AwaitTween(owner, done, {}, &log, &x).Forget();
    Step(29);
    EXPECT_EQ(log, (std::vector<std::string>{"waiting"}));
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"waiting", "resumed at 10"}));

    log.clear();
    Tween killed = Move(1);
    AwaitPlain(owner, killed, &log).Forget();
    Step(3);
    killed.Kill();
    // No Step follows Kill, so the waiter has to resume within the Kill call, and normally rather
    // than by an exception.
    EXPECT_EQ(log, (std::vector<std::string>{"resumed"}));

    log.clear();
    AwaitPlain(owner, killed, &log).Forget();  // already over: does not wait
    EXPECT_EQ(log, (std::vector<std::string>{"resumed"}));
}

TEST_F(TweenAwait, CancellingTheAwaitKillsTheTween) {
    CancelSource cancel;
    Tween t = Move(1);
    AwaitTween(owner, t, cancel.Token(), &log, &x).Forget();
    Step(6);
    cancel.Cancel();
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"waiting", "canceled"}));
    EXPECT_FALSE(t.IsActive());
    // Only a few of the 60 frames have run, so x is still far from 10 and any further movement
    // would show.
    float where = x;
    Step(60);
    EXPECT_FLOAT_EQ(x, where);
}

}  // namespace
}  // namespace engine::tween
