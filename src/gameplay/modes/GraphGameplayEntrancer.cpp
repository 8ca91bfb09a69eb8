/*
 * Accepts a level only when its runtime type is StoryPlayLevel or derived from it.
 */
#include "gameplay/modes/GraphGameplayEntrancer.h"

#include "features/stories_skins_shop/StoryPlayLevel.h"

namespace kinloom {

bool GraphGameplayEntrancer::IsLevelKind(const Level& level) const { return dynamic_cast<const StoryPlayLevel*>(&level); }

}  // namespace kinloom
