#pragma once
#include "engine/render/Sprite.h"
#include "foundation/localisation/L10NData.h"
#include "game/progress/ProgressNodeType.h"
#include "foundation/ui/LocalizedView.h"

namespace kinloom {

// The home screen's play button: "Lv. N" and a border by the level's node type.
class HomePlayButton : public LocalizedView {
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
    L10NData _levelLabelL10N{"home.level", "Lv. {0}", "UI"};
    std::vector<ProgressDecor> _decors;

    engine::Callback<> ClickedCallback;

    void OnButtonClicked() { ClickedCallback.Invoke(); }
    void SetLevelNumberText(int level);
    void UpdateButtonView(int levelNumber);
    // The texts, then the level label in the current language.
    void Localize();

protected:
    void Start() override;
};

}  // namespace kinloom
