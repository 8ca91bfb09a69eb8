#pragma once
#include <functional>
#include <string>

#include "engine/DateTime.h"
#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// The monthly daily-challenge pass offer.
class DailyChallengePassPopup : public ActionPopup {
public:
    // Hidden, over the whole of `parent`.
    static DailyChallengePassPopup& Build(engine::SceneObject& parent);
    // The pass product.
    std::string _iapPassId = "kinloom.daily_pass";
    // The date the popup was opened for.
    engine::DateTime DateTime;
    bool HasLevelIntAd() const { return _hasLevelIntAd; }

    engine::tween::Sequence AnimateShow(const engine::DateTime& date, bool hasLevelIntAd, std::function<void()> onHide);
    using ActionPopup::AnimateShow;
    void HideImmediate() { ImmediateHide(); }
    void SetPriceText(const std::string& text) { SetButtonText(text); }
    std::string PriceText() const;
    // Raised by its buy button.
    engine::Callback<>& BuyCallback = ActionCallback;

private:
    bool _hasLevelIntAd = false;
    std::function<void()> _onHide;
};

}  // namespace kinloom
