/*
 * Puts a graph story's starting cards on their slots before the base level initialises; other
 * modes go straight to the base set-up.
 */
#include "features/stories_skins_shop/StoryPlayLevel.h"

#include "engine/Engine.h"

namespace kinloom {

void StoryPlayLevel::Initialize(BaseLevelArranger& arranger) {
    if (_storyMode == StoryMode::Graph) PlaceStartingPersons(GetEngine().GetRandom());
    Level::Initialize(arranger);
}

Level::PersonList StoryPlayLevel::PlaceStartingPersons(engine::Random& random) {
    return AddPersonToFirstSublevelSlots(StartingPersonCount(random));
}

}  // namespace kinloom
