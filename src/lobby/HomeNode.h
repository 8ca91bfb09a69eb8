#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/progress/ProgressNodeType.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace kinloom {

class GameModeNode;

// One node of the play section's level path: the level's number (or a gift), its style, and the link to the
// next node, drawn as reached once the level is passed.
class HomeNode : public engine::Component {
public:
    struct Data {
        bool ActiveNode = false;  // the current level
        bool NextActive = false;  // already passed
        int NodeLevel = 0;
        ProgressNodeType NodeType = ProgressNodeType::None;
        bool Gift = false;  // the level's reward is a special one
        bool operator==(const Data&) const = default;
    };

    engine::Ref<engine::Transform> parentNode;
    float activeScale = 1.3f;
    engine::Ref<GameModeNode> regularNode;
    engine::Ref<GameModeNode> coupleNode;
    engine::Ref<GameModeNode> hardNode;
    engine::Ref<engine::ui::Text> levelNumber;
    engine::Ref<engine::SceneObject> nextProgressActive;
    engine::Ref<engine::SceneObject> nextProgressInactive;
    engine::Ref<engine::SceneObject> gift;

    void SetUp(const Data& data);
    // Shows the style of `type` only, each style in its reached or not-reached picture.
    void SetNode(ProgressNodeType type, bool active);
    // The gift instead of the number, or the number.
    void SetGift(bool state);
};

}  // namespace kinloom
