#pragma once
#include <optional>

#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "features/race/RaceConfigRepo.h"
#include "features/race/RaceData.h"
#include "features/race/RaceViews.h"
#include "foundation/ui/LobbyPopupWindow.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

class RaceProgressLineNew;
class RaceRewardBoxNew;
class RaceService;
class RaceStandingsFill;
class TextLocalizable;
class TimerView;

// The running race in the lobby: one line per racer with its ball, level, rank and medal, the rank prizes and
// the time left, refreshed once a second until the race is over. Right after a join the other racers first get
// ready one by one.
class RaceProgressWindow : public LobbyPopupWindow {
public:
    static constexpr const char* Key = "RaceProgressWindow";

    engine::Ref<engine::SceneObject> prepareGroup;
    engine::Ref<engine::ui::Text> prepareDescText;
    engine::Ref<engine::ui::Text> prepareStartText;
    engine::Ref<engine::SceneObject> confetti;
    engine::Ref<engine::ui::Image> prepareIcon;
    engine::Ref<engine::SceneObject> descriptionGroup;
    engine::Ref<TextLocalizable> descText;
    engine::Ref<TimerView> timerView;
    std::vector<engine::Ref<RaceRewardBoxNew>> rewardBoxes;
    std::vector<engine::Ref<RaceProgressLineNew>> progressLines;
    std::string lineLevelFormat = "Level {0}";
    engine::Ref<engine::ui::Button> closeButton;
    float readyPauseMin = 0.2f;
    float readyPauseMax = 1.0f;

    RaceProgressWindow();
    void Inject(engine::di::Resolver& resolver) override;

    // The matchmaking, then the race view; the sequence ends once the close button has grown.
    engine::tween::Sequence AnimateShowMatchmaking(const RaceData& raceData, const RaceConfigRepo* raceConfigRepo);
    engine::tween::Sequence AnimateShowProgress(const RaceData& raceData, const RaceConfigRepo* raceConfigRepo);
    engine::tween::Sequence AnimateHide();
    const std::vector<engine::Ref<RaceRewardBoxNew>>& RewardBoxes() const { return rewardBoxes; }
    bool IsRefreshing() const { return refresh_.has_value(); }

    static RaceProgressWindow& BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    const RaceData& Race() const;
    void Keep(const RaceData& raceData, const RaceConfigRepo* raceConfigRepo);
    void ShowHeader();
    void FillLines(const RaceStandingsFill& fill, bool animateBalls, bool setWaiting);
    std::string LevelText(int level) const;
    void StartRefresh();
    void StopRefresh();
    engine::Task<> RunRefresh(engine::CancelToken token);

    RaceService* raceService = nullptr;
    RaceShown race_;
    // A copy: the catalogue belongs to the boot scene, which can go while the window is open.
    std::optional<RaceConfigRepo> config_;
    std::optional<engine::CancelSource> refresh_;
};

}  // namespace kinloom
