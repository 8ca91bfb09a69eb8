#include "features/challenges/DailyChallengeOfferPopup.h"

namespace kinloom {

DailyChallengeOfferPopup& DailyChallengeOfferPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<DailyChallengeOfferPopup>(parent, {"DailyChallengeOfferPopup", "📅", "daily_offer.title", "Daily challenge", "daily_offer.content", "A new family waits for you today.", "daily_offer.play", "Play"});
}

engine::tween::Sequence DailyChallengeOfferPopup::AnimateShow(const engine::DateTime& date, std::function<void()> onHide) {
    DateTime = date;
    return MenuPopup::AnimateShow(std::move(onHide));
}

}  // namespace kinloom
