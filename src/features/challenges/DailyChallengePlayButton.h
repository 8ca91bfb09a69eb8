#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class CultureInfo;

// The daily challenge's play button: its label names the date, a marker shows when the date costs an
// advertisement; it pops in and out.
class DailyChallengePlayButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::SceneObject> _adsGO;
    engine::Ref<engine::ui::Text> _buttonText;
    float _showDuration = 0.35f;
    float _hideDuration = 0.2f;
    engine::Callback<> ClickedCallback;

    void SetAdsGOActive(bool value);
    void SetButtonText(const std::string& text);
    void AnimateShow();
    void ImmediateShow();
    void AnimateHide();
    void ImmediateHide();
    bool IsAdsGOActive() const;

    // The date as its play label names it: month abbreviation and two-digit day in upper case, in the given
    // language's names ("MAR 07").
    static std::string DateLabel(const engine::DateTime& date, const engine::DateNames& names = engine::DateNames::English());
    // The same in a culture's names and case rules (a Turkish "i" keeps its dot).
    static std::string DateLabel(const engine::DateTime& date, const CultureInfo& culture);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ui::Button* ShowBegin();
    engine::tween::Tween _buttonTween;
};

}  // namespace kinloom
