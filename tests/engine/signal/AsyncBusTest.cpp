/*
 * Runs coroutine handlers through the message bus inside an engine fixture and records their
 * progress in a shared log. Handlers run up to their first wait inside PublishAsync, then finish
 * during a later Step. The order of log entries is therefore what proves which part ran in which
 * call.
 */
#include "engine/MessageBus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

struct ToggleSection {
    int section = 0;
};

// The coroutine keeps its own copy of name, which it reads again after the wait. Only the log is
// reached by pointer, so it has to outlive the suspended handlers.
Task<> Handle(TaskOwner owner, std::string name, ToggleSection m, CancelToken token, std::vector<std::string>* log) {
    log->push_back(name + " starts " + std::to_string(m.section));
    co_await NextFrame(token);
    log->push_back(name + " ends");
}

class AsyncBus : public testsupport::EngineFixture {
protected:
    Lifetime owner;
    std::vector<std::string> log;
};

TEST_F(AsyncBus, PublishStartsEveryHandlerAndReturnsBeforeTheyFinish) {
    MessageBus& bus = MessageBus::Current();
    auto a = bus.SubscribeAsync<ToggleSection>(
        [this](ToggleSection m, CancelToken t) { return Handle(owner, "a", m, t, &log); });
    auto b = bus.SubscribeAsync<ToggleSection>(
        owner, [this](ToggleSection m, CancelToken t) { return Handle(owner, "b", m, t, &log); });
    bus.PublishAsync(ToggleSection{6});
    log.push_back("returned");
    EXPECT_EQ(log, (std::vector<std::string>{"a starts 6", "b starts 6", "returned"}));
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a starts 6", "b starts 6", "returned", "a ends", "b ends"}));
    EXPECT_EQ(bus.AsyncSubscriberCount<ToggleSection>(), 2u);
    EXPECT_EQ(bus.SubscriberCount<ToggleSection>(), 0u);
}

TEST_F(AsyncBus, TheTokenReachesTheHandlers) {
    MessageBus& bus = MessageBus::Current();
    auto a = bus.SubscribeAsync<ToggleSection>(
        [this](ToggleSection m, CancelToken t) { return Handle(owner, "a", m, t, &log); });
    CancelSource cancel;
    bus.PublishAsync(ToggleSection{1}, cancel.Token());
    // The handler has already logged its start and is suspended on the token, so cancelling now
    // makes the wait throw and "a ends" is never written.
    cancel.Cancel();
    Log::SetConsoleEnabled(false);
    Step(2);
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a starts 1"}));
}

}  // namespace
}  // namespace engine
