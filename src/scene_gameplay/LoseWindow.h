#pragma once
#include <optional>

#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "scene_gameplay/GameplayWindow.h"
#include "scene_gameplay/ReviveType.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace kinloom {

// The window after a declined revive: what ran out, retry and (while a regular level is played) home.
class LoseWindow : public GameplayWindow {
public:
    static constexpr const char* kKey = "LoseWindow";
    static constexpr const char* kTitleDefault = "out_of_x_title";

    engine::Ref<engine::RectTransform> _topRibbonTransform;
    float _topDelayDuration = 0.35f;
    engine::Ref<engine::RectTransform> _buttonParentTransform;
    engine::Ref<engine::ui::Button> _navButton;
    engine::Ref<engine::ui::Button> _actionButton;
    float _buttonShowDuration = 0.45f;
    float _showDuration = 0.6f;
    float _hideDuration = 0.6f;
    engine::Ref<engine::ui::Text> title;

    void SetUp(ReviveType reviveType);
    engine::tween::Sequence AnimateShow(bool isShowActionButton, bool isShowNavButton);
    engine::tween::Tween AnimateShowButton();

    static void Build(engine::SceneObject& root);

protected:
    void Awake() override;
    void ShowTranslatedTexts() override;

private:
    std::optional<ReviveType> _reviveType;  // what ran out, once set up
};

}  // namespace kinloom
