#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace kinloom {

class RaceConfigRepo;
class RaceData;

// What the race views show of the standings, worked out once for both generations: per line of the join order
// its racer's last level done, rank, medal, ball height and tint, and which rank prizes are taken.
struct RaceStandingsFill {
    struct Line {
        std::string id;
        int lastLevel = 0;
        int levels = 0;
        // Empty before the racer's first level and during the matchmaking.
        std::string rank;
        int medal = -1;
        float progress = 0;
        bool progressShown = true;
        std::optional<engine::Color> tint;
        bool isPlayer = false;
    };
    std::vector<Line> lines;
    std::vector<bool> boxesTaken;

    // The live view at `secondsElapsed`, for a view of `lineCount` lines and `boxCount` prize boxes. Lines past
    // the race's racers are left out, boxes past its rewards are never taken; with `log` (a show, not each
    // refresh) both are logged, and so is a racer without a colour.
    static RaceStandingsFill Live(const RaceData& race, const RaceConfigRepo* config, size_t lineCount, size_t boxCount,
                                  int secondsElapsed, bool log);
    // As the matchmaking starts, logged as a show is: every racer at the bottom, with no rank, medal or taken
    // prize.
    static RaceStandingsFill AtStart(const RaceData& race, const RaceConfigRepo* config, size_t lineCount, size_t boxCount);
};

}  // namespace kinloom
