#pragma once
#include <optional>

#include "foundation/ui/TweenSlot.h"
#include "foundation/ui/ViewParts.h"
#include "game/PowerupData.h"

namespace kinloom {

// Announces the power-up that the current level unlocks. Its caller's start-of-hide action (the grant and
// the icon's flight to the bar) runs once, whichever way the popup goes.
class PowerupUnlockPopup : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _popupTransform;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<engine::ui::Text> _descText;
    engine::Ref<engine::ui::Button> _claimButton;
    float _fadeInDuration = 0.3f;
    engine::Vec2 _popupStartPos{0, -120};
    float _moveDuration = 0.7f;
    float _scaleDuration = 0.6f;
    float _overshoot = 2;
    float _hideDuration = 0.45f;

    engine::Callback<> ClaimCallback;

    engine::ui::Image* IconImage() const;
    virtual engine::tween::Tween AnimateShow(const PowerupData& data, std::function<void()> onStartHide);
    engine::tween::Tween AnimateHide();
    void ImmediateHide();
    void OnClaimButtonClicked();

    // Hidden, over the whole of `parent`.
    static PowerupUnlockPopup& Build(engine::SceneObject& parent);

protected:
    void Start() override;

private:
    void SetInput(bool on);
    // The name and description of the power-up shown, in the language shown.
    void ShowTexts(const PowerupData& data);

    std::function<void()> _onStartHide;
    std::optional<PowerupData> _shown;
    TweenSlot _tween;
};

}  // namespace kinloom
