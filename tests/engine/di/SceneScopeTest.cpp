/*
 * Checks how a LifetimeScope owned by a scene fits into the lives of the scene's objects:
 * injection comes before Awake, and Dispose before the objects are destroyed. SetUp only registers
 * a builder; loading the scene runs it, and the components and the entry point it makes write into
 * one journal. The test then instantiates a prefab through the scope, destroys a registered
 * component and unloads the scene, reading the journal along the way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneManager.h"
#include "engine/di/LifetimeScope.h"
#include "support/EngineFixture.h"

namespace kinloom_test {

using engine::di::LifetimeScope;
using Journal = std::vector<std::string>;

struct Greeter {
    std::string text = "hello";
};

// A component that needs a Greeter: injected before its Awake, whether it is a scene component or a view.
class View : public engine::Component, public engine::di::Injectable {
public:
    // Must be set before Inject or Awake runs, since both write through it without a null check.
    Journal* journal = nullptr;
    void Inject(engine::di::Resolver& r) override {
        greeter_ = &r.Resolve<Greeter>();
        journal->push_back("Inject " + GetName());
    }

protected:
    // The " with hello" part appears only if Inject has already set greeter_, so the text itself
    // proves the order.
    void Awake() override { journal->push_back("Awake " + GetName() + (greeter_ ? " with " + greeter_->text : "")); }
    void OnDestroy() override { journal->push_back("OnDestroy " + GetName()); }

private:
    Greeter* greeter_ = nullptr;
};

struct Handler {
    Journal& journal;
    void Initialize() { journal.push_back("Initialize"); }
    void Dispose() { journal.push_back("Dispose"); }
};

class SceneScopeTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        GetEngine().GetRegistry().AddScene("Lobby", [this](engine::Scene& scene) {
            auto scope = std::make_unique<LifetimeScope>("Lobby");
            Create("Canvas");
            auto& view = Create("Header").AddComponent<View>();
            // AddComponent cannot have run Awake yet, as the journal pointer would still be null.
            // Awake waits until the scope has injected the view.
            view.journal = &journal;
            scope->RegisterComponent(view);
            scope->RegisterInstance(std::make_unique<Greeter>());
            scope->RegisterEntryPoint<Handler>([this](LifetimeScope&) { return std::make_unique<Handler>(Handler{journal}); },
                                               engine::di::Calls<engine::di::Call::Initialize, engine::di::Call::Dispose>{});
            // Taken before the move, because SetScope receives the ownership. The pointer is good
            // until the scene is unloaded.
            lobby = scope.get();
            scene.SetScope(std::move(scope));
        });
    }

    Journal journal;
    LifetimeScope* lobby = nullptr;
};

TEST_F(SceneScopeTest, SceneScopeInjectsBeforeAwakeAndDisposesBeforeTheObjectsGo) {
    engine::SceneManager::Current().LoadScene("Lobby", engine::LoadSceneMode::Additive);
    EXPECT_EQ(journal, (Journal{"Inject Header", "Awake Header with hello", "Initialize"}));

    journal.clear();
    engine::Prefab window{"Window", [this](engine::SceneObject& root) {
                              root.AddComponent<View>().journal = &journal;
                              auto& child = Create("Body", &root).AddComponent<View>();
                              child.journal = &journal;
                          }};
    // The whole new tree is injected before the first Awake in it, so Window's Awake can rely on
    // Body being injected too.
    lobby->Instantiate(window, GetWorld().Find("Canvas"));
    EXPECT_EQ(journal,
              (Journal{"Inject Window", "Inject Body", "Awake Window with hello", "Awake Body with hello"}));

    EXPECT_EQ(LifetimeScope::Of(engine::SceneManager::Current().FindScene("Lobby")), lobby);
    engine::DestroyImmediate(*GetWorld().Find("Header"));
    engine::Log::SetConsoleEnabled(false);
    EXPECT_THROW(lobby->Resolve<View>(), engine::di::ResolveError);  // a destroyed component is not handed out
    engine::Log::SetConsoleEnabled(true);

    journal.clear();
    engine::SceneManager::Current().UnloadSceneAsync("Lobby");
    ASSERT_FALSE(journal.empty());
    // Dispose must be the first line, so entry points can still use the scene's objects. Header
    // was destroyed earlier, so the instantiated Window stands for the objects that go with the
    // scene.
    EXPECT_EQ(journal.front(), "Dispose");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "OnDestroy Window"), journal.end());
}

}  // namespace kinloom_test
