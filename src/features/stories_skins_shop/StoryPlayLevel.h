#pragma once
#include "features/stories_skins_shop/StoryMode.h"
#include "foundation/util/RandomRangeInt.h"
#include "level/model/Level.h"

namespace engine {
class Random;
}

namespace kinloom {

// The level a story's asset builds. A graph story places some persons of its first stage on their slots
// before play; a classic story starts as any level does.
class StoryPlayLevel : public Level {
public:
    void Initialize(BaseLevelArranger& arranger) override;
    // How many cards a graph story places before play: drawn from the range.
    int StartingPersonCount(engine::Random& random) const { return _graphSlottedPersonRange.Get(random); }
    // That many cards of the first stage put on slots that take them (fewer where a clue would lose its last
    // open answer); the cards placed.
    PersonList PlaceStartingPersons(engine::Random& random);

    StoryMode _storyMode = StoryMode::Classic;
    RandomRangeInt _graphSlottedPersonRange{0, 0, 1};
};

}  // namespace kinloom
