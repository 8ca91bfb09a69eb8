/*
 * Exercises synchronous publishing: handlers run inside Publish, in subscription order, and write
 * to local counters or vectors that the test then compares. A subscription lasts until its handle
 * is disposed, its owner ends or the bag holding it goes. Most tests build their own bus, so their
 * channels start empty; the last one checks the bus that belongs to an engine.
 */
#include "engine/MessageBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/DisposeBag.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

struct Ping {
    int value = 0;
};
// The Buffered constant is what sets this message apart from Ping: its channel keeps the last
// published value and hands it to a later subscriber.
struct SoundFlag {
    static constexpr bool Buffered = true;
    bool on = true;
};

TEST(MessageBus, PublishesInSubscriptionOrderUntilDisposed) {
    MessageBus bus;
    std::vector<std::string> calls;
    auto a = bus.Subscribe<Ping>([&](const Ping& p) { calls.push_back("a" + std::to_string(p.value)); });
    auto b = bus.Subscribe<Ping>([&](const Ping& p) { calls.push_back("b" + std::to_string(p.value)); });
    bus.Publish(Ping{1});
    a.Dispose();
    bus.Publish(Ping{2});
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(MessageBus, MessageWithoutSubscribersIsDropped) {
    MessageBus bus;
    bus.Publish(Ping{7});
    int calls = 0;
    auto s = bus.Subscribe<Ping>([&](const Ping&) { ++calls; });
    EXPECT_EQ(calls, 0);
    // The count goes from 0 to 1 here, so the earlier Ping{7} was neither stored nor replayed to
    // the new subscriber.
    bus.PublishEmpty<Ping>();
    EXPECT_EQ(calls, 1);
}

TEST(MessageBus, BufferedChannelHandsLateSubscriberTheLastValue) {
    MessageBus bus;
    bus.Publish(SoundFlag{true});
    bus.Publish(SoundFlag{false});
    std::vector<bool> seen;
    auto s = bus.Subscribe<SoundFlag>([&](const SoundFlag& f) { seen.push_back(f.on); });
    // Subscribing itself calls the handler, with false only: the newer value replaced the earlier
    // true instead of queueing behind it.
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    bus.Publish(SoundFlag{true});
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    ASSERT_TRUE(bus.Last<SoundFlag>().has_value());
    EXPECT_TRUE(bus.Last<SoundFlag>()->on);
}

// The first handler changes the subscriber list while it is being walked. Dropping second takes
// effect at once, so it is skipped although it was subscribed when the publish began. The late
// handler joins only from the next publish, which gives "first" and then "first", "late".
TEST(MessageBus, SnapshotSkipsDisposedAndDefersNewSubscribers) {
    MessageBus bus;
    std::vector<std::string> calls;
    std::optional<Subscription> second, late;
    auto first = bus.Subscribe<Ping>([&](const Ping&) {
        calls.push_back("first");
        second.reset();
        // The check keeps the second publish from replacing the late subscription with a new one.
        if (!late) late = bus.Subscribe<Ping>([&](const Ping&) { calls.push_back("late"); });
    });
    second = bus.Subscribe<Ping>([&](const Ping&) { calls.push_back("second"); });
    bus.Publish(Ping{});
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    bus.Publish(Ping{});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

// A publish from inside a handler runs to its end before the outer one goes on. Ping 1 reaches a,
// which publishes 2 to a and b, and only then does b see 1: a1, a2, b2, b1. The exception b throws
// at 2 is logged and reaches neither the nested nor the outer caller.
TEST(MessageBus, NestedPublishAndThrowingHandler) {
    MessageBus bus;
    std::vector<std::string> calls;
    auto a = bus.Subscribe<Ping>([&](const Ping& p) {
        calls.push_back("a" + std::to_string(p.value));
        if (p.value == 1) bus.Publish(Ping{2});
    });
    auto b = bus.Subscribe<Ping>([&](const Ping& p) {
        calls.push_back("b" + std::to_string(p.value));
        if (p.value == 2) throw std::runtime_error("handler failed");
    });
    Log::SetConsoleEnabled(false);
    LogCapture log;
    bus.Publish(Ping{1});
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
    EXPECT_TRUE(log.Contains("handler failed"));
}

TEST(MessageBus, OwnerEndAndBagEndSubscriptions) {
    MessageBus bus;
    int owned = 0, bagged = 0;
    auto owner = std::make_unique<Lifetime>();
    auto s = bus.Subscribe<Ping>(*owner, [&](const Ping&) { ++owned; });
    {
        DisposeBag bag;
        bag.Add(bus.Subscribe<Ping>([&](const Ping&) { ++bagged; }));
        bag += bus.Subscribe<SoundFlag>([&](const SoundFlag&) { ++bagged; });
        bus.Publish(Ping{});
        EXPECT_EQ(bag.Count(), 2u);
    }
    // The bag went with its scope, which ended the bagged subscriptions; this ends the remaining
    // one while its handle s is still alive. The second Ping therefore finds nobody, and both
    // counters stay at 1.
    owner.reset();
    bus.Publish(Ping{});
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(bagged, 1);
    EXPECT_EQ(bus.SubscriberCount<Ping>(), 0u);
}

TEST(MessageBus, SubscriptionOutlivingTheBusIsHarmless) {
    auto bus = std::make_unique<MessageBus>();
    Lifetime owner;
    auto s = bus->Subscribe<Ping>(owner, [](const Ping&) {});
    bus.reset();
    // The bus is already destroyed, so both the handle and the owner must cope with a subscription
    // whose bus no longer exists.
    s.Dispose();
    owner.End();
}

TEST(MessageBus, OnePerEngine) {
    testsupport::HeadlessEngine h;
    int calls = 0;
    auto s = MessageBus::Current().Subscribe<Ping>([&](const Ping&) { ++calls; });
    h.GetEngine().Module<MessageBus>().Publish(Ping{});
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
