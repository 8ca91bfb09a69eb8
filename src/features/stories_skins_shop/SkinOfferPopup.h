#pragma once
#include <optional>

#include "features/stories_skins_shop/BaseSkin.h"
#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// The offer of one skin, shown app-wide by the game core.
class SkinOfferPopup : public ActionPopup {
public:
    // Hidden, over the whole of `parent`.
    static SkinOfferPopup& Build(engine::SceneObject& parent);
    void SetOfferSkin(const BaseSkin* skin) { _offeredSkin = skin ? std::optional<BaseSkin>(*skin) : std::nullopt; }
    const std::optional<BaseSkin>& OfferedSkin() const { return _offeredSkin; }

private:
    std::optional<BaseSkin> _offeredSkin;
};

}  // namespace kinloom
