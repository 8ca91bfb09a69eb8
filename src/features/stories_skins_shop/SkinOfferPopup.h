#pragma once
#include <optional>
#include <string>

#include "features/stories_skins_shop/BaseSkin.h"
#include "foundation/ui/EnteringActionPopup.h"

namespace engine::ui {
class Image;
}

namespace kinloom {

class OneShotAudioPlayer;

// The offer of one skin after a won level, with the skin's shop picture. Its buttons only report: the win
// flow decides, claims and hides it.
class SkinOfferPopup : public EnteringActionPopup {
public:
    engine::Ref<engine::ui::Image> _itemImage;
    engine::Ref<engine::SceneObject> _starParticleGO;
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

    // From below and tiny, with the sparkle off and "Claimed!" transparent; the sparkle lights once the panel
    // is in, then the buttons pop in.
    engine::tween::Sequence AnimateShow() override;
    // The skin is the player's: the buttons go, the picture swells and "Claimed!" fades in, then the picture
    // settles back.
    engine::tween::Sequence AnimateClaim();
    engine::tween::Sequence AnimateHide() override;
    // As the hide, at once.
    void ImmediateHide();

protected:
    void OnPanelShown(engine::tween::Sequence& s) override;

private:
    void SetStarParticleActive(bool on);

    std::optional<std::string> _offeredSkinId;
    SkinType _offeredSkinType = SkinType::None;
};

}  // namespace kinloom
