#pragma once
#include "engine/render/Sprite.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

class RaceData;

// The race button of the old home screen: hidden until the home screen shows it, then the race's status
// (ready, time left, finished, cooldown) under its flag.
class RaceHomeButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::SceneObject> _descriptionGO;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::SceneObject> _notifGO;
    engine::Ref<engine::SceneObject> _pulseTarget;
    engine::Sprite _timeIconSprite;
    engine::Sprite _cooldownIconSprite;
    L10NData _readyL10N{"general.ready_caps", "READY", "UI"};
    L10NData _finishedL10N{"general.finished_caps", "FINISHED", "UI"};

    engine::Callback<> ClickedCallback;

    bool IsShown() const { return _isShown; }
    void UpdateView(const RaceData& raceData);
    engine::tween::Tween AnimateShow();
    engine::tween::Tween AnimateHide();
    void ImmediateHide();
    bool IsPulsing() const { return _pulse.IsActive(); }

protected:
    void Start() override;

private:
    void SetPulse(bool on);
    void SetLine(bool shown, const engine::Sprite* icon, const std::string& text);

    bool _isShown = false;
    engine::tween::Tween _pulse;
    engine::tween::Tween _showTween;
};

}  // namespace kinloom
