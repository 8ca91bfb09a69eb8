/*
 * Ties the containers of DataEditor::Offers to their model classes: three settings models are
 * single pointers, the rest are lists.
 */
#include "foundation/config/DataEditorWalk.h"

namespace kinloom::datawalk {
using namespace config;

void Offers(Pass pass) {
    Walk(pass, [](auto&& v) {
        v(DataEditor::Offers::OfferBannerSettings, "OfferBannerSettings");
        v(DataEditor::Offers::OfferButtonSettings, "OfferButtonSettings");
        // The class is deduced from the container and the name is a separate literal, so change
        // the two together.
        v(DataEditor::Offers::BannerUIS, "BannerUI");
        v(DataEditor::Offers::OfferCOS, "OfferCO");
        v(DataEditor::Offers::COPopupUIS, "COPopupUI");
        v(DataEditor::Offers::COShopSlotUIS, "COShopSlotUI");
        v(DataEditor::Offers::TLOPopupUIS, "TLOPopupUI");
        v(DataEditor::Offers::OfferPopupSettings, "OfferPopupSettings");
        v(DataEditor::Offers::OfferTLOS, "OfferTLO");
        v(DataEditor::Offers::OfferButtonUIS, "OfferButtonUI");
    });
}

}  // namespace kinloom::datawalk
