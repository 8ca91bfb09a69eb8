/*
 * Stores different kinds of value under one preference key and checks what AdShowCount makes of
 * each: the count it reads, whether it logs, and what the next Add returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "platform/AdShowCount.h"
#include "platform/PlatformFixture.h"

namespace {

using kinloom::AdShowCount;
using AdShowCountTest = platformtest::PlatformTest;

// A stored count that is not a whole number, or is negative, reads 0 with a log line; a sound one as it is.
TEST_F(AdShowCountTest, AStoredCountThatIsNoCountReadsZero) {
    constexpr const char* kKey = "IntAdManager_ShowCount";
    struct Case {
        const char* name;
        std::function<void(engine::Prefs&)> store;
        int expected;
        bool logged;
    };
    for (const Case& c : {Case{"none yet", [](engine::Prefs&) {}, 0, false},
                          Case{"a count", [](engine::Prefs& p) { p.SetInt(kKey, 4); }, 4, false},
                          Case{"a text", [](engine::Prefs& p) { p.SetString(kKey, "many"); }, 0, true},
                          Case{"a fraction", [](engine::Prefs& p) { p.SetFloat(kKey, 2.5f); }, 0, true},
                          Case{"negative", [](engine::Prefs& p) { p.SetInt(kKey, -3); }, 0, true}}) {
        auto& prefs = engine::Prefs::Current();
        // The preferences are shared by the cases, so the value of the case before has to go
        // first; "none yet" stores nothing and needs the key absent.
        prefs.DeleteKey(kKey);
        c.store(prefs);
        // Capturing starts after the store, so a line found here comes from the count and not from
        // writing the preference.
        engine::LogCapture log;
        AdShowCount count(kKey);
        count.Load();
        EXPECT_EQ(count.Get(), c.expected) << c.name;
        EXPECT_EQ(log.Contains("is not a count"), c.logged) << c.name;
        // Adding goes on from the value that was read: a stored 4 gives 5, and a stored -3 reads 0
        // and gives 1.
        EXPECT_EQ(count.Add(1), c.expected + 1) << c.name;
    }
}

}  // namespace
