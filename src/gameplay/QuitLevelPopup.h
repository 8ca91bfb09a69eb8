#pragma once
#include <functional>

#include "engine/Callback.h"
#include "engine/Math.h"
#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// "Leave the level?": its confirm button raises ConfirmCallback, its close button CloseCallback, each after
// the popup has started to hide. The action given to AnimateShow runs at every hide until another show
// replaces it (the timed loops let their clock run again there).
class QuitLevelPopup : public ActionPopup {
public:
    float _fadeInDuration = 0.3f;
    engine::Vec2 _startPos{0, -120};
    engine::Vec2 _endPos{0, 0};
    float _moveDuration = 0.7f;
    float _scaleDuration = 0.6f;
    float _hideFadeDuration = 0.45f;

    engine::Callback<> ConfirmCallback;

    virtual engine::tween::Sequence AnimateShow(std::function<void()> onHide);
    engine::tween::Sequence AnimateShow() override { return AnimateShow(nullptr); }
    engine::tween::Sequence AnimateHide() override;
    void OnConfirmButtonClicked();
    void OnCloseButtonClicked();

    // Hidden, over the whole of `parent`.
    static QuitLevelPopup& Build(engine::SceneObject& parent);

protected:
    void Start() override;

private:
    std::function<void()> _hideCallback;
};

}  // namespace kinloom
