/*
 * Checks how window handles load, keep and reorder their windows, and which handles a UIRoot
 * builds for its context. The fixture registers window recipes by key and puts a Marker in a
 * scope; a handle made from a key, a parent and that scope creates its window asynchronously, so
 * the tests hold a task and step frames until it ends. A failed load comes back as an empty Ref
 * and leaves the handle no longer loading. The last tests construct UIRoot components and compare
 * their handle keys and the parents of their windows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Canvas.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/ui/AdInfoWindow.h"
#include "lobby/AddressableUI.h"
#include "lobby/DirectReferenceUI.h"
#include "lobby/IUIWindow.h"
#include "lobby/UIRoot.h"
#include "support/GameEngineFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;
using namespace kinloom;

// What a window's injected field would be.
struct Marker {
    int value = 7;
};

// A window that records whether its injection came before its Awake.
class ProbeWindow : public engine::Component, public engine::di::Injectable {
public:
    // Resolves the Marker that the fixture registers in its scope, so a window made without
    // injection keeps a null pointer.
    void Inject(engine::di::Resolver& resolver) override { marker = &resolver.Resolve<Marker>(); }
    Marker* marker = nullptr;
    bool injectedAtAwake = false;

protected:
    // The order has to be noted at this moment: an injection that came later would still set the
    // marker, and a check after creation could not tell the difference.
    void Awake() override { injectedAtAwake = marker != nullptr; }
};

// Both kinds of handle must satisfy the same window interface; a mismatch stops the build instead
// of failing a test.
static_assert(IUIWindow<AddressableUI<ProbeWindow>, ProbeWindow>);
static_assert(IUIWindow<DirectReferenceUI<ProbeWindow>, ProbeWindow>);

// Declaration order matters in the members: the scope comes after the marker it refers to, and
// `windows` is created under `canvas`, which therefore has to be initialised first.
class UIRootRegistryTest : public testsupport::GameEngineFixture {
protected:
    UIRootRegistryTest() {
        scope.RegisterInstance(marker);
        canvas.AddComponent<engine::Canvas>();
        for (const char* key : {"Probe", "Other"}) AddWindow(key);
    }

    void AddWindow(const std::string& key) {
        // Stores a recipe and creates nothing yet, which is why Children() can be 1 with two keys
        // registered.
        GetEngine().GetRegistry().AddWindow({.key = key, .build = [](SceneObject& root) { root.AddComponent<ProbeWindow>(); }});
    }
    // Each call makes a separate handle parented to `windows`, the object whose children
    // Children() counts.
    std::unique_ptr<AddressableUI<ProbeWindow>> Handle(const std::string& key) {
        return std::make_unique<AddressableUI<ProbeWindow>>(key, &windows, &scope);
    }
    // Runs the task to its end (a few frames at most); the window it yields.
    Ref<ProbeWindow> Await(engine::Task<Ref<ProbeWindow>> task) {
        // A task still pending after 10 frames fails here, and the empty Ref returned below lets
        // the caller carry on without asking an unfinished task for its result.
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }, 10));
        return task.IsCompletedSuccessfully() ? task.Result() : Ref<ProbeWindow>();
    }
    int Children() const { return static_cast<int>(windows.GetTransform().ChildCount()); }

    Marker marker;
    engine::di::LifetimeScope scope{"Windows"};
    SceneObject& canvas = SceneObject::CreateUI("Canvas");
    SceneObject& windows = SceneObject::CreateUI("Windows", &canvas.GetTransform());
};

// The second request arrives while the first is still loading and has to join it. Equal results
// alone would not show that, so the child count also rules out a spare window left behind.
TEST_F(UIRootRegistryTest, ConcurrentGetsMakeOneInjectedInactiveWindow) {
    auto probe = Handle("Probe");
    engine::Task<Ref<ProbeWindow>> first = probe->GetAsync();
    engine::Task<Ref<ProbeWindow>> second = probe->GetAsync();
    // Checked before a single frame is stepped, so a load that finished inside GetAsync would fail
    // here.
    EXPECT_TRUE(probe->IsLoading());
    Ref<ProbeWindow> a = Await(std::move(first));
    Ref<ProbeWindow> b = Await(std::move(second));
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Children(), 1);
    EXPECT_FALSE(probe->IsLoading());
    EXPECT_EQ(a->GetSceneObject().GetName(), "Probe");
    EXPECT_TRUE(a->injectedAtAwake);
    // Hidden until its owner shows it.
    EXPECT_FALSE(a->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(probe->IsOpen());
    a->GetSceneObject().SetActive(true);
    EXPECT_TRUE(probe->IsOpen());
    // An active window under an inactive parent is not open.
    windows.SetActive(false);
    EXPECT_FALSE(probe->IsOpen());
}

// Sibling order is drawing order, so the last child is in front. Probe starts at 0 and Other at 1;
// asking for Probe again swaps them, and asking for Other swaps them back.
TEST_F(UIRootRegistryTest, AGetBringsAnExistingWindowInFrontOfLaterOnes) {
    auto probe = Handle("Probe");
    auto other = Handle("Other");
    Ref<ProbeWindow> p = Await(probe->GetAsync());
    Ref<ProbeWindow> o = Await(other->GetAsync());
    ASSERT_TRUE(p && o);
    EXPECT_EQ(o->GetSceneObject().GetTransform().GetSiblingIndex(), 1);
    EXPECT_EQ(Await(probe->GetAsync()), p);
    EXPECT_EQ(p->GetSceneObject().GetTransform().GetSiblingIndex(), 1);
    // The synchronous Get reorders too: Other had dropped to index 0 when Probe was brought
    // forward.
    EXPECT_EQ(other->Get(), o.Get());
    EXPECT_EQ(o->GetSceneObject().GetTransform().GetSiblingIndex(), 1);
}

// Get cannot wait for a load, so the first call returns null with an error but still sets the
// creation going.
TEST_F(UIRootRegistryTest, GetBeforeCreationLogsAndStartsIt) {
    auto probe = Handle("Probe");
    LogCapture log;
    EXPECT_EQ(probe->Get(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Can't Get an Addressable window before it is created, Please use GetAsync"), 1);
    // Relies on Get having started the load. Had it not, this condition would hold at once and the
    // next Get would return null again.
    EXPECT_TRUE(StepUntil([&] { return !probe->IsLoading(); }, 10));
    ProbeWindow* made = probe->Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Children(), 1);
    // Counts errors of any text, so the second, successful Get must not have logged one.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(UIRootRegistryTest, AKeyThatYieldsNoWindowIsLoggedAndLeavesTheHandleFree) {
    // A window registered without a builder gives no instance; a missing key no asset.
    GetEngine().GetRegistry().AddWindow({.key = "Hollow"});
    struct Case {
        const char* key;
        const char* logged;
    } cases[] = {{"Hollow", "Failed To Instantiate Window - Hollow"}, {"Missing", "No window asset for \"Missing\""}};
    for (const Case& c : cases) {
        auto handle = Handle(c.key);
        LogCapture log;
        engine::Task<Ref<ProbeWindow>> first = handle->GetAsync();
        // A request that joins a failing load must be released as well; left hanging, it would use
        // up the frames Await allows.
        engine::Task<Ref<ProbeWindow>> waiting = handle->GetAsync();
        EXPECT_FALSE(Await(std::move(first))) << c.key;
        EXPECT_FALSE(Await(std::move(waiting))) << c.key;
        EXPECT_FALSE(handle->IsLoading()) << c.key;
        EXPECT_TRUE(log.Contains(c.logged)) << c.key;
    }
}

// The loader throws on its first run and yields a prefab on its second, so the final request
// succeeds only if the handle forgot the failed load.
TEST_F(UIRootRegistryTest, ALoadThatThrowsClearsLoadingSoALaterGetRetries) {
    int loads = 0;
    GetEngine().GetAssets().Add<engine::Prefab>("Flaky", [&loads]() -> std::shared_ptr<engine::Prefab> {
        if (++loads == 1) throw std::runtime_error("disk gone");
        return std::make_shared<engine::Prefab>(
            engine::Prefab{.key = "Flaky", .build = [](SceneObject& root) { root.AddComponent<ProbeWindow>(); }});
    });
    auto flaky = Handle("Flaky");
    engine::Task<Ref<ProbeWindow>> first = flaky->GetAsync();
    engine::Task<Ref<ProbeWindow>> waiting = flaky->GetAsync();
    EXPECT_FALSE(Await(std::move(first)));
    EXPECT_FALSE(Await(std::move(waiting)));
    EXPECT_FALSE(flaky->IsLoading());
    Ref<ProbeWindow> retried = Await(flaky->GetAsync());
    EXPECT_TRUE(retried);
    // Three requests make two loads: the waiting one shared the load that threw, and the retry ran
    // the loader again.
    EXPECT_EQ(loads, 2);
}

// The handles each context builds, by key; an addressable property is empty where its set is not built.
std::vector<std::string> Keys(UIRoot& root) {
    // The order is relied on by the expected lists of the next test: seven handles that depend on
    // the context, then the five global ones.
    std::vector<std::string> keys;
    const AddressableWindow* handles[] = {root.Settings(),       root.DailyReward(),  root.SyncConflict(),   root.NotEnoughCoins(),
                                          root.ReviveWindow(),   root.Victory(),      root.IngameSettings(), root.LanguageSelect(),
                                          root.AdInfoWindow(),   root.StoryOffer(),   root.SkinOffer(),      root.PurchaseSuccess()};
    for (const AddressableWindow* h : handles) keys.push_back(h ? h->Key() : "-");
    return keys;
}

TEST_F(UIRootRegistryTest, EachContextBuildsItsSetAndTheGlobalOne) {
    const std::vector<std::string> global = {"LanguageSelect", "AdInfoWindow", "StoryPopup", "SkinPopup", "PurchaseSuccess"};
    // Takes the seven context entries by value and appends the five global keys, giving the twelve
    // that Keys returns. Context 2 bypasses it, as not even the global handles are built there.
    auto with = [&](std::vector<std::string> own) {
        own.insert(own.end(), global.begin(), global.end());
        return own;
    };
    struct Case {
        int context;
        std::vector<std::string> keys;
    } cases[] = {
        {0, with({"SettingsWindow", "DailyRewardWindow", "SyncConflict", "NotEnoughCoins", "-", "-", "-"})},
        {1, with({"-", "-", "-", "-", "ReviveView", "VictoryWindow", "IngameSettings"})},
        {2, std::vector<std::string>(12, "-")},
    };
    for (const Case& c : cases) {
        UIRoot& root = canvas.AddComponent<UIRoot>();
        // Set before Construct, which picks the handles to build by it.
        root.context = static_cast<RootContext>(c.context);
        root.Construct(&scope);
        EXPECT_EQ(Keys(root), c.keys) << "context " << c.context;
    }
}

TEST_F(UIRootRegistryTest, EachSceneHasItsOwnGlobalWindows) {
    LocalizerService localizer{nullptr, nullptr};
    scope.RegisterInstance(localizer);
    // The key has to equal the one UIRoot gives its own AdInfoWindow handle, or the handle would
    // find no window to build.
    GetEngine().GetRegistry().AddWindow({.key = "AdInfoWindow", .build = [](SceneObject& root) { root.AddComponent<AdInfoWindow>(); }});
    auto rootIn = [&](const char* name, RootContext context) -> UIRoot& {
        SceneObject& scene = SceneObject::CreateUI(name, &canvas.GetTransform());
        UIRoot& root = scene.AddComponent<UIRoot>();
        // Windows made through this root go under `parent`, so it must be in place before
        // Construct; the parent checks at the end depend on it.
        root.parent = &scene;
        root.context = context;
        root.Construct(&scope);
        return root;
    };
    UIRoot& lobby = rootIn("Lobby", RootContext::Lobby);
    UIRoot& game = rootIn("Game", RootContext::Game);
    ASSERT_TRUE(lobby.AdInfoWindow() && game.AdInfoWindow());
    auto made = [&](UIRoot& root) {
        engine::Task<Ref<AdInfoWindow>> task = root.AdInfoWindow()->GetAsync();
        EXPECT_TRUE(StepUntil([&] { return task.IsDone(); }, 10));
        return task.IsCompletedSuccessfully() ? task.Result() : Ref<AdInfoWindow>();
    };
    Ref<AdInfoWindow> inLobby = made(lobby);
    Ref<AdInfoWindow> inGame = made(game);
    ASSERT_TRUE(inLobby && inGame);
    // Both roots share one scope and one key, so a window cached by either of those would turn up
    // here as the same Ref twice.
    EXPECT_NE(inLobby, inGame);
    EXPECT_EQ(inLobby->GetSceneObject().GetParent(), &lobby.GetSceneObject());
    EXPECT_EQ(inGame->GetSceneObject().GetParent(), &game.GetSceneObject());
}

}  // namespace
