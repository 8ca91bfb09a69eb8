#pragma once
#include "foundation/ui/MenuPopup.h"

namespace kinloom {

class RaceData;

// The running race's standings on the old main menu, or, just after a join, the search for the other racers.
class RaceProgressPopup : public MenuPopup {
public:
    static constexpr float kMatchmakingDuration = 1.5f;

    // Hidden, over the whole of `parent`.
    static RaceProgressPopup& Build(engine::SceneObject& parent);
    RaceProgressPopup() { _actionCloses = true; }

    engine::tween::Sequence AnimateShowProgress(const RaceData& race);
    // "Finding racers…" for a moment, then the standings.
    engine::tween::Sequence AnimateShowMatchmaking(const RaceData& race);
    bool IsMatchmaking() const { return _isMatchmaking; }
    using MenuPopup::AnimateShow;

private:
    void ShowStandings(const RaceData& race);
    bool _isMatchmaking = false;
};

}  // namespace kinloom
