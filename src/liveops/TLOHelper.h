#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

namespace kinloom {

class BaseOfferPopup;

// A second close button on a popup template: the same close, abandon included, as the popup's own.
class TLOHelper : public engine::Component {
public:
    engine::Ref<BaseOfferPopup> popup;
    engine::Ref<engine::ui::Button> extraCloseButton;

protected:
    void Awake() override;

private:
    engine::Callback<>::Connection _clicked;
};

}  // namespace kinloom
