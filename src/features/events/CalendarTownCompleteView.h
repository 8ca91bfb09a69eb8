#pragma once
#include <optional>
#include <vector>

#include "engine/Callback.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "features/events/CalendarGiftPanel.h"

namespace kinloom {

class Town;

// The panel of the finished event town: a ribbon and a badge come in, then the gift box, which the player
// taps open for the town's gift.
class CalendarTownCompleteView : public CalendarGiftPanel {
public:
    engine::Ref<engine::RectTransform> _ribbonRect;
    engine::Ref<engine::RectTransform> _badgeRect;
    engine::Ref<OneShotAudioPlayer> _townCompleteSound;

    engine::Vec3 _ribbonUpScale{1.2f, 1.3f, 1};
    float _ribbonUpDuration = 0.45f;
    float _ribbonUpIdleDuration = 0.15f;
    float _ribbonNormalDuration = 0.35f;
    engine::Vec2 _badgeFromAnchor{0, -60};
    float _badgeAnimDuration = 0.6f;
    float _barPreDelay = 0.5f;
    float _rewardBarScaleDuration = 0.6f;
    engine::Vec2 _rewardBoxInitPos{0, -80};
    float _rewardTextFadeDuration = 1;
    float _hideDuration = 0.25f;

    engine::Callback<Town*> RequestOpenCallback;
    engine::Callback<const std::vector<SimpleGameItem>&> UseCallback;
    engine::Callback<> LaterCallback;

    Town* CurrentTown() const { return _currentTown.Get(); }

    engine::tween::Sequence AnimateShow(Town* town, const std::vector<SimpleGameItem>& items);
    engine::tween::Sequence AnimateOpenRewardBox();
    engine::tween::Sequence AnimateHide();

    // A panel on `root` for the town screen (and for tests), laid out for 720×1280, hidden.
    static CalendarTownCompleteView& BuildInto(engine::SceneObject& root);

protected:
    void Start() override;

private:
    void OnButtonClicked();
    engine::Ref<Town> _currentTown;
    // Where the badge stands once it came in.
    std::optional<engine::Vec2> _badgeHome;
};

}  // namespace kinloom
