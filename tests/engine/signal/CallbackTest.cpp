#include "engine/Callback.h"
#include "engine/DisposeBag.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// A listener that owns a heap buffer its handler writes to: calling the handler after the listener is gone
// is a use after free that ASan reports.
struct Listener {
    Lifetime lifetime;
    std::unique_ptr<std::vector<std::string>> seen = std::make_unique<std::vector<std::string>>();
    Lifetime& GetLifetime() { return lifetime; }
};

TEST(Callback, InvokesInAddOrderAndRemovesByConnection) {
    Lifetime owner;
    Callback<int> cb;
    std::vector<std::string> calls;
    auto a = cb.Add(owner, [&](int v) { calls.push_back("a" + std::to_string(v)); });
    cb.Add(owner, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    cb.Invoke(1);
    cb.Remove(a);
    EXPECT_FALSE(a.Connected());
    cb(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(Callback, HandlerRemovedDuringInvokeIsSkipped) {
    Lifetime first;
    auto victim = std::make_unique<Listener>();
    Callback<> cb;
    int firstCalls = 0, lateCalls = 0;
    cb.Add(first, [&] {
        ++firstCalls;
        victim.reset();  // ends the next handler's owner and frees what it writes to
        cb.Add(first, [&] { ++lateCalls; });
    });
    Listener* raw = victim.get();
    cb.Add(*raw, [raw] { raw->seen->push_back("called"); });
    cb.Invoke();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(lateCalls, 0);  // added during the invoke: waits for the next one
    EXPECT_EQ(cb.Count(), 2u);
    cb.Invoke();
    EXPECT_EQ(lateCalls, 1);
}

TEST(Callback, HandlerRemovingItselfWhileRunningStaysValid) {
    Lifetime owner;
    Callback<> cb;
    Callback<>::Connection self;
    std::string text = "still here";
    std::string seen;
    self = cb.Add(owner, [&, text] {
        self.Disconnect();
        seen = text;  // the capture must outlive the removal
    });
    cb.Invoke();
    EXPECT_EQ(seen, "still here");
    EXPECT_TRUE(cb.Empty());
}

TEST(Callback, OwnerEndDropsItsHandlers) {
    Lifetime stays;
    auto goes = std::make_unique<Listener>();
    Callback<int> cb;
    int kept = 0;
    cb.Add(stays, [&](int) { ++kept; });
    Listener* raw = goes.get();
    cb.Add(*raw, [raw](int) { raw->seen->push_back("x"); });
    goes.reset();
    EXPECT_EQ(cb.Count(), 1u);
    cb.Invoke(0);
    EXPECT_EQ(kept, 1);

    Lifetime ended;
    ended.End();
    auto none = cb.Add(ended, [](int) { FAIL(); });
    EXPECT_FALSE(none.Connected());
    cb.Invoke(0);
}

TEST(Callback, CallbackGoneFirstLeavesOwnerClean) {
    Lifetime owner;
    Callback<>::Connection c;
    {
        Callback<> cb;
        c = cb.Add(owner, [] {});
    }
    EXPECT_FALSE(c.Connected());
    c.Disconnect();
    owner.End();  // its hook was removed with the callback: nothing dangles
}

TEST(Callback, ThrowingHandlerStopsTheRestUnlessCatching) {
    Lifetime owner;
    Callback<> cb;
    std::vector<int> calls;
    cb.Add(owner, [&] { calls.push_back(1); });
    cb.Add(owner, [&] {
        calls.push_back(2);
        throw std::runtime_error("boom");
    });
    cb.Add(owner, [&] { calls.push_back(3); });
    EXPECT_THROW(cb.Invoke(), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    calls.clear();
    Log::SetConsoleEnabled(false);
    LogCapture log;
    cb.InvokeCatching();
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log.Contains("boom"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Callback, ScopedConnectionsAndBagsRemoveBeforeTheOwnerEnds) {
    Lifetime owner;
    Callback<int> cb;
    std::vector<int> seen;
    {
        DisposeBag bag;
        bag += cb.Add(owner, [&](int v) { seen.push_back(v); });
        Subscription scoped = cb.Add(owner, [&](int v) { seen.push_back(10 * v); }).Scoped();
        cb.Invoke(1);
    }
    cb.Invoke(2);  // both gone while their owner lives
    EXPECT_EQ(seen, (std::vector<int>{1, 10}));
    EXPECT_TRUE(cb.Empty());

    // A handle whose handler already went with its owner does nothing when it goes.
    auto gone = std::make_unique<Lifetime>();
    Subscription late = cb.Add(*gone, [&](int) { seen.push_back(-1); }).Scoped();
    gone.reset();
    late.Dispose();
    {
        Subscription held = cb.Subscribe([&](int v) { seen.push_back(100 * v); });
        cb.Invoke(3);
    }
    cb.Invoke(4);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 300}));
}

TEST(Callback, OrderThenAdditionAndOneShotInvokes) {
    Lifetime owner;
    Callback<> cb;
    std::vector<std::string> calls;
    cb.Add(owner, [&] { calls.push_back("b"); });
    cb.Add(owner, [&] { calls.push_back("first"); }, -1);
    cb.Add(owner, [&] {
        calls.push_back("c");
        cb.Add(owner, [&] { calls.push_back("next time"); });
    });
    cb.InvokeOnce("one shot");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "b", "c"}));
    EXPECT_EQ(cb.Count(), 1u);  // only the one added during the call stays
    cb.InvokeOnce("one shot");
    EXPECT_EQ(calls.back(), "next time");
    EXPECT_TRUE(cb.Empty());
}

}  // namespace
}  // namespace engine
