#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/Callback.h"
#include "features/stories_skins_shop/SkinRepo.h"
#include "game/PaymentType.h"
#include "game/SkinState.h"

namespace kinloom {

class SkinPersonalData;

// Which frame, background and panel skins the player owns and uses, what a skin costs, and the exclusive skin
// offered after a win. Ownership and use live in the skin record.
class GameSkinManager {
public:
    // The managers that call this one hold it through a WeakHandle.
    engine::Lifetime& GetLifetime() { return lifetime_; }
    void SetSkinRepo(SkinRepo repo) { _skinRepo = std::move(repo); }
    // Coin prices, by a skin's rank among the coin-priced skins of its kind (clamped into the list).
    void SetCosts(std::vector<int> costs) { _costs = std::move(costs); }
    // The "skins" catalogue and "skinCosts" of the game manager settings.
    void LoadSettings(const engine::Json& settings);

    // A used skin that the catalogue lost falls back to the catalogue's default of its type (not saved).
    void Initialize();

    const SkinRepo& GetSkinRepo() const { return _skinRepo; }
    const SkinFrame* GetSkinFrame(const std::string& id) const { return _skinRepo.GetSkinFrame(id); }
    const SkinBackground* GetSkinBackground(const std::string& id) const { return _skinRepo.GetSkinBackground(id); }
    const SkinPanel* GetSkinPanel(const std::string& id) const { return _skinRepo.GetSkinPanel(id); }
    // The skins in use, or none.
    const SkinFrame* GetSkinFrame() const;
    const SkinBackground* GetSkinBackground() const;
    const SkinPanel* GetSkinPanel() const;

    bool IsSkinFrameOwned(const std::string& id) const { return IsSkinOwned(SkinType::Frame, id); }
    bool IsSkinBackgroundOwned(const std::string& id) const { return IsSkinOwned(SkinType::Background, id); }
    bool IsSkinPanelOwned(const std::string& id) const { return IsSkinOwned(SkinType::Panel, id); }
    // A skin paid with nothing is always owned; an id the catalogue lacks is not.
    bool IsSkinOwned(SkinType type, const std::string& id) const;
    bool IsAllSkinOwned(bool ignoreSecret) const;
    int GetOwnedBoughtSkinCount() const;
    bool IsSkinSecret(SkinType type, const std::string& id) const;

    SkinState GetSkinState(SkinType type, const std::string& id) const;
    SkinState GetSkinFrameState(const std::string& id) const { return GetSkinState(SkinType::Frame, id); }
    SkinState GetSkinBackgroundState(const std::string& id) const { return GetSkinState(SkinType::Background, id); }
    SkinState GetSkinPanelState(const std::string& id) const { return GetSkinState(SkinType::Panel, id); }
    std::pair<PaymentType, int> GetSkinPayment(SkinType type, const std::string& id) const;
    std::pair<PaymentType, int> GetSkinFramePayment(const std::string& id) const { return GetSkinPayment(SkinType::Frame, id); }
    std::pair<PaymentType, int> GetSkinBackgroundPayment(const std::string& id) const {
        return GetSkinPayment(SkinType::Background, id);
    }
    std::pair<PaymentType, int> GetSkinPanelPayment(const std::string& id) const { return GetSkinPayment(SkinType::Panel, id); }
    bool CanBuySkin(SkinType type, const std::string& id, int coins) const;
    // Pays a coin skin with `payCoins(price)` (false: not bought), owns any other free; saves and calls back.
    bool BuySkin(SkinType type, const std::string& id, const std::function<bool(int)>& payCoins);

    // True when newly owned.
    bool OwnSkin(const std::string& id, bool autoSave, bool withCallback);
    void OwnSkins(const std::vector<std::string>& ids);
    void OwnExistingSkins();
    void UseSkin(const std::string& id);
    void UseSkin(SkinType type, const std::string& id);
    void Save();

    // An unowned skin paid by advertisement, drawn uniformly; none when every such skin is owned.
    const BaseSkin* GetExclusiveUnownedSkin() const;

    engine::Callback<std::vector<std::string>> OwnCallback;

private:
    static SkinPersonalData& Record();

    SkinRepo _skinRepo;
    std::vector<int> _costs;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
