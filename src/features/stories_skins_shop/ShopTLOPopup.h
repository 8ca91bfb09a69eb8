#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "foundation/config/EventSchema.h"
#include "sdk/liveops/LiveOpsTypes.h"

namespace engine {
class CanvasGroup;
class RectTransform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class Localizable;
class TopRibbonCloseButton;

// One item of an offer: a name (not shown), its picture and its amount text.
struct ShopTLOPopupItemInfo {
    std::string name;
    engine::Sprite sprite;
    std::string text;
};

// The time-limited-offer popup: one store product with its title, price, pictures, an optional label and a
// countdown to the end of its offer. It only reports its buy and close buttons; how it lists the offer's
// items is left to its concrete form.
class ShopTLOPopup : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Text> _titleText, _priceText, _timerText, _labelText;
    engine::Ref<engine::ui::Image> _backgroundImage, _iconImage;
    // Carries the label text too.
    engine::Ref<engine::ui::Image> _labelImage;
    engine::Ref<TopRibbonCloseButton> _closeButton;
    engine::Ref<engine::RectTransform> _popupRectTransform;
    engine::Ref<engine::ui::Button> _buyButton;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<ShopTLOPopup&> BuyCallback;
    engine::Callback<> CloseCallback;

    bool IsShow() const { return _isShow; }
    const std::optional<sdk::liveops::ActiveOffer>& OfferInfo() const { return _offerInfo; }

    // Stores the offer and shows its seconds left.
    void SetOfferInfo(sdk::liveops::ActiveOffer offer);
    void SetTimerText(int64_t seconds);
    void SetTitleText(const std::string& text);
    void SetPriceText(const std::string& text);
    void SetBackgroundSprite(const engine::Sprite& sprite);
    void SetIconSprite(const engine::Sprite& sprite);
    void SetLabelSprite(const engine::Sprite& sprite);
    // An empty text hides the label picture with it.
    void SetLabelText(const std::string& text);
    // `displayTypes[i]` is the type of item i, its last entry repeated; none at all gives Long.
    virtual void SetItemViews(const std::vector<ShopTLOPopupItemInfo>& items, const std::vector<config::ItemDisplayType>& displayTypes) = 0;

    // `onHide` replaces the last show's and runs once, when this show has hidden.
    engine::tween::Sequence AnimateShow(std::function<void()> onHide);
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();
    void Localize();

protected:
    void Start() override;

private:
    void OnCloseButtonClicked();
    void StartHide();
    void RunHideCallback();
    void StopCountdown() { ++_countdownRun; }
    engine::Task<> Countdown(int run);

    bool _isShow = false;
    std::optional<sdk::liveops::ActiveOffer> _offerInfo;
    std::function<void()> _hideCallback;
    int _countdownRun = 0;
    engine::tween::Sequence _showHideTween;
};

}  // namespace kinloom
