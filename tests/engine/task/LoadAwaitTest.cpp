/*
 * Awaits scene and asset loads from coroutines while the fixture steps the engine. Results come
 * back through pointers to test locals or through the Task, and StepUntil gives up after 10
 * frames, so a load that never completes fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Registry.h"
#include "engine/task/LoadAwaitables.h"
#include "support/EngineFixture.h"

namespace {

using engine::Task;
using engine::TaskOwner;

class LoadAwaitTest : public testsupport::EngineFixture {};

// The coroutine runs on after the caller's statement has ended, so name is taken by value. The
// done and frame pointers lead to test locals, which must live until the load completes.
Task<> LoadThenMark(TaskOwner owner, std::string name, bool* done, int64_t* frame) {
    auto op = engine::SceneManager::Current().LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    co_await engine::Await(op);
    *done = true;
    *frame = engine::Engine::Current().GetTime().FrameCount();
}

TEST_F(LoadAwaitTest, SceneLoadCompletesAtTheTaskPhaseAfterItIsBuilt) {
    int64_t builtAt = -1, doneAt = -1;
    GetEngine().GetRegistry().AddScene("Room", [&](engine::Scene&) {
        builtAt = GetTime().FrameCount();
        Create("wall");
    });
    bool done = false;
    LoadThenMark(GetEngine(), "Room", &done, &doneAt).Forget();
    ASSERT_TRUE(StepUntil([&] { return done; }, 10));
    // The scene builder notes its frame number and the awaiting coroutine notes its own, so a
    // scene built in frame n resumes the awaiter in frame n + 1.
    EXPECT_EQ(doneAt, builtAt + 1);
    EXPECT_NE(GetWorld().Find("wall"), nullptr);

    bool unknownDone = false;
    engine::Log::SetConsoleEnabled(false);
    LoadThenMark(GetEngine(), "NoSuchScene", &unknownDone, &doneAt).Forget();  // fails, but still completes
    EXPECT_TRUE(StepUntil([&] { return unknownDone; }, 10));
    engine::Log::SetConsoleEnabled(true);
}

Task<engine::AssetStatus> LoadStatus(TaskOwner owner, std::string key) {
    auto handle = co_await engine::Await(engine::Assets::Current().LoadAsync<std::string>(key));
    co_return handle.Status();
}

TEST_F(LoadAwaitTest, AssetLoadKeepsNotFoundApartFromFailed) {
    auto& assets = GetEngine().GetAssets();
    assets.AddValue<std::string>("greeting", std::make_shared<std::string>("hello"));
    // A registered loader that yields a null pointer counts as Failed, while a key that was never
    // registered gives NotFound.
    assets.Add<std::string>("broken", [] { return std::shared_ptr<std::string>(); });
    engine::Log::SetConsoleEnabled(false);
    auto found = LoadStatus(GetEngine(), "greeting");
    auto missing = LoadStatus(GetEngine(), "nothing");
    auto failed = LoadStatus(GetEngine(), "broken");
    EXPECT_TRUE(StepUntil([&] { return found.IsDone() && missing.IsDone() && failed.IsDone(); }, 10));
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(found.Result(), engine::AssetStatus::Succeeded);
    EXPECT_EQ(missing.Result(), engine::AssetStatus::NotFound);
    EXPECT_EQ(failed.Result(), engine::AssetStatus::Failed);
}

}  // namespace
