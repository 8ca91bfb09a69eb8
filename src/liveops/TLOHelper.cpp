/*
 * Forwards clicks on an extra button to the popup's CloseOffer, and does nothing when either
 * reference is empty.
 */
#include "liveops/TLOHelper.h"

#include "engine/ui/Button.h"
#include "liveops/BaseOfferPopup.h"

namespace kinloom {

void TLOHelper::Awake() {
    if (auto* button = extraCloseButton.Get())
        _clicked = button->onClick.Add(*this, [this] {
            if (auto* p = popup.Get()) p->CloseOffer();
        });
}

}  // namespace kinloom
