#include "features/town/TownSectionHandler.h"

#include "app/signals/TownInitializedSignal.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/di/LifetimeScope.h"
#include "features/town/Town.h"
#include "features/town/TownPersonFactory.h"
#include "features/town/TownPersonalData.h"
#include "features/town/TownService.h"
#include "foundation/persistence/PersonalDataManager.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Town";
}

std::unique_ptr<TownSectionHandler> TownSectionHandler::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<TownSectionHandler>(scope.Resolve<engine::MessageBus>(), scope.TryResolve<TownService>(), &scope);
}

void TownSectionHandler::Initialize() {
    LoadFocusTown();
    initialized = true;
    onTownInit->Publish(TownInitializedSignal{});
}

void TownSectionHandler::LoadFocusTown() {
    const TownConfig* config = townService ? townService->GetLatestTownConfig() : nullptr;
    if (!config) {
        engine::Log::Error(kTag, "No town to build in the town list; the lobby shows none");
        return;
    }
    const engine::Prefab* prefab = engine::Engine::Current().GetRegistry().FindPrefab(config->TownKey);
    if (!prefab) {
        engine::Log::Error(kTag, config->Id + " names no town asset ('" + config->TownKey + "'); the lobby shows no town");
        return;
    }
    engine::SceneObject* root = scope ? scope->Instantiate(*prefab) : engine::Instantiate(*prefab);
    Town* town = root ? root->GetComponent<Town>() : nullptr;
    if (!town) {
        engine::Log::Error(kTag, "The town asset '" + config->TownKey + "' holds no town; the lobby shows none");
        if (root) engine::Destroy(*root);
        return;
    }
    town->SetTownIndex(config->Index - 1);
    if (!town->IsPlaceholder)
        if (const TownData* saved = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>().GetTownData(town->TownId))
            town->ReloadFromData(TownPersonFactory(engine::Engine::Current().GetRandom()).CompleteData(*saved));
    // The town screen that would show it is not built yet.
    root->SetActive(false);
    townObject = root;
    townService->SetFocusTown(town);
}

}  // namespace kinloom
