#include "features/town/TownManager.h"

#include <memory>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/task/LoadAwaitables.h"
#include "engine/ui/Button.h"
#include "features/town/Town.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Town";
}  // namespace

void TownManager::Initialize() {
    if (auto* close = _closeButton.Get())
        close->onClick.Add(*this, [this] {
            if (GameManager* gm = GameManager::Current()) gm->TriggerButtonFeedback();
            CloseCallback.InvokeCatching();
        });
    if (_town2AssetReferences.empty()) {
        // Nothing to show: the home tab goes on without a town.
        ReportInitialized();
        return;
    }
    const std::string& key = _town2AssetReferences.front();
    if (!engine::Assets::Current().Contains(key)) {
        engine::Log::Error(kTag, "Init town load error! (" + key + ": not in the catalogue)");
        ReportInitialized();
        return;
    }
    LoadLatestTown(key, 0).Forget();
}

engine::Task<> TownManager::LoadLatestTown(std::string key, int position) {
    engine::AssetHandle<engine::Prefab> handle = co_await engine::Await(engine::Assets::Current().LoadAsync<engine::Prefab>(key));
    std::shared_ptr<engine::Prefab> asset = handle.Get();
    engine::SceneObject* made = nullptr;
    if (asset) {
        engine::Transform* parent = _townParentTransform.Get();
        made = parent ? engine::Instantiate(*asset, parent) : engine::Instantiate(*asset, &GetSceneObject());
    }
    Town* town = made ? made->GetComponent<Town>() : nullptr;
    if (!town) {
        engine::Log::Error(kTag, "Init town load error! (" + key + ": " + engine::AssetStatusName(handle.Status()) + ")");
        if (made) engine::Destroy(*made);
    } else {
        made->GetTransform().SetLocalPosition({_perTownDistance * static_cast<float>(position), 0, 0});
        _focusTown = town;
        _isReady = true;
        CheckToUpdateHasNotif();
        if (GameManager* gm = GameManager::Current())
            if (auto* wallet = gm->CurrencyManager()) {
                wallet->TownCurrencyChangedCallback.Add(*this, [this](int) { CheckToUpdateHasNotif(); });
                wallet->HardCurrencyChangedCallback.Add(*this, [this](int) { CheckToUpdateHasNotif(); });
            }
    }
    // Failed or not, the load has ended: the home tab may report and lift its cover.
    ReportInitialized();
}

void TownManager::ReportInitialized() {
    if (_isInitialized) return;
    _isInitialized = true;
    InitializedCallback.InvokeCatching();
}

void TownManager::SetNotifCount(int value) {
    _notifCount = value;
    NotifCountChangedCallback.InvokeCatching(value);
}

void TownManager::CheckToUpdateHasNotif() {
    int count = 0;
    Town* town = FocusTown();
    GameManager* gm = GameManager::Current();
    GameCurrencyManager* wallet = gm ? gm->CurrencyManager() : nullptr;
    if (town && wallet && !town->IsComplete()) {
        const CostItem cost = town->GetBirthCost(town->BirthCount);
        const bool affordable = (cost.Type == config::CostType::Hammers && wallet->TownCurrency() >= cost.Amount) ||
                                (cost.Type == config::CostType::Coins && wallet->HardCurrency() >= cost.Amount);
        count = affordable ? 1 : 0;
    }
    if (count != _notifCount) SetNotifCount(count);
}

Town* TownManager::FocusTown() const { return _focusTown.Get(); }

}  // namespace kinloom
