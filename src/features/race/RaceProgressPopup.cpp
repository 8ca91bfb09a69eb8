#include "features/race/RaceProgressPopup.h"

#include <fmt/format.h>

#include "features/race/RaceData.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

RaceProgressPopup& RaceProgressPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<RaceProgressPopup>(parent, {"RaceProgressPopup", "🏃", "race_progress.title", "Race", "race_progress.content", "The race is on.", "race_progress.button", "OK"});
}

void RaceProgressPopup::ShowStandings(const RaceData& race) {
    std::string lines;
    int rank = 0;
    for (const RaceData::LevelProgress& p : race.GetOrderedLevelProgresses()) {
        if (++rank > 5) break;
        lines += fmt::format("{}{} {}{}: {}/{}", lines.empty() ? "" : "\n", IntExtension::GetRankString(rank), p.id,
                             p.id == race._playerId ? " (you)" : "", p.levels, race._raceLevelCount);
    }
    SetContentText(lines.empty() ? std::string("The race is on.") : lines);
}

engine::tween::Sequence RaceProgressPopup::AnimateShowProgress(const RaceData& race) {
    _isMatchmaking = false;
    ShowStandings(race);
    return AnimateShow(nullptr);
}

engine::tween::Sequence RaceProgressPopup::AnimateShowMatchmaking(const RaceData& race) {
    _isMatchmaking = true;
    SetContentText(fmt::format("Finding {} racers…", race._bots.size()));
    engine::tween::Sequence s = AnimateShow(nullptr);
    s.AppendInterval(kMatchmakingDuration);
    s.AppendCallback(*this, [this, race] {
        _isMatchmaking = false;
        ShowStandings(race);
    });
    return s;
}

}  // namespace kinloom
