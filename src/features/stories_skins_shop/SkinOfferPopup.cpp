#include "features/stories_skins_shop/SkinOfferPopup.h"

namespace kinloom {

SkinOfferPopup& SkinOfferPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<SkinOfferPopup>(parent, {"SkinOfferPopup", "🖼️", "skin_offer.title", "A new look", "skin_offer.content", "Try this skin for free!", "skin_offer.button", "Claim"});
}

}  // namespace kinloom
