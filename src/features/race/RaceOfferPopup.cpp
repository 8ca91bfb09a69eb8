#include "features/race/RaceOfferPopup.h"

namespace kinloom {

RaceOfferPopup& RaceOfferPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<RaceOfferPopup>(parent, {"RaceOfferPopup", "🏁", "race_offer.title", "Race", "race_offer.content", "Be the first to finish and win the grand prize!", "race_offer.button", "Join"});
}

}  // namespace kinloom
