/*
 * Joins the run's catalogue with the player's skin record and hands both to the functions of
 * skin_rules, which make the decisions. The service stores neither of them: each call fetches what
 * it needs, so a replaced catalogue counts from the next call on. Its only state is OwnCallback,
 * passed along with the calls that can grant skins.
 */
#include "app/SkinService.h"

#include <optional>

#include "engine/Engine.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "features/stories_skins_shop/SkinRules.h"
#include "foundation/config/BuiltInConfig.h"
#include "foundation/persistence/PersonalDataManager.h"

namespace kinloom {

const SkinDataConfig& SkinService::GetConfig() {
    return builtin_config::ForRun<SkinDataConfig>([] { return SkinDataConfig::Load(SKIN_CONFIG); });
}

void SkinService::SetConfig(SkinDataConfig config) { builtin_config::SetForRun(std::move(config), "Skin", "a skin catalogue"); }

SkinPersonalData& SkinService::Record() { return PersonalDataManager::Instance().GetPersonalData<SkinPersonalData>(); }

void SkinService::Initialize() { skin_rules::RepairSelection(GetConfig(), Record()); }

// The record holds just an id, which the catalogue turns into a skin; the same goes for
// backgrounds and panels below.
const SimpleFrameSkin* SkinService::GetSkinFrame() const { return GetSkinFrame(Record().UsedSkinFrameId()); }
const SimpleBackgroundSkin* SkinService::GetSkinBackground() const { return GetSkinBackground(Record().UsedSkinBackgroundId()); }
const SimplePanelSkin* SkinService::GetSkinPanel() const { return GetSkinPanel(Record().UsedSkinPanelId()); }

bool SkinService::IsSkinOwned(SkinType skinType, const std::string& id) const {
    return skin_rules::IsSkinOwned(GetConfig(), Record(), skinType, id);
}

SkinState SkinService::GetSkinState(SkinType skinType, const std::string& id) const {
    return skin_rules::GetSkinState(GetConfig(), Record(), skinType, id);
}

bool SkinService::IsSkinSecret(SkinType skinType, const std::string& id) const {
    return skin_rules::IsSkinSecret(GetConfig(), skinType, id);
}

std::pair<PaymentType, int> SkinService::GetSkinPayment(SkinType skinType, const std::string& id) const {
    // The callback tells the shared rule where this catalogue keeps a coin price, so the rule
    // needs no knowledge of the Cost field.
    return skin_rules::GetSkinPayment(GetConfig(), skinType, id, [](const SimpleBaseSkin& s) { return s.Cost.Count; });
}

bool SkinService::CanBuySkin(SkinType skinType, const std::string& id, int coins) const {
    // Price and ownership are worked out first and passed as plain values; the rule itself sees
    // neither the catalogue nor the record.
    return skin_rules::CanBuy(GetSkinPayment(skinType, id), IsSkinOwned(skinType, id), coins);
}

bool SkinService::BuySkin(SkinType skinType, const std::string& id, const std::function<bool(int)>& payCoins) {
    // Uses the same price and ownership as CanBuySkin but takes no balance: whether the coins
    // suffice is up to payCoins, and its false ends the purchase.
    return skin_rules::Buy(Record(), id, GetSkinPayment(skinType, id), IsSkinOwned(skinType, id), payCoins, OwnCallback);
}

int SkinService::GetOwnedBoughtSkinCount() const { return skin_rules::GetOwnedBoughtSkinCount(GetConfig(), Record()); }

bool SkinService::IsAllSkinOwned(bool ignoreSecret) const {
    return skin_rules::IsAllSkinOwned(GetConfig(), Record(), ignoreSecret);
}

bool SkinService::OwnSkin(const std::string& id, bool autoSave, bool withCallback) {
    return skin_rules::OwnSkin(Record(), id, autoSave, withCallback, OwnCallback);
}

void SkinService::OwnSkins(const std::vector<std::string>& ids) { skin_rules::OwnSkins(Record(), ids, OwnCallback); }

// The catalogue picks the ids and OwnSkins takes them as one list, so they are granted by the same
// path as any other batch.
void SkinService::OwnExistingSkins() { OwnSkins(GetConfig().GetOwnableExistingSkinIds()); }

void SkinService::UseSkin(SkinType skinType, const std::string& id) { skin_rules::UseSkin(Record(), skinType, id); }

void SkinService::UseSkin(const std::string& id) {
    // The kind is taken from the catalogue entry, so the record always gets an id under its
    // matching kind, and an unknown id leaves the selection as it was.
    if (const SimpleBaseSkin* skin = GetConfig().GetBaseSkin(id)) UseSkin(skin->SkinType(), id);
}

const SimpleBaseSkin* SkinService::GetExclusiveUnownedSkin() const {
    return skin_rules::GetExclusiveUnownedSkin(GetConfig(), Record(), engine::Engine::Current().GetRandom());
}

void SkinService::Save() { skin_rules::Save(); }

}  // namespace kinloom
