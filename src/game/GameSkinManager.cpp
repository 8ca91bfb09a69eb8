#include "game/GameSkinManager.h"

#include "engine/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Random.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/EconomyDataService.h"

namespace kinloom {

namespace {
constexpr SkinType kTypes[] = {SkinType::Frame, SkinType::Background, SkinType::Panel};

const BaseSkin* Default(const SkinRepo& repo, SkinType type) {
    const auto& list = repo.GetList(type);
    return list.empty() ? nullptr : &list.front();
}

const BaseSkin* Find(const SkinRepo& repo, SkinType type, const std::string& id) {
    for (const BaseSkin& skin : repo.GetList(type))
        if (skin.id == id) return &skin;
    return nullptr;
}
}  // namespace

SkinPersonalData& GameSkinManager::Record() { return PersonalDataManager::Instance().GetPersonalData<SkinPersonalData>(); }

void GameSkinManager::Initialize() {
    SkinPersonalData& record = Record();
    for (SkinType type : kTypes) {
        if (Find(_skinRepo, type, record.UsedSkinId(type))) continue;
        if (const BaseSkin* fallback = Default(_skinRepo, type)) record.UseSkin(type, fallback->id);
    }
}

const BaseSkin* GameSkinManager::GetSkinFrame() const { return _skinRepo.GetSkinFrame(Record().UsedSkinFrameId()); }
const BaseSkin* GameSkinManager::GetSkinBackground() const { return _skinRepo.GetSkinBackground(Record().UsedSkinBackgroundId()); }
const BaseSkin* GameSkinManager::GetSkinPanel() const { return _skinRepo.GetSkinPanel(Record().UsedSkinPanelId()); }

bool GameSkinManager::IsOwned(const BaseSkin& skin) const {
    return skin.paymentType == PaymentType::None || Record().IsOwnSkin(skin.id);
}

bool GameSkinManager::IsSkinOwned(SkinType type, const std::string& id) const {
    const BaseSkin* skin = Find(_skinRepo, type, id);
    return skin && IsOwned(*skin);
}

bool GameSkinManager::IsAllSkinOwned(bool ignoreSecret) const {
    for (SkinType type : kTypes)
        for (const BaseSkin& skin : _skinRepo.GetList(type)) {
            if (ignoreSecret && skin.IsSecret) continue;
            if (!IsOwned(skin)) return false;
        }
    return true;
}

int GameSkinManager::GetOwnedBoughtSkinCount() const {
    int count = 0;
    for (SkinType type : kTypes)
        for (const BaseSkin& skin : _skinRepo.GetList(type))
            if (skin.paymentType != PaymentType::None && IsOwned(skin)) ++count;
    return count;
}

bool GameSkinManager::IsSkinSecret(SkinType type, const std::string& id) const {
    const BaseSkin* skin = Find(_skinRepo, type, id);
    return skin && skin->IsSecret;
}

SkinState GameSkinManager::GetSkinState(SkinType type, const std::string& id) const {
    if (type != SkinType::Frame && type != SkinType::Background && type != SkinType::Panel) return SkinState::None;
    if (Record().UsedSkinId(type) == id) return SkinState::Used;
    return IsSkinOwned(type, id) ? SkinState::Unused : SkinState::Locked;
}

std::pair<PaymentType, int> GameSkinManager::GetSkinPayment(SkinType type, const std::string& id) const {
    std::optional<CostItem> cost;
    if (EconomyDataService::TryGetSkinCost(id, cost) && cost) return {EconomyDataService::ToPaymentType(cost->Type), cost->Amount};
    const BaseSkin* skin = Find(_skinRepo, type, id);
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
    bool isNew = Record().OwnSkin(id);
    if (isNew && autoSave) Save();
    if (withCallback && !OwnCallback.Empty()) OwnCallback.Invoke({id});
    return isNew;
}

void GameSkinManager::OwnSkins(const std::vector<std::string>& ids) {
    if (ids.empty()) return;
    bool anyNew = false;
    for (const std::string& id : ids) anyNew = OwnSkin(id, false, false) || anyNew;
    if (anyNew) Save();
    OwnCallback.Invoke(ids);
}

void GameSkinManager::OwnExistingSkins() { OwnSkins(_skinRepo.GetOwnableExistingSkinIds()); }

void GameSkinManager::UseSkin(const std::string& id) {
    if (const BaseSkin* skin = _skinRepo.GetBaseSkin(id)) UseSkin(skin->SkinType, id);
}

void GameSkinManager::UseSkin(SkinType type, const std::string& id) {
    Record().UseSkin(type, id);
    Save();
}

void GameSkinManager::Save() { PersonalDataManager::Instance().SavePersonalData<SkinPersonalData>(); }

const BaseSkin* GameSkinManager::GetExclusiveUnownedSkin() const {
    std::vector<const BaseSkin*> candidates;
    for (SkinType type : kTypes)
        for (const BaseSkin& skin : _skinRepo.GetList(type))
            if (skin.paymentType == PaymentType::Ads && !IsOwned(skin)) candidates.push_back(&skin);
    if (candidates.empty()) return nullptr;
    return candidates[engine::Engine::Current().GetRandom().Range(0, static_cast<int>(candidates.size()))];
}


void GameSkinManager::LoadSettings(const engine::Json& settings) {
    _skinRepo = SkinRepo::FromJson(engine::json::GetObject(settings, "skins"));
    std::vector<int> costs;
    for (const auto& c : engine::json::GetArray(settings, "skinCosts")) costs.push_back(engine::json::AsInt(c, 0, "skin cost"));
    _costs = std::move(costs);
}

}  // namespace kinloom
