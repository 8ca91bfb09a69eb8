#pragma once
#include <optional>
#include <vector>

#include "engine/Callback.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "features/events/CalendarGiftPanel.h"
#include "features/town/TownCompleteTimeline.h"

namespace kinloom {

class Town;

// The panel of the finished event town: a ribbon and a badge come in, then the gift box, which the player
// taps open for the town's gift.
class CalendarTownCompleteView : public CalendarGiftPanel {
public:
    engine::Ref<engine::RectTransform> _ribbonRect;
    engine::Ref<engine::RectTransform> _badgeRect;
    engine::Ref<OneShotAudioPlayer> _townCompleteSound;

    TownCompleteTimeline _timeline;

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
