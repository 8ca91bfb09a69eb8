#pragma once
#include <functional>
#include <string>

#include "engine/DateTime.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// The monthly daily-challenge pass offer: the month's pass, what it gives (the third line only while
// daily-challenge levels show interstitials), its price on the buy button.
class DailyChallengePassPopup : public ActionPopup {
public:
    // Hidden, over the whole of `parent`.
    static DailyChallengePassPopup& Build(engine::SceneObject& parent);
    // The pass product, as the shop catalogue and the store list it.
    std::string _iapPassId = "kinloom.daily_pass";
    const std::string& IAPPassId() const { return _iapPassId; }
    engine::Ref<engine::ui::Text> _desc1Text, _desc2Text, _desc3Text;
    engine::Ref<engine::SceneObject> _desc3GO;
    L10NData _titleL10N{"daily_challenge_pass.popup.title", "{0} PASS"};
    L10NData _desc1L10N{"daily_challenge_pass.popup.desc1", "Unlocks all {0} daily challenges"};
    L10NData _desc2L10N{"daily_challenge_pass.popup.desc2", "No entry cost to play all {0} daily challenges"};
    L10NData _desc3L10N{"daily_challenge_pass.popup.desc3", "No forced ads in {0} daily challenges"};
    // The month the popup was opened for.
    engine::DateTime DateTime;
    bool HasLevelIntAd() const { return _hasLevelIntAd; }

    // `onHide` runs once, when this showing ends.
    engine::tween::Sequence AnimateShow(const engine::DateTime& date, bool isDesc3Active, std::function<void()> onHide);
    using ActionPopup::AnimateShow;
    engine::tween::Sequence AnimateHide() override;
    void HideImmediate();
    void SetPriceText(const std::string& text) { SetButtonText(text); }
    std::string PriceText() const;
    // The title with the month's short name in upper case, the lines with its full name, in the running
    // language's culture.
    void Localize() override;
    // Raised by its buy button.
    engine::Callback<>& BuyCallback = ActionCallback;

private:
    void RunOnHide();
    bool _hasLevelIntAd = false;
    std::function<void()> _onHide;
};

}  // namespace kinloom
