#pragma once
#include "gameplay/BoardGameplayEntrancer.h"
#include "gameplay/modes/EntranceSteps.h"

namespace kinloom {

// The plain kind of entrance: a pause, the camera into the first sublevel while the rest dims, then the clues,
// the dock and the tray; each kind chooses where the camera ends and what else joins.
class PlainGameplayEntrancer : public BoardGameplayEntrancer {
public:
    float _idleDuration = 0.7f;
    float _transitionDuration = 0.5f;
    float _showDuration = 0.4f;

protected:
    // The plain entrance on this entrance's clues, dock and durations, ending at the first sublevel's own
    // framing with the dock placed for it.
    EntranceSteps::Plain MakePlain(const Entry& entry) const;
};

}  // namespace kinloom
