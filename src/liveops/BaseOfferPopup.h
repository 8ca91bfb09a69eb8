#pragma once
#include <memory>
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "liveops/UIAnimation.h"

namespace engine {
class RectTransform;
}
namespace engine::ui {
class Button;
}

namespace kinloom {

class OfferData;
class OfferService;
class OfferPopupService;

// What every offer popup shares: its close button (the player's close is an abandon), the impression when
// it opens, and its appear animation.
class BaseOfferPopup : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<UIAnimation<engine::Transform>> _popupAppearAnimation;
    // The card: the popup is drawn as large as fits it on the screen, and laid out in the shop's reading direction.
    engine::Ref<engine::RectTransform> _card;
    std::shared_ptr<kinloom::OfferData> OfferData;
    kinloom::OfferService* OfferService = nullptr;
    kinloom::OfferPopupService* OfferPopupService = nullptr;

    virtual void Init(std::shared_ptr<kinloom::OfferData> offerData, kinloom::OfferService& offerService,
                      kinloom::OfferPopupService& offerPopupService);
    virtual void Refresh() {}
    void CloseOffer();
    void ClosePopup();
    // The offer's name in the player's language (its text row, else the name as configured), and the id of
    // that row: "offers.name.<name in lower case, _ for spaces>".
    static std::string LocalizedOfferName(const kinloom::OfferData& offer);
    static std::string OfferNameId(const std::string& name);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Callback<>::Connection _closeClicked;
};

}  // namespace kinloom
