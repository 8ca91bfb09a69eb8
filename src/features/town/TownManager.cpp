#include "features/town/TownManager.h"

#include <memory>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/Engine.h"
#include "features/town/Town.h"
#include "features/town/TownManagerService.h"
#include "features/town/TownPersonFactory.h"
#include "features/town/TownPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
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
    TownManagerService::Initialize(_town2AssetReferences);
    if (_town2AssetReferences.empty()) {
        // Nothing to show: the home tab goes on without a town.
        ReportInitialized();
        return;
    }
    LoadLatestTown(_town2AssetReferences.front(), 0);
}

void TownManager::LoadLatestTown(const std::string& key, int position) {
    // Towns are built from the catalogue at once, so the home tab hears of its town in the same frame.
    engine::AssetStatus status = engine::AssetStatus::NotFound;
    std::shared_ptr<engine::Prefab> asset =
        engine::Assets::Current().Contains(key) ? engine::Assets::Current().Load<engine::Prefab>(key, &status) : nullptr;
    engine::SceneObject* made = nullptr;
    if (asset) {
        engine::Transform* parent = _townParentTransform.Get();
        made = parent ? engine::Instantiate(*asset, parent) : engine::Instantiate(*asset, &GetSceneObject());
    }
    Town* town = made ? made->GetComponent<Town>() : nullptr;
    if (!town) {
        engine::Log::Error(kTag, "Init town load error! (" + key + ": " + engine::AssetStatusName(status) + ")");
        if (made) engine::Destroy(*made);
    } else {
        made->GetTransform().SetLocalPosition({_perTownDistance * static_cast<float>(position), 0, 0});
        town->SetTownIndex(position);
        // Saved persons carry only their portrait name: completed first, so the slots can check them. Persons a
        // slot no longer takes stay in the record until the town screen's flows place them in the bar.
        if (!town->IsPlaceholder)
            if (const TownData* saved = PersonalDataManager::Instance().GetPersonalData<TownPersonalData>().GetTownData(town->TownId))
                town->ReloadFromData(TownPersonFactory(engine::Engine::Current().GetRandom()).CompleteData(*saved));
        town->Initialize();
        _focusTown = town;
        _isReady = true;
        UpdateUIByTown();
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

void TownManager::UpdateUIByTown() {
    Town* town = FocusTown();
    if (!town) return;
    if (auto* t = _townNameText.Get()) t->SetText(town->TownName);
    if (auto* t = _townProgressText.Get())
        t->SetText(std::to_string(town->GetBuiltCount()) + "/" + std::to_string(town->BuildingCount()));
    if (auto* image = _backgroundImage.Get(); image && !town->BackgroundTexture.Empty()) {
        image->SetSprite(town->BackgroundTexture);
        image->SetColor(engine::Color{1, 1, 1, 1});
    }
}

Town* TownManager::FocusTown() const { return _focusTown.Get(); }

}  // namespace kinloom
