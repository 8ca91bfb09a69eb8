#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/progress/ProgressNodeType.h"

namespace engine {
class Graphic;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class LocalizerBase;

// The play section's Play button: "Level {0}" with the current level, in the look of the level's node type.
class PlayButton : public engine::Component {
public:
    static constexpr const char* kLevelTextId = "level.button.text";
    static constexpr const char* kLevelTextDefault = "Level {0}";

    std::vector<engine::Ref<engine::ui::Text>> level;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::Graphic> regularGr;
    engine::Ref<engine::Graphic> hardGr;
    engine::Ref<engine::Graphic> coupleGr;
    engine::Ref<engine::SceneObject> regular;
    engine::Ref<engine::SceneObject> hard;
    engine::Ref<engine::SceneObject> couple;
    int lvlSet = 0;

    void SetUp(ProgressNodeType type);
    // Keeps the level and renders it; the other form renders the kept one again (a language change).
    void SetLevel(LocalizerBase& localizer, int levelNumber);
    void SetLevel(LocalizerBase& localizer);
    // Runs `action` on every tap while `owner` lives.
    void AddListener(engine::Component& owner, std::function<void()> action);
    // The translation, formatted with the level; a malformed translation is shown as it stands.
    static std::string LevelText(LocalizerBase& localizer, int levelNumber);
};

}  // namespace kinloom
