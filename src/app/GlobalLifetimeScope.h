#pragma once
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"

namespace kinloom {

class AnalyticService;
class ApplicationFlow;
class AudioManager;
class FontFallbackers;
class LoadingTransition;
class LocalReposService;
class SceneLoader;

// The boot scene's scope: it lives for the whole run, holds the run's services and the one message bus, and is
// the parent of the lobby's and the gameplay scene's scopes. The boot scene's builder makes it with the scene's
// components and hands it to the scene.
class GlobalLifetimeScope : public engine::di::LifetimeScope {
public:
    // Settings of the boot scene: the components the scope registers.
    struct Fields {
        engine::Ref<SceneLoader> sceneLoader;
        engine::Ref<FontFallbackers> fontFallbackers;
        engine::Ref<AudioManager> audioManager;
        engine::Ref<LoadingTransition> loadingTransition;
        engine::Ref<LocalReposService> localReposService;
        engine::Ref<ApplicationFlow> applicationFlow;
        engine::Ref<AnalyticService> analyticService;
    };

    explicit GlobalLifetimeScope(Fields fields);

    // The scope of a loaded scene that carries one (the boot scene), else nullptr.
    static GlobalLifetimeScope* Current();

private:
    void Configure();

    Fields fields_;
};

}  // namespace kinloom
