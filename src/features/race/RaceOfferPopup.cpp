#include "features/race/RaceOfferPopup.h"

#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "features/race/RaceData.h"
#include "game/GameItemExtension.h"

namespace kinloom {

RaceOfferPopup& RaceOfferPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<RaceOfferPopup>(parent, {"RaceOfferPopup", "🏁", "race_offer.title", "Race", "race_offer.content", "Race the others through the next levels.", "race_offer.join", "Join"});
}

engine::tween::Sequence RaceOfferPopup::AnimateShowLocked(int unlockLevelNumber, std::function<void()> onHide) {
    _isLocked = true;
    SetContentText(fmt::format("Reach level {} to join the race.", unlockLevelNumber));
    if (auto* b = _button.Get()) b->GetSceneObject().SetActive(false);
    return AnimateShow(std::move(onHide));
}

engine::tween::Sequence RaceOfferPopup::AnimateShowUnlocked(const RaceData& race, int levelNumber, std::function<void()> onHide) {
    _isLocked = false;
    const std::string first = race._rewards.empty() ? std::string() : GameItemExtension::CurrencyLine(race._rewards.front());
    SetContentText(fmt::format("Finish {} levels from level {} before the others.{}", race._raceLevelCount, levelNumber,
                               first.empty() ? "" : "\nFirst place wins " + first + "."));
    switch (race._paymentType) {
        case PaymentType::HardCurrency: SetButtonText(fmt::format("Join for {} coins", race._paymentCost)); break;
        case PaymentType::Ads: SetButtonText("Watch an ad to join"); break;
        default: SetButtonText("Join"); break;
    }
    if (auto* b = _button.Get()) b->GetSceneObject().SetActive(true);
    return AnimateShow(std::move(onHide));
}

}  // namespace kinloom
