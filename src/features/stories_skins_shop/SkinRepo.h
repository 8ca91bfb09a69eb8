#pragma once
#include <string>
#include <vector>

#include "engine/Json.h"
#include "features/stories_skins_shop/BaseSkin.h"

namespace kinloom {

// The old skin catalogue: frames, backgrounds and panels in catalogue order; the first of each list is its
// default skin.
class SkinRepo {
public:
    using Skin = BaseSkin;

    std::vector<BaseSkin> skinFrames;
    std::vector<BaseSkin> skinBackgrounds;
    std::vector<BaseSkin> skinPanels;

    const BaseSkin* GetSkinFrame(const std::string& id) const { return Find(skinFrames, id); }
    const BaseSkin* GetSkinBackground(const std::string& id) const { return Find(skinBackgrounds, id); }
    const BaseSkin* GetSkinPanel(const std::string& id) const { return Find(skinPanels, id); }
    const BaseSkin* GetBaseSkin(const std::string& id) const;
    const BaseSkin* GetDefaultSkinFrame() const { return First(skinFrames); }
    const BaseSkin* GetDefaultSkinBackground() const { return First(skinBackgrounds); }
    const BaseSkin* GetDefaultSkinPanel() const { return First(skinPanels); }
    const std::vector<BaseSkin>& GetList(kinloom::SkinType type) const;
    // By kind, for the rules both skin services share: the default is the first of the kind's list.
    const BaseSkin* Find(kinloom::SkinType type, const std::string& id) const { return Find(GetList(type), id); }
    const BaseSkin* Default(kinloom::SkinType type) const { return First(GetList(type)); }
    template <class F>
    void ForEach(kinloom::SkinType type, F&& f) const {
        for (const BaseSkin& skin : GetList(type)) f(skin);
    }
    // Every skin that is not secret: backgrounds, then frames, then panels.
    std::vector<std::string> GetOwnableExistingSkinIds() const;
    // The skin's position among the coin-priced skins of its type, or -1.
    int GetSkinFrameHCIndex(const std::string& id) const { return HCIndex(skinFrames, id); }
    int GetSkinBackgroundHCIndex(const std::string& id) const { return HCIndex(skinBackgrounds, id); }
    int GetSkinPanelHCIndex(const std::string& id) const { return HCIndex(skinPanels, id); }

    // {"frames": [{"id", "paymentType", "isSecret"}], "backgrounds": [...], "panels": [...]}.
    static SkinRepo FromJson(const engine::Json& j);

private:
    static const BaseSkin* Find(const std::vector<BaseSkin>& list, const std::string& id);
    static const BaseSkin* First(const std::vector<BaseSkin>& list) { return list.empty() ? nullptr : &list.front(); }
    static int HCIndex(const std::vector<BaseSkin>& list, const std::string& id);
};

}  // namespace kinloom
