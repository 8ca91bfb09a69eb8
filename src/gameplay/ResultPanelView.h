#pragma once
#include "engine/Callback.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "gameplay/GroupView.h"

namespace engine::ui {
class Text;
}

namespace kinloom {

// What the result and revive views share: a card that fades in over the board, whose buttons appear a moment
// after it, announced by PreButtonShowCallback.
class ResultPanelView : public GroupView {
public:
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _bodyText;
    engine::Ref<engine::SceneObject> _buttons;
    float _showDuration = 0.4f;
    float _hideDuration = 0.3f;
    float _delayShowButton = 0.45f;

    engine::Callback<> PreButtonShowCallback;

    engine::tween::Sequence AnimateShowPanel();
    engine::tween::Tween AnimateHide() { return AnimateHideGroup(_hideDuration); }
    void ImmediateHide();
    bool ButtonsShown() const;
};

}  // namespace kinloom
