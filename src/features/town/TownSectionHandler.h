#pragma once
#include <memory>

#include "engine/Ref.h"

namespace engine {
class MessageBus;
class SceneObject;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

class TownService;

// The lobby's town section. For now it only brings the latest town in: its asset, kept hidden, becomes the
// town in focus, so the play section can show how far it is built. A town that cannot be shown must not keep
// the lobby waiting: it reports the town initialised in every case.
class TownSectionHandler {
public:
    TownSectionHandler(engine::MessageBus& onTownInit, TownService* townService = nullptr,
                       engine::di::LifetimeScope* scope = nullptr)
        : onTownInit(&onTownInit), townService(townService), scope(scope) {}
    static std::unique_ptr<TownSectionHandler> Make(engine::di::LifetimeScope& scope);

    void Initialize();
    bool IsInitialized() const { return initialized; }
    // A town tutorial step is left to run; there is no town tutorial yet.
    bool IsTutorialCanRun() const { return false; }

private:
    void LoadFocusTown();

    engine::MessageBus* onTownInit;
    TownService* townService;
    engine::di::LifetimeScope* scope;
    engine::Ref<engine::SceneObject> townObject;
    bool initialized = false;
};

}  // namespace kinloom
