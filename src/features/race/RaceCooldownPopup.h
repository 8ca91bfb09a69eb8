#pragma once
#include <optional>

#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "features/race/RaceData.h"
#include "foundation/ui/MenuPopup.h"

namespace kinloom {

class TimerView;

// The wait between two races on the old main menu: the time left, counted once a second while it shows; its
// skip button raises SkipCallback only, and the menu hides it once the skip is granted.
class RaceCooldownPopup : public MenuPopup {
public:
    // Hidden, over the whole of `parent`.
    static RaceCooldownPopup& Build(engine::SceneObject& parent);
    RaceCooldownPopup() {
        _entrance = PopupLook::Entrance{.from = {0, -150}, .to = {0, 0}};
        _hideDuration = 0.45f;
    }

    engine::Callback<>& SkipCallback = ActionCallback;
    engine::Ref<TimerView> _timerView;

    engine::tween::Sequence AnimateShow(const RaceData& race);
    using MenuPopup::AnimateShow;
    engine::tween::Sequence AnimateHide() override;
    bool IsCounting() const { return timer_.has_value(); }

protected:
    void OnDestroy() override;

private:
    void StopTimer();
    engine::Task<> RunTimer(engine::CancelToken token);

    std::optional<RaceData> race_;
    std::optional<engine::CancelSource> timer_;
};

}  // namespace kinloom
