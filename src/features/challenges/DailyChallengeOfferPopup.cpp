/*
 * Builds the popup from the shared action-popup maker and, on each show, keeps the offered date
 * and writes it into the content.
 */
#include "features/challenges/DailyChallengeOfferPopup.h"

#include <fmt/format.h>

namespace kinloom {

DailyChallengeOfferPopup& DailyChallengeOfferPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<DailyChallengeOfferPopup>(parent, {"DailyChallengeOfferPopup", "📅", "daily_offer.title", "Daily challenge", "daily_offer.content", "A new family waits for you today.", "daily_offer.play", "Play"});
}

engine::tween::Sequence DailyChallengeOfferPopup::AnimateShow(const engine::DateTime& date, std::function<void()> onHide) {
    DateTime = date;
    // Zero-padded to a fixed width: 5 March 2024 reads 2024-03-05.
    SetContentText(fmt::format("A new family waits for you today, {:04}-{:02}-{:02}.", date.Year(), date.Month(), date.Day()));
    return MenuPopup::AnimateShow(std::move(onHide));
}

}  // namespace kinloom
