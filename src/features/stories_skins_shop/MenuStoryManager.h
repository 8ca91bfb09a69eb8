#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "menu/IMenuNavManager.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

// The stories tab of the old main menu: for now one entry per story of the two lists, each playing its
// story; unlocking by price and the star bar come with the full tab.
class MenuStoryManager : public engine::Component, public INotifMenuNavManager {
public:
    // Where the entries go, classic stories first.
    engine::Ref<engine::SceneObject> _listRoot;
    // The entries' play buttons, in list order, with the story each plays.
    std::vector<std::pair<std::string, engine::Ref<engine::ui::Button>>> _entries;

    // Called by the main menu at its start-up.
    void Initialize();
    // The remote configuration fetches; a locked story is unlocked (saved, with the unlocked event and its
    // analytics); the gameplay scene opens on the story behind the curtain.
    void PlayStory(const std::string& storyId);

    // The tab's list inside the panel the builder has open.
    static void BuildTab(engine::SceneObject& content, MenuStoryManager& manager);

private:
    void BuildEntries();
};

}  // namespace kinloom
