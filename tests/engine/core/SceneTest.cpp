/*
 * Loads and unloads small scenes and checks when their objects live and die relative to the frame.
 * Each of the three standard scenes holds one root with a probe, so the journal shows the teardown
 * of one scene against the start of the next. Operations are followed through progress, completion
 * and callbacks, with frames stepped by hand between the checks.
 */
#include <gtest/gtest.h>

#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "support/EngineFixture.h"
#include "Probe.h"

using namespace engine;

class SceneTest : public testsupport::EngineFixture {
protected:
    SceneTest() {
        auto scene = [this](std::string name) {
            // The builder names no scene for its root; the object joins the scene being built. The
            // name is captured by value because the builder runs long after this lambda's
            // parameter is gone.
            GetEngine().GetRegistry().AddScene(name, [this, name](Scene&) {
                SceneObject::Create(name + "Root").AddComponent<Probe>(journal, name);
            });
        };
        scene("Menu");
        scene("Gameplay");
        scene("Overlay");
    }
    SceneManager& Scenes() { return GetEngine().GetScenes(); }
    Journal journal;
    Lifetime owner;
};

TEST_F(SceneTest, AHeldLoadStaysAtPointNineThenBuildsAndCompletesAFrameLater) {
    Scenes().LoadScene("Menu");
    journal.Take();
    SceneOperation op = Scenes().LoadSceneAsync("Gameplay", LoadSceneMode::Single, false);
    bool completed = false;
    op.OnCompleted(owner, [&] { completed = true; });
    EXPECT_FLOAT_EQ(op.Progress(), 0);
    // With activation held back, progress goes from 0 to 0.9 in the first frame and stays there,
    // and no scene exists yet.
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_FLOAT_EQ(op.Progress(), 0.9f);
        EXPECT_EQ(op.GetScene(), nullptr);
    }
    journal.Take();
    op.SetAllowActivation(true);
    Step();
    EXPECT_FLOAT_EQ(op.Progress(), 1);
    // Progress reaches 1 in the frame that builds the scene, but IsDone and the callback come one
    // frame later, so the two must not be treated as the same signal.
    EXPECT_FALSE(op.IsDone());
    EXPECT_FALSE(completed);
    ASSERT_NE(op.GetScene(), nullptr);
    // Menu still gets its Update in this frame because the task phase follows it, but no
    // LateUpdate, since its objects are gone by then.
    EXPECT_EQ(Scenes().GetActiveScene(), op.GetScene());
    // Built in the task phase: awake at once; the old scene's objects destroyed first.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"Menu.Update", "Menu.OnDisable", "Menu.OnDestroy",
                                                         "Gameplay.Awake", "Gameplay.OnEnable"}));
    Step();
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(Scenes().FindScene("Menu"), nullptr);
}

TEST_F(SceneTest, SingleLoadKeepsKeptObjectsAndNewRootsGoToTheActiveScene) {
    Scenes().LoadScene("Menu");
    Ref<SceneObject> keeper = SceneObject::Create("GameManager");
    Scenes().Keep(*keeper);
    Scenes().LoadScene("Overlay", LoadSceneMode::Additive);
    EXPECT_EQ(Scenes().GetActiveScene()->GetName(), "Menu");  // additive leaves the active scene
    Ref<SceneObject> loose = SceneObject::Create("loose");
    EXPECT_EQ(loose->GetScene()->GetName(), "Menu");

    // A single load clears both loaded scenes, including loose, which had joined Menu as the
    // active scene. The kept object survives it.
    Scenes().LoadScene("Gameplay");
    Step();
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(loose);
    EXPECT_EQ(GetWorld().Find("MenuRoot"), nullptr);
    EXPECT_EQ(GetWorld().Find("OverlayRoot"), nullptr);
    EXPECT_NE(GetWorld().Find("GameplayRoot"), nullptr);
    ASSERT_EQ(Scenes().LoadedScenes().size(), 1u);
    EXPECT_EQ(SceneObject::Create("late").GetScene()->GetName(), "Gameplay");
}

TEST_F(SceneTest, UnloadDestroysItsObjectsAtOnceAndCompletesAtTheNextTaskPhase) {
    Scenes().LoadScene("Menu");
    Scenes().LoadScene("Overlay", LoadSceneMode::Additive);
    Ref<SceneObject> root = GetWorld().Find("OverlayRoot");
    journal.Take();
    bool completed = false;
    SceneOperation op = Scenes().UnloadSceneAsync("Overlay");
    op.OnCompleted(owner, [&] { completed = true; });
    // No frame has been stepped yet, so the ref being dead shows that the objects went during the
    // call itself.
    EXPECT_FALSE(root);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"Overlay.OnDisable", "Overlay.OnDestroy"}));
    EXPECT_FALSE(completed);
    Step();
    EXPECT_TRUE(completed);
    EXPECT_NE(GetWorld().Find("MenuRoot"), nullptr);
}

TEST_F(SceneTest, UnknownScenesFailWithALogAndStillComplete) {
    LogCapture log;
    Log::SetConsoleEnabled(false);
    EXPECT_EQ(Scenes().LoadScene("Nowhere"), nullptr);
    SceneOperation op = Scenes().LoadSceneAsync("Nowhere");
    Step();
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(op.Failed());
    // One line from the direct load and one from the asynchronous one.
    EXPECT_EQ(log.Count("no scene named 'Nowhere'"), 2);
}

namespace {
class RecordingScope : public SceneScope {
public:
    explicit RecordingScope(Journal& j) : journal(j) {}
    void OnBuilt(Scene& s) override { journal.Add(s.GetName() + " built"); }
    void OnAwoken(Scene& s) override { journal.Add(s.GetName() + " awoken"); }
    void OnUnloading(Scene& s) override { journal.Add(s.GetName() + " unloading"); }
    Journal& journal;
};
}  // namespace

TEST_F(SceneTest, ASceneScopeIsToldAroundAwakeAndBeforeUnload) {
    GetEngine().GetRegistry().AddScene("Scoped", [this](Scene& scene) {
        SceneObject::Create("s").AddComponent<Probe>(journal, "s");
        // Installed after the probe was added, yet OnBuilt is logged before s.Awake, because
        // waking waits until the builder has returned. On unload the scope is told while the
        // scene's objects are still enabled.
        scene.SetScope(std::make_unique<RecordingScope>(journal));
    });
    Scenes().LoadScene("Scoped");
    Scenes().LoadScene("Menu");
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"Scoped built", "s.Awake", "s.OnEnable", "Scoped awoken",
                                                         "Scoped unloading", "s.OnDisable", "s.OnDestroy",
                                                         "Menu.Awake", "Menu.OnEnable"}));
}
