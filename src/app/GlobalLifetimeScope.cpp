#include "app/GlobalLifetimeScope.h"

#include <memory>

#include "app/SceneComponentRow.h"
#include "app/SceneLoader.h"
#include "engine/MessageBus.h"
#include "engine/SceneManager.h"
#include "foundation/localisation/FontFallbackers.h"
#include "foundation/localisation/LocalizerService.h"

namespace kinloom {

namespace di = engine::di;
using di::Call;

GlobalLifetimeScope::GlobalLifetimeScope(Fields fields) : LifetimeScope("Global"), fields_(std::move(fields)) {
    Configure();
}

GlobalLifetimeScope* GlobalLifetimeScope::Current() {
    for (engine::Scene* scene : engine::SceneManager::Current().LoadedScenes())
        if (auto* scope = dynamic_cast<GlobalLifetimeScope*>(scene->GetScope())) return scope;
    return nullptr;
}

// The rows in table order; a class that comes later takes its row's place here.
void GlobalLifetimeScope::Configure() {
    RegisterInstance(engine::MessageBus::Current());                             // 2
    RegisterSceneComponent(*this, fields_.sceneLoader, "sceneLoader");          // 4
    RegisterSceneComponent(*this, fields_.fontFallbackers, "fontFallbackers");  // 7
    RegisterEntryPoint<LocalizerService>(                                       // 11
        [](LifetimeScope& s) {
            return std::make_unique<LocalizerService>(&s.Resolve<FontFallbackers>(), &s.Resolve<engine::MessageBus>());
        },
        di::Calls<Call::Initialize>{});
}

}  // namespace kinloom
