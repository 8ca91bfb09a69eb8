#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "features/stories_skins_shop/SimpleBackgroundSkin.h"
#include "features/stories_skins_shop/SimpleFrameSkin.h"
#include "features/stories_skins_shop/SimplePanelSkin.h"
#include "features/stories_skins_shop/SkinLookup.h"

namespace kinloom {

// The newer skin catalogue ("Config/skin_config"): backgrounds, frames and panels in display order.
struct SkinDataConfig {
    using Skin = SimpleBaseSkin;

    std::vector<SimpleBackgroundSkin> Backgrounds;
    std::vector<SimpleFrameSkin> Frames;
    std::vector<SimplePanelSkin> Panels;

    const SimpleFrameSkin* GetSkinFrame(std::string_view id) const { return skin_lookup::Find(Frames, id); }
    const SimpleBackgroundSkin* GetSkinBackground(std::string_view id) const { return skin_lookup::Find(Backgrounds, id); }
    const SimplePanelSkin* GetSkinPanel(std::string_view id) const { return skin_lookup::Find(Panels, id); }
    // Frames, then backgrounds, then panels.
    const SimpleBaseSkin* GetBaseSkin(std::string_view id) const;
    // The first free skin of the kind: the kind's default.
    const SimpleFrameSkin* GetDefaultSkinFrame() const { return skin_lookup::FirstFree(Frames); }
    const SimpleBackgroundSkin* GetDefaultSkinBackground() const { return skin_lookup::FirstFree(Backgrounds); }
    const SimplePanelSkin* GetDefaultSkinPanel() const { return skin_lookup::FirstFree(Panels); }
    // Every skin that is not secret: backgrounds, then frames, then panels.
    std::vector<std::string> GetOwnableExistingSkinIds() const;

    // By kind, for the rules both skin services share; none for another kind.
    const SimpleBaseSkin* Find(SkinType type, std::string_view id) const;
    const SimpleBaseSkin* Default(SkinType type) const;
    template <class F>
    void ForEach(SkinType type, F&& f) const {
        switch (type) {
        case SkinType::Frame: for (const auto& s : Frames) f(s); break;
        case SkinType::Background: for (const auto& s : Backgrounds) f(s); break;
        case SkinType::Panel: for (const auto& s : Panels) f(s); break;
        default: break;
        }
    }

    // A text that does not parse gives an empty catalogue and an error naming `name`; a kind without a free
    // skin is reported, since it has no default.
    static SkinDataConfig Parse(std::string_view text, std::string_view name);
    // The resource's catalogue; a missing resource is logged with its name and gives an empty catalogue.
    static SkinDataConfig Load(std::string_view resource);
};

}  // namespace kinloom
