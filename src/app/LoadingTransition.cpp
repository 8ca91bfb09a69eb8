/*
 * Shows and hides the full-screen covers and tells the rest of the program about it over the
 * message bus. Build creates the covers and wires them into the component, then Awake puts the
 * loading screen up and starts the splash timer. Later calls name a LoadingType, which
 * TransitionOf maps to a cover; the cover changes first and the signal follows. A cover that is
 * absent is skipped, yet the signal still goes out.
 */
#include "app/LoadingTransition.h"

#include "app/signals/LoadingSceneSignal.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Awaitables.h"
#include "foundation/ui/transitions/GameLoadingTransition.h"
#include "foundation/ui/transitions/RegularTransition.h"
#include "foundation/ui/transitions/TransitionViews.h"

namespace kinloom {

namespace {

// A missing prefab is logged and gives nullptr. Build stores that as it is, which is why the
// methods test each Ref before using it.
template <class T>
T* Instance(const engine::Registry& registry, const char* key, engine::SceneObject& parent) {
    const engine::Prefab* prefab = registry.FindPrefab(key);
    if (!prefab) {
        engine::Log::Error("Loading", std::string("no prefab ") + key);
        return nullptr;
    }
    return engine::Instantiate<T>(*prefab, &parent);
}

}  // namespace

void LoadingTransition::Inject(engine::di::Resolver& resolver) { loadingSignal = &resolver.Resolve<engine::MessageBus>(); }

// Calls the covers directly, since this class's own ImmediateShow and ImmediateHide would also
// publish a signal.
void LoadingTransition::Awake() {
    if (auto* game = gameLoadingTransition.Get()) game->ImmediateShow();
    if (auto* cover = transparentLoading.Get()) cover->ImmediateHide();
    // Not awaited: Awake returns at once and the splash wait runs on by itself.
    DisableOrvoTransition().Forget();
}

engine::Task<> LoadingTransition::DisableOrvoTransition() {
    co_await engine::Delay(SplashSeconds);
    // The Ref is read after the wait, so it reflects the splash as it is then. SplashDone is set
    // even when there is no splash.
    if (auto* splash = orvoTransition.Get()) splash->SetActive(false);
    SplashDone = true;
}

void LoadingTransition::Publish(bool loading, LoadingType type) {
    // The boot scene is built before its scope exists; the run has one bus either way.
    engine::MessageBus& bus = loadingSignal ? *loadingSignal : engine::MessageBus::Current();
    bus.Publish(LoadingSceneSignal(loading, type));
}

Transition* LoadingTransition::TransitionOf(LoadingType type) {
    switch (type) {
    case LoadingType::GameTransition: return gameLoadingTransition.Get();
    case LoadingType::TransparentLoading: return transparentLoading.Get();
    default: return nullptr;  // passed through in the signal only
    }
}

void LoadingTransition::ImmediateShow(LoadingType type) {
    // EventTransition has no cover here, so for that type the signal is the only effect.
    if (Transition* t = TransitionOf(type)) t->ImmediateShow();
    Publish(true, type);
}

void LoadingTransition::ImmediateHide(LoadingType type) {
    if (Transition* t = TransitionOf(type)) t->ImmediateHide();
    Publish(false, type);
}

engine::Task<> LoadingTransition::AnimateShow(LoadingType type) { return Animate(type, true); }

engine::Task<> LoadingTransition::AnimateHide(LoadingType type) { return Animate(type, false); }

engine::Task<> LoadingTransition::Animate(LoadingType type, bool show) {
    if (Transition* t = TransitionOf(type)) {
        engine::Task<> animation = show ? t->AnimateShow() : t->AnimateHide();
        co_await animation;
    }
    // Sent only once the animation has finished, so a hide is announced when the cover is gone and
    // not when it starts to fade. Without a cover there is nothing to wait for and the signal goes
    // out directly.
    Publish(show, type);
}

void LoadingTransition::SetLoading(LoadingType type, bool state) {
    if (type != LoadingType::GameTransition) return;
    if (auto* game = gameLoadingTransition.Get()) game->SetLoading(state);
}

void LoadingTransition::SetLoadingBar(LoadingType type, float fill) {
    if (type != LoadingType::GameTransition) return;
    if (auto* game = gameLoadingTransition.Get()) game->SetLoadingBar(fill);
}

// Asks the covers themselves, so it also sees the loading screen that Awake raised without a
// signal.
bool LoadingTransition::AnyActive() {
    auto* cover = transparentLoading.Get();
    auto* game = gameLoadingTransition.Get();
    return (cover && cover->IsActive()) || (game && game->IsActive());
}

void LoadingTransition::SetNoInternet(bool noInternet) {
    if (auto* game = gameLoadingTransition.Get()) game->SetNoInternet(noInternet);
}

LoadingTransition& LoadingTransition::Build(engine::SceneObject& parent, engine::SceneObject* splash) {
    engine::BuildHold hold;  // Awake sees the fields
    auto& registry = engine::Engine::Current().GetRegistry();
    // A plain holder: each transition is a screen canvas of its own.
    auto& root = engine::SceneObject::Create("Transitions", &parent);
    auto* game = Instance<GameLoadingTransition>(registry, TransitionViews::GameLoadingTransitionKey, root);
    auto* cover = Instance<RegularTransition>(registry, TransitionViews::RegularTransitionKey, root);
    // After the transitions in tree order, so their canvases have the screen's size when Awake shows one.
    auto& loading = engine::SceneObject::Create("LoadingTransition", &parent).AddComponent<LoadingTransition>();
    // These must be set while hold exists, because Awake uses both covers; with empty Refs it
    // would leave the loading screen down.
    loading.gameLoadingTransition = game;
    loading.transparentLoading = cover;
    loading.orvoTransition = splash;
    return loading;
}

}  // namespace kinloom
