#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "foundation/localisation/L10NData.h"
#include "game/GameItemType.h"

namespace engine {
class RectTransform;
class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class BaseOfferBannerHolder;
class TextLocalizable;

// The popup that opens when the player taps a power-up without owning one: the booster's icon, what it does,
// its coin price, a free one for an advertisement while the allowance lasts and the player cannot pay, and
// the offer banner. Its buttons report the booster to the bar, which does the buying.
class BoosterPurchaseView : public engine::Component {
public:
    static constexpr const char* CurrencyAtlas = "Currency";

    // Where the booster icons are found (the newer window has its own atlas).
    std::string iconAtlas = CurrencyAtlas;

    engine::Ref<engine::ui::Image> boosterIcon;
    engine::Ref<engine::ui::Button> adButton;
    engine::Ref<engine::ui::Button> purchaseButton;
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Text> cost;
    engine::Ref<engine::ui::Text> description;
    engine::Ref<engine::ui::Text> titleText;
    // The card; it ends under the last button shown.
    engine::Ref<engine::RectTransform> card;
    L10NData title{"booster.purchase.title", "Need a boost?", "UI"};
    engine::Ref<BaseOfferBannerHolder> offerArea;
    // The advertisement button's caption.
    engine::Ref<TextLocalizable> free;

    engine::Callback<GameItemType> Purchase;
    engine::Callback<GameItemType> Ad;

    GameItemType currentBooster = GameItemType::None;

    void SetUp(GameItemType booster, int amount, int rvCap, bool canAfford);
    virtual void SetActive(bool active);
    bool IsShown() const;

    // Hidden, over the whole of `parent`.
    static BoosterPurchaseView& Build(engine::SceneObject& parent);
    // The popup's look into `root`, binding `view`'s fields.
    static void BuildView(engine::SceneObject& root, BoosterPurchaseView& view);

protected:
    void Awake() override;
    // Also follows the language: what it shows is worded again while it is shown.
    void Start() override;

private:
    void ShowDescription();
    engine::Task<> LoadIcon(std::string spriteName);
};

}  // namespace kinloom
