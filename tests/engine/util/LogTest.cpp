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

TEST(Lifetime, HooksRunNewestFirstOnceAndWeakSeesTheEnd) {
    std::vector<int> order;
    Lifetime::Weak weak;
    {
        Lifetime life;
        weak = life.GetWeak();
        life.AddHook([&] { order.push_back(1); });
        auto id = life.AddHook([&] { order.push_back(2); });
        life.AddHook([&] { order.push_back(3); });
        life.RemoveHook(id);
        EXPECT_TRUE(weak.Alive());
        life.End();
        life.End();
        life.AddHook([&] { order.push_back(4); });  // already ended: runs at once
    }
    EXPECT_FALSE(weak.Alive());
    EXPECT_EQ(order, (std::vector<int>{3, 1, 4}));
}
