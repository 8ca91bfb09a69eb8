/*
 * Drives tweens and sequences frame by frame and checks which values they write, when their
 * callbacks run and how they end. The fixture's x and y are the animated values, read and written
 * through the getter and setter lambdas, while Note adds names to calls so that callback order can
 * be compared as a list. One step is 1/60 s, so a one-second tween takes 60 frames, and linear
 * easing keeps the value in proportion to the frames run. Making a tween writes nothing by itself;
 * values move in a step, or at once through Complete.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace engine::tween {
namespace {

class Tweens : public testsupport::EngineFixture {
protected:
    Lifetime owner;
    float x = 0, y = 0;
    std::vector<std::string> calls;

    Tween TweenX(float end, float seconds) {
        return To<float>(owner, [this] { return x; }, [this](float v) { x = v; }, end, seconds).SetEase(Ease::Linear);
    }
    Tween TweenY(float end, float seconds) {
        return To<float>(owner, [this] { return y; }, [this](float v) { y = v; }, end, seconds).SetEase(Ease::Linear);
    }
    auto Note(std::string what) {
        // The text is captured by value because the callback runs long after Note has returned.
        return [this, what] { calls.push_back(what); };
    }
    void Frames(int n) { Step(n); }
    int64_t Frame() { return GetTime().FrameCount(); }
};

TEST_F(Tweens, LinearMoveIsHalfWayAfterHalfItsDurationAndEndsOnTime) {
    Tween t = TweenX(10, 1);
    Frames(30);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_TRUE(t.IsActive());
    Frames(30);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweens, ZeroLengthTweenAndTimeZeroCallbackFinishAtTheFirstStep) {
    // With a time scale of 0 the step's delta is 0, so anything that waited for time to pass would
    // never finish here.
    GetTime().SetTimeScale(0);  // even a step that moves no time
    TweenX(10, 0).OnComplete(owner, Note("tween"));
    MakeSequence(owner).AppendCallback(owner, Note("callback"));
    MakeSequence(owner).OnComplete(owner, Note("empty sequence"));
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_FLOAT_EQ(x, 10);
    // The three finish in the same step, and their callbacks follow the order in which they were
    // made.
    EXPECT_EQ(calls, (std::vector<std::string>{"tween", "callback", "empty sequence"}));
}

TEST_F(Tweens, StartValuesAreReadWhenItStartsAndEndValuesWhenMade) {
    float end = 10;
    TweenX(end, 1);
    end = 99;
    x = 4;  // changed after making, before the first step
    // The start is read as 4 in the first step and the end stays at the 10 passed in, so half-way
    // is 4 + (10 - 4) / 2 = 7.
    Frames(30);
    EXPECT_FLOAT_EQ(x, 7);

    y = 2;
    To<float>(owner, [this] { return y; }, [this](float v) { y = v; }, 3, 0.5f).SetRelative();
    y = 5;
    // A relative end is added to the start value read in the first step: 5 + 3 = 8, not 2 + 3 = 5.
    Frames(30);
    EXPECT_FLOAT_EQ(y, 8);
}

TEST_F(Tweens, ATweenMadeDuringAStepTakesItsFirstStepNextFrame) {
    Tween later;
    // The zero-length tween completes inside the first step, so its callback makes the new tween
    // while the step is still going on.
    TweenY(1, 0).OnComplete(owner, [&] { later = TweenX(60, 1); });
    Frames(1);
    ASSERT_TRUE(later.IsActive());
    EXPECT_FLOAT_EQ(x, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(x, 1);  // a whole frame's delta
}

TEST_F(Tweens, CompleteRunsEveryRemainingCallbackInOrderAtOnceAndKillRunsNone) {
    Sequence s = MakeSequence(owner)
                     .Append(TweenX(10, 1).OnComplete(owner, Note("x done")))
                     .AppendCallback(owner, Note("between"))
                     .Append(TweenY(5, 1).OnComplete(owner, Note("y done")))
                     .AppendCallback(owner, Note("last"))
                     .OnComplete(owner, Note("sequence done"));
    bool finished = false, completed = false;
    // The flag passed to OnFinished tells the two endings apart: true after Complete, false after
    // a kill.
    s.OnFinished([&](bool c) { finished = true; completed = c; });
    Frames(1);
    s.Complete();
    EXPECT_EQ(calls, (std::vector<std::string>{"x done", "between", "y done", "last", "sequence done"}));
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FLOAT_EQ(y, 5);
    EXPECT_TRUE(finished && completed);
    EXPECT_FALSE(s.IsActive());
    // Two seconds is the sequence's whole length, so a callback that was still pending would have
    // run a second time by now.
    Frames(120);
    EXPECT_EQ(calls.size(), 5u);

    calls.clear();
    int updates = 0;
    Tween k = TweenX(20, 1).OnUpdate(owner, [&] { ++updates; }).OnComplete(owner, Note("never"));
    finished = false;
    k.OnFinished([&](bool c) { finished = true; completed = c; });
    Frames(3);
    float where = x;
    // Three of 60 frames have run, so x is about 10.5. OnFinished still hears of the kill, but
    // OnComplete does not.
    k.Kill();
    Frames(120);
    EXPECT_EQ(updates, 3);
    EXPECT_FLOAT_EQ(x, where);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(finished);
    EXPECT_FALSE(completed);
}

TEST_F(Tweens, KillOrCompleteOnATweenInsideASequenceIsIgnored) {
    Tween inner = TweenX(10, 0.5f).OnComplete(owner, Note("inner done"));
    EXPECT_FALSE(inner.IsNested());
    MakeSequence(owner).Append(inner);
    // So a holder can tell a tween it may still end from one its sequence now controls.
    EXPECT_TRUE(inner.IsNested());
    Frames(1);
    LogCapture log;
    inner.Kill();
    inner.Complete();
    EXPECT_EQ(log.Count("the sequence controls it"), 2);
    EXPECT_TRUE(inner.IsActive());
    // The half-second tween needs 30 frames and has had one. Ending exactly on time shows that the
    // ignored calls did not disturb it.
    Frames(29);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_EQ(calls, (std::vector<std::string>{"inner done"}));
}

// Each case gets an engine, an owner and a value of its own, so an endless tween from one case
// cannot run on into the next. A cycle is 0.5 s, or 30 frames: 45 frames is one and a half cycles,
// which gives 5 both on a yoyo's way back and on a restarted way up. After 600 frames, 20 cycles,
// an endless yoyo is back at 0.
TEST(TweenLoops, RestartAndYoyo) {
    struct Case {
        int loops;
        LoopType type;
        int frames;
        float x;
        bool active;
    } cases[] = {
        {2, LoopType::Yoyo, 30, 10, true},   {2, LoopType::Yoyo, 45, 5, true},
        {2, LoopType::Yoyo, 60, 0, false},   // ends where it began
        {3, LoopType::Restart, 45, 5, true}, {3, LoopType::Restart, 90, 10, false},
        {-1, LoopType::Yoyo, 600, 0, true},  {-1, LoopType::Restart, 615, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo " : " restart ") << c.frames);
        testsupport::HeadlessEngine e;
        Lifetime o;
        float v = 0;
        Tween t = To<float>(o, [&] { return v; }, [&](float n) { v = n; }, 10, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type);
        e.Step(c.frames);
        EXPECT_NEAR(v, c.x, 1e-4);
        EXPECT_EQ(t.IsActive(), c.active);
    }
}

TEST_F(Tweens, CompleteOnAnEndlessLoopEndsTheCurrentCycle) {
    Tween t = TweenX(10, 1).SetLoops(-1, LoopType::Yoyo).OnComplete(owner, Note("done"));
    Frames(90);  // half-way back in the second cycle
    EXPECT_FLOAT_EQ(x, 5);
    // An endless loop has no last cycle to jump to, so Complete ends the one in progress. That
    // cycle runs backwards, which is why x lands on 0 and not on 10.
    t.Complete();
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
}

TEST_F(Tweens, DestroyingTheOwnerKillsItsTweensAndTheirCallbacksNeverRun) {
    auto doomed = std::make_unique<Lifetime>();
    Lifetime& d = *doomed;
    // The callbacks belong to the fixture's owner, which lives on, while the tween belongs to d.
    // They must stay silent because the tween itself is dead.
    Tween t = To<float>(d, [this] { return x; }, [this](float v) { x = v; }, 10, 1)
                  .OnUpdate(owner, Note("update"))
                  .OnComplete(owner, Note("complete"));
    Sequence s = MakeSequence(d).AppendInterval(0.5f).AppendCallback(owner, Note("sequence callback"));
    Tween survivor = TweenY(1, 1);
    bool killed = false;
    t.OnFinished([&](bool completed) { killed = !completed; });
    Frames(2);
    // Drops the update notes of the two frames already run, so that calls shows only what happens
    // after the owner is gone.
    calls.clear();
    float where = x;
    doomed.reset();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    // With the two frames before, this passes both the sequence callback at 30 frames and the
    // tween's end at 60.
    Frames(70);
    EXPECT_FLOAT_EQ(x, where);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(killed);
    EXPECT_FLOAT_EQ(y, 1);
}

TEST_F(Tweens, KillAllIsScopedByOwner) {
    Lifetime scene, persistent;
    To<float>(scene, [this] { return x; }, [this](float v) { x = v; }, 10, 1);
    // The inner tween was made with another owner, but once appended it goes with the sequence.
    // KillAll therefore counts two, the loose tween and the sequence, and only the curtain is left
    // running.
    MakeSequence(scene).Append(TweenY(3, 1));
    Tween curtain = To<float>(persistent, [this] { return y; }, [this](float v) { y = v; }, 5, 2);
    EXPECT_EQ(KillAll(scene), 2);
    Frames(60);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_TRUE(curtain.IsActive());
    EXPECT_EQ(TweenManager::Current().RunningCount(), 1);
}

TEST_F(Tweens, ASixtySecondSequenceSteppedFrameByFrameEndsOnTime) {
    Sequence s = MakeSequence(owner);
    std::vector<int64_t> ends;
    // Each move starts where the one before it ended and lasts 18 frames, so move i should end at
    // frame 18 * (i + 1). Allowing one frame at every end, not just the last, shows that rounding
    // does not build up over the 200 moves.
    for (int i = 0; i < 200; ++i)
        s.Append(TweenX(static_cast<float>(i + 1), 0.3f).OnComplete(owner, [&] { ends.push_back(Frame()); }));
    int64_t done = 0;
    s.OnComplete(owner, [&] { done = Frame(); });
    EXPECT_FLOAT_EQ(s.Duration(), 60);
    while (s.IsActive() && Frame() < 4000) Frames(1);
    EXPECT_NEAR(static_cast<double>(done), 3600, 1);
    ASSERT_EQ(ends.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_NEAR(static_cast<double>(ends[i]), 18.0 * (i + 1), 1) << i;
    EXPECT_FLOAT_EQ(x, 200);
}

TEST_F(Tweens, SequencePlacesAppendJoinInsertIntervalAndNested) {
    std::vector<std::pair<std::string, int64_t>> at;
    auto mark = [&](std::string what) { return [&, what] { at.emplace_back(what, Frame()); }; };
    Sequence inner = MakeSequence(owner).AppendInterval(0.25f).AppendCallback(owner, mark("inner"));
    // Join starts together with the last appended tween, so its 0.5 s delay and 0.25 s move end at
    // 0.75 s, frame 45. Append and AppendInterval continue from the latest end so far: the
    // interval runs to 1.25 s (frame 75) and the nested sequence to 1.5 s (frame 90). Insert
    // places by absolute time, and time 0 is reached in the first step.
    Sequence s = MakeSequence(owner)
                     .Append(TweenX(1, 0.5f).OnComplete(owner, mark("a")))
                     .Join(TweenY(1, 0.25f).SetDelay(0.5f).OnComplete(owner, mark("joined with delay")))
                     .AppendInterval(0.5f)
                     .AppendCallback(owner, mark("after interval"))
                     .Append(inner)
                     .Insert(0, MakeSequence(owner).AppendCallback(owner, mark("inserted at 0")));
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Frames(120);
    using P = std::pair<std::string, int64_t>;
    EXPECT_EQ(at, (std::vector<P>{{"inserted at 0", 1}, {"a", 30}, {"joined with delay", 45}, {"after interval", 75},
                                  {"inner", 90}}));
}

TEST_F(Tweens, SequenceRestartLoopRewindsAndRunsItsCallbacksEachCycle) {
    int passes = 0;
    Sequence s = MakeSequence(owner).Append(TweenX(10, 0.5f)).AppendCallback(owner, [&] { ++passes; }).SetLoops(3);
    // One and a half cycles: the callback has run once and x, rewound to 0 for the second cycle,
    // is half-way up again.
    Frames(45);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_EQ(passes, 1);
    Frames(45);
    EXPECT_EQ(passes, 3);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_FALSE(s.IsActive());

    // The second tween starts from the 4 that the first leaves behind. Going back it has to return
    // to that same 4 before the first takes y down to 0.
    Sequence yoyo = MakeSequence(owner).Append(TweenY(4, 0.5f)).Append(TweenY(8, 0.5f)).SetLoops(2, LoopType::Yoyo);
    Frames(60);
    EXPECT_FLOAT_EQ(y, 8);
    Frames(45);
    EXPECT_FLOAT_EQ(y, 2);  // back through the second move, then half of the first
    Frames(15);
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(Tweens, ASequenceIsFrozenOnceItStartsAndAdoptsOnlyNewTweens) {
    Sequence s = MakeSequence(owner).Append(TweenX(1, 1));
    Tween running = TweenY(1, 1);
    Frames(1);
    LogCapture log;
    Tween late = TweenX(5, 0.1f);
    s.Append(late);
    s.SetLoops(4);
    MakeSequence(owner).Append(running);
    // One warning for each refused call: appending to a started sequence, changing its loops, and
    // adopting a tween that is already running.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    Frames(6);
    EXPECT_FALSE(late.IsActive());  // ran on its own
    EXPECT_TRUE(running.IsActive());
}

TEST_F(Tweens, UnscaledTweensIgnoreTheTimeScale) {
    GetTime().SetTimeScale(0);
    TweenX(10, 1);
    TweenY(10, 1).SetUnscaled();
    int calls = 0;
    DelayedCall(owner, 0.5f, [&] { ++calls; }).SetUnscaled();
    // Thirty frames are 0.5 s of unscaled time: half of the y tween and the whole of the delayed
    // call, while x gets no time at all.
    Frames(30);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 5);
    EXPECT_EQ(calls, 1);
}

TEST_F(Tweens, PunchAndShakeComeBackToTheStart) {
    x = 3;
    Punch<float>(owner, [this] { return x; }, [this](float v) { x = v; }, 2, 0.5f, 4);
    Frames(4);
    EXPECT_GT(x, 3);
    Frames(26);
    EXPECT_FLOAT_EQ(x, 3);

    // The middle of every range: the first jump is to 180 degrees, then each turns by 180.
    int draws = 0;
    // Passing in the random source makes the shake predictable. With strength 2, the first jump to
    // 180 degrees goes from (1, 1) to (-1, 1), and one draw per leg gives six.
    RandomRange middle = [&](float a, float b) { ++draws; return (a + b) / 2; };
    Vec2 p{1, 1};
    Shake<Vec2>(owner, [&] { return p; }, [&](Vec2 v) { p = v; }, 0.5f, Vec2{2, 2}, 10, 90, true, middle);
    Frames(5);  // the first of six legs
    EXPECT_NEAR(p.x, -1, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    Frames(25);
    // The comparison is exact, so the last leg must land on the start value itself and not just
    // near it.
    EXPECT_EQ(p, (Vec2{1, 1}));
    EXPECT_EQ(draws, 6);
}

TEST_F(Tweens, AThrowingSetterIsLoggedOnceAndTheTweenStillEnds) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    // The tween lasts 6 frames and its setter throws whenever it is called, so one log entry means
    // the repeats are held back.
    To<float>(owner, [] { return 0.f; }, [](float) { throw std::runtime_error("target gone"); }, 1, 0.1f)
        .OnComplete(owner, Note("done"));
    Frames(10);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count("target gone"), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
}

}  // namespace
}  // namespace engine::tween
