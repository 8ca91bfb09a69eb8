#pragma once
#include <optional>

#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "features/race/RaceConfigRepo.h"
#include "features/race/RaceData.h"
#include "features/race/RaceProgressBoard.h"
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
class RaceProgressWindow : public LobbyPopupWindow, public RaceProgressBoard {
public:
    static constexpr const char* Key = "RaceProgressWindow";

    engine::Ref<TextLocalizable> descText;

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
    std::string LevelFormat() const;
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
