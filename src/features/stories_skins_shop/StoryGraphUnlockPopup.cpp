/*
 * Makes the graph stories popup through the shared action popup builder, handing it the object
 * name, the symbol and each text key with its English wording.
 */
#include "features/stories_skins_shop/StoryGraphUnlockPopup.h"

namespace kinloom {

StoryGraphUnlockPopup& StoryGraphUnlockPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<StoryGraphUnlockPopup>(parent, {"StoryGraphUnlockPopup", "🕸️", "story_graph_unlock.title", "Graph stories",
                                                           "story_graph_unlock.content", "Bigger family trees are waiting for you!",
                                                           "general.play", "Play"});
}

}  // namespace kinloom
