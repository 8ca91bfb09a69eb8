/*
 * Checks two small services: the log, with its tags, levels and removal of rich text marks, and
 * the hooks that run when a lifetime ends. Captured entries and a list of numbers stand as the
 * record of what happened and in which order.
 */
#include <gtest/gtest.h>

#include "engine/Lifetime.h"
#include "engine/Log.h"

using namespace engine;

TEST(Log, CaptureRecordsTaggedLinesByLevel) {
    LogCapture capture;
    Log::Info("Currency", "Set Coins 5");
    Log::Error("Load Shop.dat error: bad");
    EXPECT_EQ(capture.Entries().at(0).text, "[Currency] Set Coins 5");
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_EQ(capture.Count("Set Coins"), 1);
}

TEST(Log, RichTextMessagesAreLoggedWithTheirWordsOnly) {
    LogCapture capture;
    // Only known formatting tags are taken out; a lone < or an unknown tag stays, and entities
    // such as &amp; are not decoded.
    const std::pair<const char*, const char*> cases[] = {
        {"<color=yellow>[InitHardCur] 200 0</color>", "[InitHardCur] 200 0"},
        {"<b><color=#0059AB>Mia</color></b> is here", "Mia is here"},
        {"2 < 3 and a <tag> that is none", "2 < 3 and a <tag> that is none"},
        {"ViewBuilder: End() with no container open", "ViewBuilder: End() with no container open"},
        {"<color=cyan>Event Ended! Q&amp;A &lt;3</color>", "Event Ended! Q&amp;A &lt;3"},
        {"key &lt;b&gt; & more", "key &lt;b&gt; & more"},
        {"<b>first</b>\nsecond <i>line</i>", "first\nsecond line"},
    };
    for (const auto& [message, logged] : cases) Log::Info(message);
    // Entries are matched by position, so each message has to give one entry, even the one with a
    // line break in it.
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(capture.Entries().at(i).text, cases[i].second);
}

TEST(Lifetime, HooksRunNewestFirstOnceAndWeakSeesTheEnd) {
    std::vector<int> order;
    Lifetime::Weak weak;
    {
        Lifetime life;
        // The weak handle is declared outside the block so that it can be asked after the lifetime
        // is gone.
        weak = life.GetWeak();
        life.AddHook([&] { order.push_back(1); });
        auto id = life.AddHook([&] { order.push_back(2); });
        life.AddHook([&] { order.push_back(3); });
        life.RemoveHook(id);
        EXPECT_TRUE(weak.Alive());
        life.End();
        // A second End runs nothing again, and neither does the destructor at the end of the
        // block.
        life.End();
        life.AddHook([&] { order.push_back(4); });  // already ended: runs at once
    }
    EXPECT_FALSE(weak.Alive());
    // Hook 2 was removed, so 3 and 1 run newest first; 4 follows as it was added after the end.
    EXPECT_EQ(order, (std::vector<int>{3, 1, 4}));
}
