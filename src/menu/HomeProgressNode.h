#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "game/progress/ProgressNodeType.h"

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace kinloom {

class Localizable;

// One level of the home screen's path: a look per node type, of which one shows.
class HomeProgressNode : public engine::Component {
public:
    struct Node {
        ProgressNodeType _nodeType = ProgressNodeType::Normal;
        engine::Ref<engine::SceneObject> _nodeTransform;
        float _nodeHighlightScale = 1.4f;
        engine::Ref<engine::ui::Image> _nodeImage;
        engine::Sprite _nodeActiveSprite;
        engine::Sprite _nodeInactiveSprite;
        engine::Ref<engine::ui::Image> _nodeGlowImage;
        engine::Ref<engine::ui::Text> _text;
        engine::Ref<engine::ui::Image> _nodeLabelImage;
        engine::Sprite _nodeLabelActiveSprite;
        engine::Sprite _nodeLabelInactiveSprite;
        engine::Ref<engine::ui::Image> _nodeLabelGlowImage;
        engine::Ref<engine::SceneObject> _coinGO;
    };

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _barRectTransform;
    std::vector<engine::Ref<Localizable>> _localizables;
    std::vector<Node> _nodes;

    void SetGOActive(bool value);
    // Shows the sub-nodes of `type` only and resets the last of them; nothing is reset when none matches.
    void ResetNodeView(ProgressNodeType type, bool isActive, bool isHighlight, const std::string& text, bool isCoin);
    void Localize();
};

}  // namespace kinloom
