#include "features/challenges/DailyChallengePassPopup.h"

#include "engine/ui/Text.h"

namespace kinloom {

DailyChallengePassPopup& DailyChallengePassPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<DailyChallengePassPopup>(parent, {"DailyChallengePassPopup", "🎟️", "daily_pass.title", "Monthly pass", "daily_pass.content", "Play every daily challenge of the month without ads.", "daily_pass.button", "Buy"});
}

engine::tween::Sequence DailyChallengePassPopup::AnimateShow(const engine::DateTime& date, bool hasLevelIntAd,
                                                          std::function<void()> onHide) {
    DateTime = date;
    _hasLevelIntAd = hasLevelIntAd;
    _onHide = std::move(onHide);
    return ActionPopup::AnimateShow();
}

std::string DailyChallengePassPopup::PriceText() const { return _buttonText ? _buttonText->GetText() : std::string(); }

}  // namespace kinloom
