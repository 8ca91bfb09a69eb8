#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Callback.h"
#include "engine/Random.h"
#include "features/stories_skins_shop/BaseSkin.h"
#include "features/stories_skins_shop/SimpleBaseSkin.h"
#include "features/stories_skins_shop/SkinLookup.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "game/PaymentType.h"
#include "game/SkinState.h"

namespace kinloom {

// The skin rules both generations' skin services follow, over either catalogue (the old SkinRepo or the
// newer SkinDataConfig). A catalogue offers Find(type, id), Default(type) and ForEach(type, f).
namespace skin_rules {

inline constexpr SkinType kKinds[] = {SkinType::Frame, SkinType::Background, SkinType::Panel};

using skin_lookup::IdOf;
using skin_lookup::IsSecretSkin;
using skin_lookup::PaymentOf;

using Payment = std::pair<PaymentType, int>;

// A free skin is everybody's; any other is owned once the record holds its id.
template <class Skin>
bool IsOwned(const Skin& skin, const SkinPersonalData& record) {
    return PaymentOf(skin) == PaymentType::None || record.IsOwnSkin(IdOf(skin));
}

// An id the kind's catalogue lacks is not owned.
template <class Catalogue>
bool IsSkinOwned(const Catalogue& catalogue, const SkinPersonalData& record, SkinType type, const std::string& id) {
    const auto* skin = catalogue.Find(type, id);
    return skin && IsOwned(*skin, record);
}

template <class Catalogue>
SkinState GetSkinState(const Catalogue& catalogue, const SkinPersonalData& record, SkinType type, const std::string& id) {
    if (type != SkinType::Frame && type != SkinType::Background && type != SkinType::Panel) return SkinState::None;
    if (record.UsedSkinId(type) == id) return SkinState::Used;
    return IsSkinOwned(catalogue, record, type, id) ? SkinState::Unused : SkinState::Locked;
}

template <class Catalogue>
bool IsSkinSecret(const Catalogue& catalogue, SkinType type, const std::string& id) {
    const auto* skin = catalogue.Find(type, id);
    return skin && IsSecretSkin(*skin);
}

template <class Catalogue>
bool IsAllSkinOwned(const Catalogue& catalogue, const SkinPersonalData& record, bool ignoreSecret) {
    bool all = true;
    for (SkinType type : kKinds)
        catalogue.ForEach(type, [&](const auto& skin) {
            if (!(ignoreSecret && IsSecretSkin(skin)) && !IsOwned(skin, record)) all = false;
        });
    return all;
}

template <class Catalogue>
int GetOwnedBoughtSkinCount(const Catalogue& catalogue, const SkinPersonalData& record) {
    int count = 0;
    for (SkinType type : kKinds)
        catalogue.ForEach(type, [&](const auto& skin) {
            if (PaymentOf(skin) != PaymentType::None && IsOwned(skin, record)) ++count;
        });
    return count;
}

// An unowned skin paid by advertisement (frames, then backgrounds, then panels), drawn uniformly; none when
// every such skin is owned.
template <class Catalogue>
const typename Catalogue::Skin* GetExclusiveUnownedSkin(const Catalogue& catalogue, const SkinPersonalData& record,
                                                        engine::Random& random) {
    std::vector<const typename Catalogue::Skin*> candidates;
    for (SkinType type : kKinds)
        catalogue.ForEach(type, [&](const typename Catalogue::Skin& skin) {
            if (PaymentOf(skin) == PaymentType::Ads && !IsOwned(skin, record)) candidates.push_back(&skin);
        });
    if (candidates.empty()) return nullptr;
    return candidates[random.Range(0, static_cast<int>(candidates.size()))];
}

// A skin in use that its kind's catalogue lost gives way to the kind's default (the record's change callback
// fires; nothing is saved). A kind without a default keeps what it uses.
template <class Catalogue>
void RepairSelection(const Catalogue& catalogue, SkinPersonalData& record) {
    for (SkinType type : kKinds) {
        if (catalogue.Find(type, record.UsedSkinId(type))) continue;
        if (const auto* fallback = catalogue.Default(type)) record.UseSkin(type, IdOf(*fallback));
    }
}

// The remote economy's price of the id, mapped to a payment, when it has one.
std::optional<Payment> RemotePayment(const std::string& id);

// The remote price first; else the catalogue's payment kind with 1, but a coin skin at `coinPrice(skin)` (each
// generation has its own price source); (None, 1) for a skin the kind's catalogue lacks.
template <class Catalogue, class CoinPrice>
Payment GetSkinPayment(const Catalogue& catalogue, SkinType type, const std::string& id, CoinPrice&& coinPrice) {
    if (auto remote = RemotePayment(id)) return *remote;
    const auto* skin = catalogue.Find(type, id);
    if (!skin) return {PaymentType::None, 1};
    const PaymentType kind = PaymentOf(*skin);
    return {kind, kind == PaymentType::HardCurrency ? coinPrice(*skin) : 1};
}

// What the skins tabs can take for a skin: coins or a rewarded video. A skin priced in anything else (a remote
// hammer price) gets no buy button.
inline bool IsChargeable(PaymentType kind) { return kind == PaymentType::HardCurrency || kind == PaymentType::Ads; }

// Not owned, and affordable when paid with coins.
bool CanBuy(Payment payment, bool owned, int coins);
// A coin skin is paid first (`payCoins(amount)` false: not bought); any other is owned free. Owned, saved and
// called back; false when it was owned already or could not be paid.
bool Buy(SkinPersonalData& record, const std::string& id, Payment payment, bool owned,
         const std::function<bool(int)>& payCoins, engine::Callback<std::vector<std::string>>& ownCallback);

// Owning saves only what is new, and calls back whether or not it was.
bool OwnSkin(SkinPersonalData& record, const std::string& id, bool autoSave, bool withCallback,
             engine::Callback<std::vector<std::string>>& ownCallback);
void OwnSkins(SkinPersonalData& record, const std::vector<std::string>& ids,
              engine::Callback<std::vector<std::string>>& ownCallback);
// Puts the skin in use for its kind and saves the record.
void UseSkin(SkinPersonalData& record, SkinType type, const std::string& id);
void Save();

}  // namespace skin_rules
}  // namespace kinloom
