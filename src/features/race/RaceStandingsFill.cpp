/*
 * Turns a race's state into plain values that a view can draw line by line. Base makes the part
 * common to both entry points: lines in join order, so that a racer keeps its line while the ranks
 * change, and prize boxes not yet taken. AtStart returns that as it is, for second 0, while Live
 * adds rank, medal, progress and taken prizes from the standings at the given second. The
 * standings' order decides ranks and prizes, not the place of a line.
 */
#include "features/race/RaceStandingsFill.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/render/ProceduralArt.h"
#include "features/race/RaceConfigRepo.h"
#include "features/race/RaceData.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Race";

// An empty result means no tint. The first identity with a matching id decides, even if its colour
// does not parse.
std::optional<engine::Color> TintOf(const RaceConfigRepo* config, const std::string& id, bool log) {
    if (config)
        for (const auto& identity : config->_raceIdConfigs)
            if (identity._raceId == id) {
                std::optional<engine::Color> tint = engine::ParseHexColor(identity._color);
                if (!tint && log) engine::Log::Warning(kTag, "The racer \"" + id + "\" has no colour that reads: its ball stays untinted");
                return tint;
            }
    if (log) engine::Log::Warning(kTag, "The racer \"" + id + "\" has no identity in the race catalogue: its ball stays untinted");
    return std::nullopt;
}

// The lines the view can fill: one per racer of the join order, at most `lineCount`.
RaceStandingsFill Base(const RaceData& race, const RaceConfigRepo* config, size_t lineCount, size_t boxCount,
                       const std::vector<RaceData::LevelProgress>& standings, bool log) {
    if (log && race._joinOrderedIds.size() < lineCount)
        engine::Log::Warning(kTag, "The race has " + std::to_string(race._joinOrderedIds.size()) + " racers for " +
                                       std::to_string(lineCount) + " lines: the others stay hidden");
    if (log && race._rewards.size() < boxCount)
        engine::Log::Warning(kTag, "The race has " + std::to_string(race._rewards.size()) + " rewards for " +
                                       std::to_string(boxCount) + " boxes: the others stay hidden");
    RaceStandingsFill fill;
    const size_t lines = std::min(lineCount, race._joinOrderedIds.size());
    for (size_t i = 0; i < lines; ++i) {
        RaceStandingsFill::Line line;
        line.id = race._joinOrderedIds[i];
        // A racer without an entry in the standings counts as having no level done.
        const auto entry = std::find_if(standings.begin(), standings.end(), [&](const auto& e) { return e.id == line.id; });
        line.levels = entry == standings.end() ? 0 : entry->levels;
        // With start level 10 and three levels done this is 12; with none done it is 9, the level
        // before the race's first.
        line.lastLevel = race._startLevelNumber + line.levels - 1;
        line.tint = TintOf(config, line.id, log);
        line.isPlayer = line.id == race._playerId;
        fill.lines.push_back(std::move(line));
    }
    // Three boxes and two rewards give two flags, so a view must check the size before it reads
    // the flag of a box.
    fill.boxesTaken.assign(std::min(boxCount, race._rewards.size()), false);
    return fill;
}
}  // namespace

namespace {
// The ranks the translation table has rows for: the shipped races have five racers.
constexpr int kTranslatedRanks = 5;

// "1st" in the running language; a rank past the table's rows keeps the English ordinal.
std::string RankText(int rank) {
    // Worked out first because it serves twice: as the result when no translation applies and as
    // the default text of the translated entry.
    std::string english = IntExtension::GetRankString(rank);
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    if (!localizer || rank < 1 || rank > kTranslatedRanks) return english;
    return L10NData("race.rank." + std::to_string(rank), english).GetTranslateValue(*localizer);
}
}  // namespace

RaceStandingsFill RaceStandingsFill::AtStart(const RaceData& race, const RaceConfigRepo* config, size_t lineCount, size_t boxCount) {
    return Base(race, config, lineCount, boxCount, race.GetOrderedLevelProgresses(0), true);
}

RaceStandingsFill RaceStandingsFill::Live(const RaceData& race, const RaceConfigRepo* config, size_t lineCount, size_t boxCount,
                                          int secondsElapsed, bool log) {
    const std::vector<RaceData::LevelProgress> standings = race.GetOrderedLevelProgresses(secondsElapsed);
    RaceStandingsFill fill = Base(race, config, lineCount, boxCount, standings, log);
    const int count = race._raceLevelCount;
    for (Line& line : fill.lines) {
        const auto at = std::find_if(standings.begin(), standings.end(), [&](const auto& e) { return e.id == line.id; });
        // The place in the standings, counted from 1. For a racer not found it would be one past
        // the last, but such a line has no levels, so neither the rank text nor the medal uses it.
        const int rank = 1 + static_cast<int>(at - standings.begin());
        line.rank = line.levels > 0 ? RankText(rank) : "";
        // Without the check on `count`, a race of zero levels would have everyone finished at the
        // start, since 0 >= 0.
        const bool finished = count > 0 && line.levels >= count;
        line.progressShown = !finished;
        line.medal = finished ? rank - 1 : -1;
        // Three of twelve levels give 0.25. The clamp holds a racer with more levels than the race
        // counts at 1.
        line.progress = count > 0 ? std::clamp(static_cast<float>(line.levels) / static_cast<float>(count), 0.f, 1.f) : 0;
    }
    // Box i belongs to whoever stands at place i + 1 and is taken once that racer has finished, so
    // the second box stays open while only the leader is done.
    for (size_t i = 0; i < fill.boxesTaken.size(); ++i)
        fill.boxesTaken[i] = i < standings.size() && count > 0 && standings[i].levels >= count;
    return fill;
}

}  // namespace kinloom
