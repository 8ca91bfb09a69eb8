/*
 * Combines the skin catalogue, the price list and the player's skin record, and passes them to the
 * skin_rules functions, which hold the actual rules. The manager keeps no ownership state itself:
 * each query reads the record afresh. Changes of ownership go through skin_rules together with
 * OwnCallback, so listeners hang on this object and not on the record.
 */
#include "game/GameSkinManager.h"

#include "engine/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "features/stories_skins_shop/SkinRules.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/EconomyDataService.h"

namespace kinloom {

SkinPersonalData& GameSkinManager::Record() { return PersonalDataManager::Instance().GetPersonalData<SkinPersonalData>(); }

// Needs the catalogue in place, since the selection is checked against it; LoadSettings does not
// repeat this repair.
void GameSkinManager::Initialize() { skin_rules::RepairSelection(_skinRepo, Record()); }

const SkinFrame* GameSkinManager::GetSkinFrame() const { return _skinRepo.GetSkinFrame(Record().UsedSkinFrameId()); }
const SkinBackground* GameSkinManager::GetSkinBackground() const { return _skinRepo.GetSkinBackground(Record().UsedSkinBackgroundId()); }
const SkinPanel* GameSkinManager::GetSkinPanel() const { return _skinRepo.GetSkinPanel(Record().UsedSkinPanelId()); }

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
    return skin_rules::GetSkinPayment(_skinRepo, type, id, [&](const BaseSkin&) {
        // Must come before the clamp: with an empty list the upper bound would be -1, below the
        // lower bound 0, which std::clamp does not allow.
        if (_costs.empty()) return 1;
        // With three costs the index is held within 0 to 2, so a skin of rank 5 costs the same as
        // rank 2, and a negative index takes the first cost.
        return _costs[std::clamp(_skinRepo.GetSkinHCIndex(type, id), 0, static_cast<int>(_costs.size()) - 1)];
    });
}

bool GameSkinManager::CanBuySkin(SkinType type, const std::string& id, int coins) const {
    return skin_rules::CanBuy(GetSkinPayment(type, id), IsSkinOwned(type, id), coins);
}

bool GameSkinManager::BuySkin(SkinType type, const std::string& id, const std::function<bool(int)>& payCoins) {
    // Price and ownership are worked out as arguments, before Buy can change the record.
    // CanBuySkin feeds the same two values to its check, so both judge a skin alike.
    return skin_rules::Buy(Record(), id, GetSkinPayment(type, id), IsSkinOwned(type, id), payCoins, OwnCallback);
}

bool GameSkinManager::OwnSkin(const std::string& id, bool autoSave, bool withCallback) {
    return skin_rules::OwnSkin(Record(), id, autoSave, withCallback, OwnCallback);
}

void GameSkinManager::OwnSkins(const std::vector<std::string>& ids) { skin_rules::OwnSkins(Record(), ids, OwnCallback); }

void GameSkinManager::OwnExistingSkins() { OwnSkins(_skinRepo.GetOwnableExistingSkinIds()); }

void GameSkinManager::UseSkin(const std::string& id) {
    // The id alone does not tell the type, so the catalogue supplies it. An id it lacks leaves the
    // selection unchanged.
    if (const BaseSkin* skin = _skinRepo.GetBaseSkin(id)) UseSkin(skin->SkinType(), id);
}

void GameSkinManager::UseSkin(SkinType type, const std::string& id) { skin_rules::UseSkin(Record(), type, id); }

void GameSkinManager::Save() { skin_rules::Save(); }

const BaseSkin* GameSkinManager::GetExclusiveUnownedSkin() const {
    return skin_rules::GetExclusiveUnownedSkin(_skinRepo, Record(), engine::Engine::Current().GetRandom());
}

void GameSkinManager::LoadSettings(const engine::Json& settings) {
    _skinRepo = SkinRepo::FromJson(engine::json::GetObject(settings, "skins"), "the game manager's skins");
    std::vector<int> costs;
    for (const auto& c : engine::json::GetArray(settings, "skinCosts")) costs.push_back(engine::json::AsInt(c, 0, "skin cost"));
    // The new costs replace the old ones even when empty; GetSkinPayment then falls back to a
    // price of 1.
    _costs = std::move(costs);
    if (_costs.empty())
        engine::Log::Error("Skin", "the game manager's skinCosts is empty; every coin skin costs 1 coin");
}

}  // namespace kinloom
