/*
 * Drives MenuLevelStart::GoToLevel over a small level catalogue of its own and checks that a start
 * gets its answer in time, with the right result. Start adds an empty slot to the answers and
 * launches a Run coroutine, which fills that slot when GoToLevel returns; the tests step frames
 * until the last slot has a value. The catalogue's loaders count their runs, which tells a shared
 * or kept load from a new one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/task/Task.h"
#include "game/progress/LevelAsset.h"
#include "game/progress/ProgressLevelData.h"
#include "menu/MenuLevelStart.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

// Level entries over a catalogue of the test's: "level_ok" loads, "level_bad" fails while `failing` holds.
class MenuLevelStartTest : public testsupport::GameEngineFixture {
protected:
    MenuLevelStartTest() {
        auto& assets = engine::Assets::Current();
        assets.Add<LevelAsset>("level_ok", [this] {
            ++loads;
            auto asset = std::make_shared<LevelAsset>();
            asset->sceneName = "NoSuchScene";
            return asset;
        });
        assets.Add<LevelAsset>("level_bad", [this]() -> std::shared_ptr<LevelAsset> {
            ++loads;
            if (failing) return nullptr;
            return std::make_shared<LevelAsset>();
        });
    }
    // Starts a level; its answer lands in `answers` (none while it waits).
    void Start(ProgressLevelData* entry, double bound = 2.0) {
        // The new slot is addressed by index and not by reference, since a later Start may move
        // the vector's storage while this one still waits.
        answers.emplace_back();
        // The lambda keeps the raw pointer, so the entry has to outlive the task.
        Run(owner, [entry] { return entry; }, bound, answers.size() - 1).Forget();
    }
    engine::Task<> Run(engine::TaskOwner, MenuLevelStart::EntryOf entryOf, double bound, size_t slot) {
        const bool ok = co_await MenuLevelStart::GoToLevel(owner, entryOf, bound, "the test level");
        answers[slot] = ok;
    }
    static ProgressLevelData Entry(std::string key) { return ProgressLevelData(ProgressNodeType::Normal, std::move(key), 0.f, 0, false, 0, 0, 1); }

    engine::Lifetime owner;
    std::vector<std::optional<bool>> answers;
    int loads = 0;
    bool failing = true;
};

TEST_F(MenuLevelStartTest, EveryStartIsAnsweredOnceAndAFailedLoadIsTriedAgainByTheNextStart) {
    struct Case {
        const char* name;
        const char* key;
        int starts;  // in one frame
        double bound;
        bool loaded;
        int loadsAfter;
        const char* logged;
    };
    const Case cases[] = {
        {"a level that loads", "level_ok", 1, 2.0, true, 1, nullptr},
        {"two starts in one frame", "level_ok", 2, 2.0, true, 1, nullptr},
        {"a key the catalogue lacks", "level_missing", 1, 25.0, false, 0, "could not be loaded"},
        {"a failed load, two starts", "level_bad", 2, 2.0, false, 1, "Load data error!"},
        {"past the bound", "level_ok", 1, 0.05, false, 1, "could not be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loads = 0;
        answers.clear();
        // Three cases use "level_ok"; without the unload the later ones would find it loaded and
        // count 0 loads.
        engine::Assets::Current().Unload(c.key);
        ProgressLevelData entry = Entry(c.key);
        engine::LogCapture log;
        // No frame is stepped between the starts, so the second one meets the first one's load
        // still running.
        for (int i = 0; i < c.starts; ++i) Start(&entry, c.bound);
        // A missing key is answered without waiting out its bound.
        ASSERT_TRUE(StepUntil([&] { return answers.back().has_value(); }, 60)) << "answered well within 25 s";
        Step(30);
        // An empty optional equals neither true nor false, so a start left without an answer fails
        // here too.
        for (const auto& a : answers) EXPECT_EQ(a, c.loaded);
        EXPECT_EQ(loads, c.loadsAfter) << "starts together share one load";
        if (c.logged) {
            EXPECT_GE(log.Count(engine::LogLevel::Error, c.logged), 1);
        }
    }
}

TEST_F(MenuLevelStartTest, TheStartAfterAFailureLoadsAgain) {
    ProgressLevelData entry = Entry("level_bad");
    Start(&entry);
    ASSERT_TRUE(StepUntil([&] { return answers.back().has_value(); }, 60));
    EXPECT_EQ(answers.back(), false);
    failing = false;
    Start(&entry);
    ASSERT_TRUE(StepUntil([&] { return answers.back().has_value(); }, 60));
    EXPECT_EQ(answers.back(), true);
    // One load that failed and one that returned an asset: had the failure been kept as the
    // result, the count would still be 1.
    EXPECT_EQ(loads, 2);

    // A start past its bound leaves the load running; the next start finds it loaded.
    ProgressLevelData slow = Entry("level_ok");
    Start(&slow, 0.05);
    ASSERT_TRUE(StepUntil([&] { return answers.back().has_value(); }, 60));
    EXPECT_EQ(answers.back(), false);
    Start(&slow);
    ASSERT_TRUE(StepUntil([&] { return answers.back().has_value(); }, 60));
    EXPECT_EQ(answers.back(), true);
}

}  // namespace
