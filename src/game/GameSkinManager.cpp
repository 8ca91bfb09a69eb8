#include "game/GameSkinManager.h"

#include "engine/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Random.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "features/stories_skins_shop/SkinRules.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/EconomyDataService.h"

namespace kinloom {

SkinPersonalData& GameSkinManager::Record() { return PersonalDataManager::Instance().GetPersonalData<SkinPersonalData>(); }

void GameSkinManager::Initialize() { skin_rules::RepairSelection(_skinRepo, Record()); }

const BaseSkin* GameSkinManager::GetSkinFrame() const { return _skinRepo.GetSkinFrame(Record().UsedSkinFrameId()); }
const BaseSkin* GameSkinManager::GetSkinBackground() const { return _skinRepo.GetSkinBackground(Record().UsedSkinBackgroundId()); }
const BaseSkin* GameSkinManager::GetSkinPanel() const { return _skinRepo.GetSkinPanel(Record().UsedSkinPanelId()); }

bool GameSkinManager::IsSkinOwned(SkinType type, const std::string& id) const {
    return skin_rules::IsSkinOwned(_skinRepo, Record(), type, id);
}

bool GameSkinManager::IsAllSkinOwned(bool ignoreSecret) const {
    return skin_rules::IsAllSkinOwned(_skinRepo, Record(), ignoreSecret);
}

int GameSkinManager::GetOwnedBoughtSkinCount() const { return skin_rules::GetOwnedBoughtSkinCount(_skinRepo, Record()); }

bool GameSkinManager::IsSkinSecret(SkinType type, const std::string& id) const {
    return skin_rules::IsSkinSecret(_skinRepo, type, id);
}

SkinState GameSkinManager::GetSkinState(SkinType type, const std::string& id) const {
    return skin_rules::GetSkinState(_skinRepo, Record(), type, id);
}

std::pair<PaymentType, int> GameSkinManager::GetSkinPayment(SkinType type, const std::string& id) const {
    if (auto remote = skin_rules::RemotePayment(id)) return *remote;
    const BaseSkin* skin = _skinRepo.Find(type, id);
    if (!skin) return {PaymentType::None, 1};
    if (skin->paymentType != PaymentType::HardCurrency || _costs.empty()) return {skin->paymentType, 1};
    int index = -1;
    switch (type) {
    case SkinType::Frame: index = _skinRepo.GetSkinFrameHCIndex(id); break;
    case SkinType::Background: index = _skinRepo.GetSkinBackgroundHCIndex(id); break;
    default: index = _skinRepo.GetSkinPanelHCIndex(id); break;
    }
    index = std::clamp(index, 0, static_cast<int>(_costs.size()) - 1);
    return {PaymentType::HardCurrency, _costs[index]};
}

bool GameSkinManager::OwnSkin(const std::string& id, bool autoSave, bool withCallback) {
    return skin_rules::OwnSkin(Record(), id, autoSave, withCallback, OwnCallback);
}

void GameSkinManager::OwnSkins(const std::vector<std::string>& ids) { skin_rules::OwnSkins(Record(), ids, OwnCallback); }

void GameSkinManager::OwnExistingSkins() { OwnSkins(_skinRepo.GetOwnableExistingSkinIds()); }

void GameSkinManager::UseSkin(const std::string& id) {
    if (const BaseSkin* skin = _skinRepo.GetBaseSkin(id)) UseSkin(skin->SkinType, id);
}

void GameSkinManager::UseSkin(SkinType type, const std::string& id) { skin_rules::UseSkin(Record(), type, id); }

void GameSkinManager::Save() { skin_rules::Save(); }

const BaseSkin* GameSkinManager::GetExclusiveUnownedSkin() const {
    return skin_rules::GetExclusiveUnownedSkin(_skinRepo, Record(), engine::Engine::Current().GetRandom());
}

void GameSkinManager::LoadSettings(const engine::Json& settings) {
    _skinRepo = SkinRepo::FromJson(engine::json::GetObject(settings, "skins"));
    std::vector<int> costs;
    for (const auto& c : engine::json::GetArray(settings, "skinCosts")) costs.push_back(engine::json::AsInt(c, 0, "skin cost"));
    _costs = std::move(costs);
}

}  // namespace kinloom
