#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/Ref.h"
#include "features/events/CalendarGiftPanel.h"

namespace engine {
class SceneObject;
}

namespace kinloom {

// The panel into which a gift of the event town's bar flies, opens on a tap and shows its items; a skin is
// used at once or kept for later. It pays nothing: the town screen does.
class CalendarClaimRewardView : public CalendarGiftPanel {
public:
    engine::Ref<engine::ui::Button> _claimButton;
    // Copied for each flight from the bar to the panel.
    engine::Ref<engine::RectTransform> _dummyRewardBox;

    float _canvasFadeDuration = 0.3f;
    float _prepareDuration = 0.5f;
    float _textFadeInDuration = 1;
    float _rewardShowDuration = 0.4f;

    engine::Callback<int, const std::vector<SimpleGameItem>&> RequestOpenCallback;
    engine::Callback<const std::vector<SimpleGameItem>&> UseCallback;
    engine::Callback<const std::vector<SimpleGameItem>&> LaterCallback;

    int RewardIndex() const { return _rewardIndex; }

    // The panel fades in while the gift's box flies from `refImage` (the gift on the bar) into it.
    engine::tween::Sequence AnimateShow(int rewardIndex, const std::vector<SimpleGameItem>& rewards,
                                        engine::RectTransform* refImage);
    engine::tween::Sequence AnimateOpen();
    engine::tween::Sequence AnimateHide();

    // A panel on `root` for the town screen (and for tests), laid out for 720×1280, hidden.
    static CalendarClaimRewardView& BuildInto(engine::SceneObject& root);

protected:
    void Start() override;

private:
    void OnButtonClicked();
    int _rewardIndex = -1;
    bool _openRequested = false;
    engine::Ref<engine::RectTransform> _refImage;
};

}  // namespace kinloom
