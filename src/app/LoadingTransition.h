#pragma once
#include "app/LoadingType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"

namespace engine {
class MessageBus;
class SceneObject;
namespace di {
class Resolver;
}
}  // namespace engine

namespace kinloom {

class GameLoadingTransition;
class RegularTransition;
class Transition;

// The boot scene's two full-screen covers: the game transition (the loading screen with its bar, at start-up
// and between scenes) and the see-through cover (while a purchase, a restore or a cloud sync runs). It also
// takes the publisher's splash away 2.5 s after the boot scene came up. Every show and hide is announced
// with LoadingSceneSignal.
class LoadingTransition : public engine::Component {
public:
    static constexpr double SplashSeconds = 2.5;

    engine::Ref<GameLoadingTransition> gameLoadingTransition;
    engine::Ref<RegularTransition> transparentLoading;
    // The publisher's splash shown at launch.
    engine::Ref<engine::SceneObject> orvoTransition;
    bool SplashDone = false;

    void Inject(engine::di::Resolver& resolver);

    void ImmediateShow(LoadingType type);
    void ImmediateHide(LoadingType type);
    engine::Task<> AnimateShow(LoadingType type);
    engine::Task<> AnimateHide(LoadingType type);
    // The game transition's loading area and bar; other types change nothing.
    void SetLoading(LoadingType type, bool state);
    void SetLoadingBar(LoadingType type, float fill);
    bool AnyActive();
    void SetNoInternet(bool noInternet);

    // Both transitions from their prefabs, and the component on an object of its own, under `parent`.
    static LoadingTransition& Build(engine::SceneObject& parent, engine::SceneObject* splash);

protected:
    // The loading screen is up from the first frame; nothing is announced for that.
    void Awake() override;

private:
    engine::Task<> DisableOrvoTransition();
    // The transition a type addresses; none for an event transition.
    Transition* TransitionOf(LoadingType type);
    engine::Task<> Animate(LoadingType type, bool show);
    void Publish(bool loading, LoadingType type);

    engine::MessageBus* loadingSignal = nullptr;
};

}  // namespace kinloom
