#pragma once
#include <optional>

#include "engine/Math.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

class CountdownTimer;

// The card before a timed level: its title with the level number, the time it gives, and the start button
// that lets the loop run its entrance. The entrances fly a copy of its timer to the level's own.
class ChallengeIntroPopup : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Text> _titleText;
    L10NData _titleL10NData{"challenge.intro.title", "Challenge {0}", "UI"};
    engine::Ref<CountdownTimer> _timer;
    engine::Ref<engine::ui::Button> _button;
    float _defShowDuration = 0.4f;
    float _defHideDuration = 0.3f;

    engine::Callback<> StartCallback;

    CountdownTimer* Timer() const;
    void SetTitleLevelNumber(int levelNumber);
    void SetCountdownTime(int seconds);
    engine::tween::Sequence AnimateShow(std::optional<float> duration = std::nullopt);
    engine::tween::Sequence AnimateHide(std::optional<float> duration = std::nullopt);
    void ImmediateHide();
    bool IsShown() const;

    // Hidden, over the whole of `canvas`, laid out for the 720x1280 reference screen.
    static ChallengeIntroPopup& Build(engine::SceneObject& canvas);

protected:
    void Awake() override;
    void Start() override;

private:
    void SetInput(bool on);
    engine::Vec3 _ownScale{1, 1, 1};
    L10NData _buttonL10NData{"challenge.play", "Play", "UI"};
    engine::tween::Sequence _showHideTween;
};

}  // namespace kinloom
