#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "foundation/localisation/L10NData.h"
#include "game/progress/ProgressNodeType.h"

namespace engine {
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace kinloom {

class Localizable;

// The home screen's play button: "Lv. N" and a border by the level's node type.
class HomePlayButton : public engine::Component {
public:
    struct ProgressDecor {
        std::string _name;
        ProgressNodeType _nodeType = ProgressNodeType::Normal;
        engine::Sprite _borderSprite;
        std::vector<engine::Ref<engine::SceneObject>> _extraGOs;
    };

    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Image> _borderImage;
    std::vector<engine::Ref<Localizable>> _localizables;
    L10NData _levelLabelL10N{"home.level", "Lv. {0}", "UI"};
    std::vector<ProgressDecor> _decors;

    engine::Callback<> ClickedCallback;

    void OnButtonClicked() { ClickedCallback.Invoke(); }
    void SetLevelNumberText(int level);
    void UpdateButtonView(int levelNumber);
    void Localize();

protected:
    void Start() override;
};

}  // namespace kinloom
