#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
class ViewBuilder;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class Localizable;

// A button that sells the unlocking of every story for real money. Passive: a press only raises
// BuyCallback; whoever places one subscribes and buys.
class BaseUnlockStoryIAPView : public engine::Component {
public:
    static constexpr const char* kDefaultIAPItemId = "com.kinloom.unlockallstories";

    std::string _iapItemId = kDefaultIAPItemId;
    engine::Ref<engine::ui::Button> _buyButton;
    engine::Ref<engine::ui::Text> _priceText;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<BaseUnlockStoryIAPView&> BuyCallback;

    const std::string& IAPItemId() const { return _iapItemId; }
    void SetIAPItemId(std::string id) { _iapItemId = std::move(id); }
    bool IsViewActive() const;
    virtual void SetViewActive(bool value);
    // Nothing here; the plain variant shows its particles.
    virtual void SetEffectActive(bool) {}
    void SetPriceText(const std::string& text);
    void Localize();

protected:
    void Start() override;
    // A view the scene places sells the catalogue's unlock-all product (when the shop has one).
    void NameCatalogueProduct();
    // The buy button with its price over the builder's open panel.
    void BuildBuyButton(engine::ui::ViewBuilder& b, engine::Vec2 at);
};

}  // namespace kinloom
