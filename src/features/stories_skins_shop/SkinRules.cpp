/*
 * Carries out the changes to the skin record: paying, owning and putting in use, each followed by
 * a save where needed. Buy goes through OwnSkin, so a purchase and a gift take the same path of
 * record, save, callback.
 */
#include "features/stories_skins_shop/SkinRules.h"

#include "foundation/persistence/PersonalDataManager.h"
#include "game/EconomyDataService.h"

namespace kinloom::skin_rules {

// A cost that is found but empty counts as no remote price, so GetSkinPayment goes on to the
// catalogue.
std::optional<Payment> RemotePayment(const std::string& id) {
    std::optional<CostItem> cost;
    if (EconomyDataService::TryGetSkinCost(id, cost) && cost) return Payment{EconomyDataService::ToPaymentType(cost->Type), cost->Amount};
    return std::nullopt;
}

// The exact price is enough: 100 coins buy a skin at 100, 99 do not.
bool CanBuy(Payment payment, bool owned, int coins) {
    if (owned) return false;
    return payment.first != PaymentType::HardCurrency || payment.second <= coins;
}

bool Buy(SkinPersonalData& record, const std::string& id, Payment payment, bool owned,
         const std::function<bool(int)>& payCoins, engine::Callback<std::vector<std::string>>& ownCallback) {
    if (owned) return false;
    // Payment comes before owning, so a refusal leaves the record untouched. An empty `payCoins`
    // counts as a refusal.
    if (payment.first == PaymentType::HardCurrency && !(payCoins && payCoins(payment.second))) return false;
    OwnSkin(record, id, true, true, ownCallback);
    return true;
}

bool OwnSkin(SkinPersonalData& record, const std::string& id, bool autoSave, bool withCallback,
             engine::Callback<std::vector<std::string>>& ownCallback) {
    bool isNew = record.OwnSkin(id);
    if (isNew && autoSave) Save();
    if (withCallback && !ownCallback.Empty()) ownCallback.Invoke({id});
    return isNew;
}

void OwnSkins(SkinPersonalData& record, const std::vector<std::string>& ids,
              engine::Callback<std::vector<std::string>>& ownCallback) {
    if (ids.empty()) return;
    bool anyNew = false;
    // OwnSkin has to stand left of the ||; the other way round, the first new id would
    // short-circuit the rest and they would never be recorded.
    for (const std::string& id : ids) anyNew = record.OwnSkin(id) || anyNew;
    if (anyNew) Save();
    ownCallback.Invoke(ids);
}

// The record raises its change callback before the save, so listeners run while the stored file
// still has the old choice.
void UseSkin(SkinPersonalData& record, SkinType type, const std::string& id) {
    record.UseSkin(type, id);
    Save();
}

void Save() { PersonalDataManager::Instance().SavePersonalData<SkinPersonalData>(); }

}  // namespace kinloom::skin_rules
