#pragma once
#include <optional>
#include <string>

#include "features/stories_skins_shop/BaseSkin.h"
#include "foundation/ui/ActionPopup.h"

namespace engine::ui {
class Image;
}

namespace kinloom {

class OneShotAudioPlayer;

// The offer of one skin after a won level, with the skin's shop picture. Its buttons only report: the win
// flow decides, claims and hides it.
class SkinOfferPopup : public ActionPopup {
public:
    engine::Ref<engine::ui::Image> _itemImage;
    engine::Ref<engine::ui::Text> _claimedText;
    engine::Ref<OneShotAudioPlayer> _claimOneShotPlayer;
    float _itemScaleMult = 1.25f;
    float _itemScaleUpDuration = 0.45f;
    float _itemScaleDownDuration = 0.4f;

    SkinOfferPopup() { _hidesOnButtons = false; }
    // Hidden, over the whole of `parent`.
    static SkinOfferPopup& Build(engine::SceneObject& parent);
    // The id and kind only: the catalogue may be replaced while the popup lives. The picture is the skin's
    // shop sprite.
    void SetOfferSkin(const BaseSkin* skin);
    const std::optional<std::string>& OfferedSkinId() const { return _offeredSkinId; }
    SkinType OfferedSkinType() const { return _offeredSkinType; }

    engine::tween::Sequence AnimateShow() override;
    // The skin is the player's: the buttons go, the picture swells and "Claimed!" fades in.
    engine::tween::Sequence AnimateClaim();

private:
    std::optional<std::string> _offeredSkinId;
    SkinType _offeredSkinType = SkinType::None;
};

}  // namespace kinloom
