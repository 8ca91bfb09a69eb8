#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/di/LifetimeScope.h"
#include "game/GameConstants.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "lobby/AddressableUI.h"
#include "support/GameEngineFixture.h"
#include "TestScenes.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;

// Every error line of the capture, for the failure message.
std::string Errors(const LogCapture& log) {
    std::string out;
    for (const auto& e : log.Entries())
        if (e.level == LogLevel::Error) out += "\n  " + e.text;
    return out;
}

// Every key the game registers (kinloom::RegisterAll, as main.cpp calls it) builds on the null backend
// without an error line, and its objects are gone once destroyed.
class RegisteredKeysTest : public testsupport::GameEngineFixture {
protected:
    // The couple scene starts the level of the current progression entry at once: one shipped couple level.
    static void UseCoupleLevel() {
        kinloom::GameProgressManager* progress = kinloom::GameManager::Instance()->ProgressManager();
        progress->SetLevelNumber(1, false);
        kinloom::ProgressLevelHandler table;
        table._ftueLevelsData.push_back(kinloom::ProgressLevelData(kinloom::ProgressNodeType::Match, "CoupleLevel1", 0, 0, false, 0, 0, 1));
        progress->SetTable(kinloom::ProgressionMode::Normal, table);
    }
    void Built(const std::string& what, const engine::Prefab& prefab, SceneObject* parent) {
        LogCapture log;
        SceneObject* root = engine::Instantiate(prefab, parent);
        ASSERT_NE(root, nullptr) << what;
        Ref<SceneObject> ref(root);
        Step(2);
        EXPECT_TRUE(ref) << what << " destroyed itself while idle";
        if (ref) engine::Destroy(*ref);
        Step();
        EXPECT_FALSE(ref) << what << " outlived its destruction";
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << what << Errors(log);
    }
};

TEST_F(RegisteredKeysTest, EveryPrefabAndWindowBuildsAndDestroysCleanly) {
    const engine::Registry& registry = GetEngine().GetRegistry();
    ASSERT_FALSE(registry.PrefabKeys().empty());
    ASSERT_FALSE(registry.WindowKeys().empty());
    for (const char* key : {"RaceCooldownWindow", "RaceProgressWindow"}) EXPECT_NE(registry.FindWindow(key), nullptr) << key;
    SceneObject& canvas = SceneObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    for (const std::string& key : registry.PrefabKeys()) {
        const engine::Prefab* prefab = registry.FindPrefab(key);
        ASSERT_NE(prefab, nullptr) << key;
        // Views go on a canvas, world objects at the root of the scene.
        Built("prefab " + key, *prefab, prefab->uiRoot ? &canvas : nullptr);
    }
    for (const std::string& key : registry.WindowKeys()) {
        const engine::Prefab* window = registry.FindWindow(key);
        ASSERT_NE(window, nullptr) << key;
        Built("window " + key, *window, &canvas);
    }
}

// As a window registry makes them: through a scope of the run (injected before Awake), under the registry's
// parent, and hidden until shown.
TEST_F(RegisteredKeysTest, EveryWindowKeyBuildsInactiveThroughAScope) {
    apptest::RegisterTestScenes(GetEngine().GetRegistry());
    engine::di::LifetimeScope* global = apptest::LoadTestScene("TestBoot");
    ASSERT_NE(global, nullptr);
    engine::di::LifetimeScope scope("Windows", global);
    SceneObject& canvas = SceneObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    for (const std::string& key : GetEngine().GetRegistry().WindowKeys()) {
        LogCapture log;
        kinloom::AddressableUI<engine::Component> handle(key, &canvas, &scope);
        engine::Task<Ref<engine::Component>> made = handle.GetAsync();
        ASSERT_TRUE(StepUntil([&] { return made.IsDone(); }, 10)) << key;
        Ref<engine::Component> window = made.Result();
        ASSERT_TRUE(window) << key << Errors(log);
        EXPECT_EQ(window->GetSceneObject().GetParent(), &canvas) << key;
        EXPECT_FALSE(window->GetSceneObject().IsActiveSelf()) << key;
        EXPECT_FALSE(handle.IsOpen()) << key;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << key << Errors(log);
    }
}

TEST_F(RegisteredKeysTest, EverySceneLoadsAndLeavesNothingBehindWhenReplaced) {
    const std::vector<std::string>& names = GetEngine().GetRegistry().SceneNames();
    ASSERT_FALSE(names.empty());
    // An empty scene to replace each one with, so only the kept objects may survive it.
    GetEngine().GetRegistry().AddScene("Empty", [](engine::Scene&) {});
    apptest::RegisterTestScenes(GetEngine().GetRegistry());
    for (const std::string& name : names) {
        if (name == "Empty" || name.rfind("Test", 0) == 0) continue;
        LogCapture log;
        engine::Scene* scene = nullptr;
        if (name == kinloom::SceneLoader::kLobbyScene || name == kinloom::SceneLoader::kGameScene) {
            // A scene scope of the newer generation is a child of the run's scope.
            ASSERT_NE(GetEngine().GetScenes().LoadScene("TestBoot"), nullptr);
            scene = GetEngine().GetScenes().LoadScene(name, engine::LoadSceneMode::Additive);
        } else {
            if (name == kinloom::GameConstants::SceneNameGameplayCouple) UseCoupleLevel();
            scene = GetEngine().GetScenes().LoadScene(name);
        }
        ASSERT_NE(scene, nullptr) << name;
        Step(2);
        std::vector<Ref<SceneObject>> built(scene->RootObjects().begin(), scene->RootObjects().end());
        EXPECT_FALSE(built.empty()) << name << " built nothing";
        ASSERT_NE(GetEngine().GetScenes().LoadScene("Empty"), nullptr);
        Step(2);
        for (const auto& o : built) {
            if (!o) continue;
            EXPECT_TRUE(GetWorld().IsKeptScene(o->GetScene())) << name << ": " << o->GetName() << " outlived its scene";
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << name << Errors(log);
    }
}

}  // namespace
