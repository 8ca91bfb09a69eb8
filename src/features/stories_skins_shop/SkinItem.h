#pragma once
#include "engine/render/Sprite.h"
#include "features/stories_skins_shop/SkinType.h"
#include "game/PaymentType.h"
#include "foundation/ui/LocalizedView.h"

namespace kinloom {

// One tile of the old skins tab: the skin's shop picture on its background, its price (coins or a video),
// and a buy button, a use button or the in-use mark. The tab decides what it shows.
class SkinItem : public LocalizedView {
public:
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Ref<engine::ui::Image> _itemImage;
    engine::Ref<engine::ui::Button> _buyButton;
    engine::Ref<engine::SceneObject> _buyPriceGroupGO;
    engine::Ref<engine::ui::Text> _buyPriceText;
    engine::Ref<engine::SceneObject> _buyAdGroupGO;
    engine::Ref<engine::ui::Button> _useButton;
    engine::Ref<engine::SceneObject> _usedGO;
    engine::Ref<engine::SceneObject> _bannerGO;
    engine::Ref<engine::ui::Text> _bannerText;
    engine::Ref<engine::SceneObject> _starParticleGO;
    float _scaleUpfromScale = 0.7f;
    float _scaleUpDuration = 0.3f;

    engine::Callback<SkinItem&> BuyCallback;
    engine::Callback<SkinItem&> UseCallback;

    const std::string& SkinId() const { return _skinId; }
    kinloom::SkinType SkinType() const { return _skinType; }
    void SetSkinId(std::string id) { _skinId = std::move(id); }
    void SetSkinType(kinloom::SkinType type) { _skinType = type; }
    void SetBackgroundSprite(const engine::Sprite& sprite);
    void SetItemSprite(const engine::Sprite& sprite);
    void SetStarParticleActive(bool value);
    // Empty text hides the ribbon.
    void SetBanner(const std::string& text);
    // A tile with ribbon text shows it only while `shown`.
    void SetBannerShown(bool shown);
    // Coins show the price, a video its mark; any other kind neither, and then a locked tile has no buy button.
    void SetPaymentView(PaymentType kind, int amount);
    void SetViewAsLocked();
    void SetViewAsUnused();
    void SetViewAsUsed();
    // From `_scaleUpfromScale` back to 1, overshooting.
    engine::tween::Tween AnimateScaleUp();

    // The tile's view, built into `root`.
    static SkinItem& BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;

private:
    void SetView(bool buy, bool use, bool used);

    std::string _skinId;
    kinloom::SkinType _skinType = kinloom::SkinType::None;
    PaymentType _paymentKind = PaymentType::None;
    bool _hasBanner = false;
    bool _bannerShown = true;
};

}  // namespace kinloom
