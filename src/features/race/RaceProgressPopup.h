#pragma once
#include <optional>

#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "features/race/RaceConfigRepo.h"
#include "features/race/RaceProgressBoard.h"
#include "features/race/RaceViews.h"
#include "foundation/ui/MenuPopup.h"
#include "foundation/util/RandomRangeFloat.h"

namespace kinloom {

class RaceRecordKeeper;

// The running race on the old main menu: one row per racer with its ball, level, rank and medal, the rank
// prizes and the time left, refreshed once a second until the race is over, when it hides by itself. Right
// after a join the other racers first get ready one by one.
class RaceProgressPopup : public MenuPopup, public RaceProgressBoard {
public:
    // Hidden, over the whole of `parent`.
    static RaceProgressPopup& Build(engine::SceneObject& parent);
    RaceProgressPopup();

    // Whose race it shows while it is theirs, and the catalogue of the racers' colours.
    RaceRecordKeeper* _raceKeeper = nullptr;
    RandomRangeFloat _matchPlayerReadyDurationRange{0.2f, 1.0f};

    // The matchmaking, then the race view; the sequence ends once the close button has grown.
    engine::tween::Sequence AnimateShowMatchmaking(const RaceData& raceData);
    engine::tween::Sequence AnimateShowProgress(const RaceData& raceData);
    using MenuPopup::AnimateShow;
    engine::tween::Sequence AnimateHide() override;
    void Localize() override;
    // From the matchmaking's start until its race view is complete.
    bool IsMatchmaking() const { return _isMatchmaking; }
    bool IsRefreshing() const { return refresh_.has_value(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Keep(const RaceData& raceData);
    void EndRunning();
    const RaceConfigRepo* Config() const { return config_ ? &*config_ : nullptr; }
    void ShowHeader();
    std::string LevelFormat() const;
    void StartRefresh();
    void StopRefresh();
    engine::Task<> RunRefresh(engine::CancelToken token);

    engine::Ref<engine::ui::Text> _descText;
    RaceShown race_;
    std::optional<RaceConfigRepo> config_;
    std::optional<engine::CancelSource> refresh_;
    // Ended (run to its end at once) by a hide or a new show.
    engine::tween::Sequence _matchmaking;
    bool _isMatchmaking = false;
};

}  // namespace kinloom
