#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Callback.h"
#include "features/stories_skins_shop/SkinDataConfig.h"
#include "game/PaymentType.h"
#include "game/SkinState.h"

namespace kinloom {

class SkinPersonalData;

// The newer generation's skins: the catalogue of "Config/skin_config", which skins the player owns and uses
// (the skin record), what a skin costs, whether it can be bought, and the skin the level-end offer proposes.
class SkinService {
public:
    static constexpr const char* SKIN_CONFIG = "Config/skin_config";

    // A skin in use that the catalogue lost gives way to its kind's default (not saved until the next save).
    void Initialize();

    // The run's catalogue, read on first use.
    static const SkinDataConfig& GetConfig();
    // Replaces the run's catalogue (tests, tools).
    static void SetConfig(SkinDataConfig config);

    const std::vector<SimpleFrameSkin>& GetAllFrames() const { return GetConfig().Frames; }
    const std::vector<SimpleBackgroundSkin>& GetAllBackgrounds() const { return GetConfig().Backgrounds; }
    const std::vector<SimplePanelSkin>& GetAllPanels() const { return GetConfig().Panels; }
    const SimpleFrameSkin* GetSkinFrame(const std::string& id) const { return GetConfig().GetSkinFrame(id); }
    const SimpleBackgroundSkin* GetSkinBackground(const std::string& id) const { return GetConfig().GetSkinBackground(id); }
    const SimplePanelSkin* GetSkinPanel(const std::string& id) const { return GetConfig().GetSkinPanel(id); }
    // The skins in use, or none.
    const SimpleFrameSkin* GetSkinFrame() const;
    const SimpleBackgroundSkin* GetSkinBackground() const;
    const SimplePanelSkin* GetSkinPanel() const;

    bool IsSkinFrameOwned(const std::string& id) const { return IsSkinOwned(SkinType::Frame, id); }
    bool IsSkinBackgroundOwned(const std::string& id) const { return IsSkinOwned(SkinType::Background, id); }
    bool IsSkinPanelOwned(const std::string& id) const { return IsSkinOwned(SkinType::Panel, id); }
    bool IsSkinOwned(SkinType skinType, const std::string& id) const;
    SkinState GetSkinState(SkinType skinType, const std::string& id) const;
    bool IsSkinSecret(SkinType skinType, const std::string& id) const;
    // A remote price first, whatever the kind; else the catalogue's payment, with Cost.Count for coins and 1
    // otherwise; (None, 1) for another kind.
    std::pair<PaymentType, int> GetSkinPayment(SkinType skinType, const std::string& id) const;
    bool CanBuySkin(SkinType skinType, const std::string& id, int coins) const;
    // Pays a coin skin with `payCoins(price)` (false: not bought), owns any other free; saves and calls back.
    bool BuySkin(SkinType skinType, const std::string& id, const std::function<bool(int)>& payCoins);
    int GetOwnedBoughtSkinCount() const;
    bool IsAllSkinOwned(bool ignoreSecret) const;

    // True when newly owned; saves only then (with autoSave), calls back either way (with withCallback).
    bool OwnSkin(const std::string& id, bool autoSave, bool withCallback);
    void OwnSkins(const std::vector<std::string>& ids);
    // Every skin that is not secret.
    void OwnExistingSkins();
    void UseSkin(SkinType skinType, const std::string& id);
    // Frames, then backgrounds, then panels; nothing for an id in none of them.
    void UseSkin(const std::string& id);
    // An unowned skin paid by advertisement, or none.
    const SimpleBaseSkin* GetExclusiveUnownedSkin() const;
    void Save();

    engine::Callback<std::vector<std::string>> OwnCallback;

private:
    static SkinPersonalData& Record();
};

}  // namespace kinloom
