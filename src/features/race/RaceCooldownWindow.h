#pragma once
#include <optional>

#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "features/race/RaceData.h"
#include "features/race/RaceViews.h"
#include "foundation/ui/LobbyPopupWindow.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

class RaceHandler;
class RaceService;
class TimerView;

// The rest between two races: the time until the next one, counted every second while the window is open, and
// a rewarded advertisement that skips it.
class RaceCooldownWindow : public LobbyPopupWindow {
public:
    static constexpr const char* Key = "RaceCooldownWindow";

    engine::Ref<TimerView> timerView;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Button> skipButton;

    RaceCooldownWindow();
    void Inject(engine::di::Resolver& resolver) override;

    engine::tween::Sequence AnimateShow(const RaceData& raceData);
    engine::tween::Sequence AnimateHide();
    bool IsCounting() const { return timer_.has_value(); }

    static RaceCooldownWindow& BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const RaceData& Race() const;
    void StopTimer();
    engine::Task<> RunTimer(engine::CancelToken token);

    RaceHandler* raceHandler = nullptr;
    RaceService* raceService = nullptr;
    RaceShown race_;
    std::optional<engine::CancelSource> timer_;
};

}  // namespace kinloom
