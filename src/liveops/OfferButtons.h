#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace kinloom {

namespace config {
struct OfferButtonUI;
}
namespace liveops {
class TimerView;
}
class OfferData;
class OfferService;
class OfferPopupService;

// A small offer button: background, icon and countdown; a tap opens the offer's popup.
class OfferButton : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _background, _icon, _timerBackground;
    engine::Ref<liveops::TimerView> _timer;
    engine::Ref<engine::ui::Button> _button;

    void Init(std::shared_ptr<OfferData> offerData, OfferPopupService& offerPopupService);
    void OnButtonClicked();
    const std::shared_ptr<OfferData>& Offer() const { return _offerData; }

protected:
    void OnEnable() override;

private:
    void UpdateTimer();

    std::shared_ptr<config::OfferButtonUI> _buttonUI;
    OfferPopupService* _popupService = nullptr;
    std::shared_ptr<OfferData> _offerData;
    engine::Callback<>::Connection _clicked;
};

// One place of a row of offer buttons; it owns the button made from its offer's button asset.
class OfferButtonContainer : public engine::Component {
public:
    // Switches the container on exactly when it gets an offer; the same activation keeps its button.
    void SetOfferData(std::shared_ptr<OfferData> offerData);
    const std::shared_ptr<OfferData>& Offer() const { return _offerData; }
    OfferButton* Button() const { return _offerButton.Get(); }

private:
    void InstantiateButton();
    void DestroyButton();

    std::shared_ptr<OfferData> _offerData;
    engine::Ref<OfferButton> _offerButton;
};

// Fills its containers, in order, with the button offers of its placement while enabled.
class OfferButtonHolder : public engine::Component {
public:
    // Empty: every offer with a button look.
    std::string _placementName;
    std::vector<engine::Ref<OfferButtonContainer>> _buttonContainers;

    void UpdateButtonContainers();

    // A row of `count` button places under `parent` for `placement`, its top centre at `pos` of `anchor`.
    static OfferButtonHolder& BuildRow(engine::SceneObject& parent, std::string placement, int count,
                                          engine::Vec2 anchor, engine::Vec2 pos);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    OfferService* _offerService = nullptr;
    engine::Callback<>::Connection _offersUpdated;
};

}  // namespace kinloom
