#pragma once
#include <optional>
#include <string>

#include "features/stories_skins_shop/BaseSkin.h"
#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// The offer of one skin, shown app-wide by the game core.
class SkinOfferPopup : public ActionPopup {
public:
    // Hidden, over the whole of `parent`.
    static SkinOfferPopup& Build(engine::SceneObject& parent);
    // The id only: the catalogue may be replaced while the popup lives.
    void SetOfferSkin(const BaseSkin* skin) { _offeredSkinId = skin ? std::optional<std::string>(skin->Id()) : std::nullopt; }
    const std::optional<std::string>& OfferedSkinId() const { return _offeredSkinId; }

private:
    std::optional<std::string> _offeredSkinId;
};

}  // namespace kinloom
