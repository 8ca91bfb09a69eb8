#pragma once
#include <string>
#include <vector>

#include "engine/Json.h"
#include "features/stories_skins_shop/BaseSkin.h"
#include "features/stories_skins_shop/SkinBackground.h"
#include "features/stories_skins_shop/SkinFrame.h"
#include "features/stories_skins_shop/SkinLookup.h"
#include "features/stories_skins_shop/SkinPanel.h"

namespace kinloom {

// The old skin catalogue: frames, backgrounds and panels in display order. The order decides each kind's
// default (its first free skin) and the coin ranks.
class SkinRepo {
public:
    using Skin = BaseSkin;

    std::vector<SkinBackground> _skinBackgrounds;
    std::vector<SkinFrame> _skinFrames;
    std::vector<SkinPanel> _skinPanels;

    const std::vector<SkinBackground>& SkinBackgrounds() const { return _skinBackgrounds; }
    const std::vector<SkinFrame>& SkinFrames() const { return _skinFrames; }
    const std::vector<SkinPanel>& SkinPanels() const { return _skinPanels; }

    const SkinFrame* GetSkinFrame(const std::string& id) const { return skin_lookup::Find(_skinFrames, id); }
    const SkinBackground* GetSkinBackground(const std::string& id) const { return skin_lookup::Find(_skinBackgrounds, id); }
    const SkinPanel* GetSkinPanel(const std::string& id) const { return skin_lookup::Find(_skinPanels, id); }
    // Frames, then backgrounds, then panels.
    const BaseSkin* GetBaseSkin(const std::string& id) const;
    const SkinFrame* GetDefaultSkinFrame() const { return skin_lookup::FirstFree(_skinFrames); }
    const SkinBackground* GetDefaultSkinBackground() const { return skin_lookup::FirstFree(_skinBackgrounds); }
    const SkinPanel* GetDefaultSkinPanel() const { return skin_lookup::FirstFree(_skinPanels); }
    // Every skin that is not secret: backgrounds, then frames, then panels.
    std::vector<std::string> GetOwnableExistingSkinIds() const;
    // The skin's position among the coin-priced skins of its kind, or -1.
    int GetSkinFrameHCIndex(const std::string& id) const { return HCIndex(_skinFrames, id); }
    int GetSkinBackgroundHCIndex(const std::string& id) const { return HCIndex(_skinBackgrounds, id); }
    int GetSkinPanelHCIndex(const std::string& id) const { return HCIndex(_skinPanels, id); }
    int GetSkinHCIndex(kinloom::SkinType type, const std::string& id) const;

    // By kind, for the rules both skin services share; none for another kind.
    const BaseSkin* Find(kinloom::SkinType type, const std::string& id) const;
    const BaseSkin* Default(kinloom::SkinType type) const;
    template <class F>
    void ForEach(kinloom::SkinType type, F&& f) const {
        switch (type) {
        case kinloom::SkinType::Frame: for (const BaseSkin& s : _skinFrames) f(s); break;
        case kinloom::SkinType::Background: for (const BaseSkin& s : _skinBackgrounds) f(s); break;
        case kinloom::SkinType::Panel: for (const BaseSkin& s : _skinPanels) f(s); break;
        default: break;
        }
    }

    // {"_skinBackgrounds": [...], "_skinFrames": [...], "_skinPanels": [...]}, each skin an object of its fields
    // ("_id", "_shopSprite", "_paymentType", "_frameSprite", "_nameBoxColor", ...). A sprite is a sprite key
    // ("emoji/…", "shape/…") or {"key", "size": [w, h], "border": [l, b, r, t]}; a colour is "#RRGGBB[AA]"; a draw
    // mode is "simple", "sliced" or "tiled". A skin without an id or with an unknown payment kind is left out;
    // a kind without a free skin is reported. `name` names the catalogue in log lines.
    static SkinRepo FromJson(const engine::Json& j, std::string_view name = "the skin catalogue");

private:
    template <class T>
    static int HCIndex(const std::vector<T>& list, const std::string& id) {
        int index = 0;
        for (const T& skin : list) {
            if (skin._paymentType != kinloom::PaymentType::HardCurrency) continue;
            if (skin._id == id) return index;
            ++index;
        }
        return -1;
    }
};

}  // namespace kinloom
