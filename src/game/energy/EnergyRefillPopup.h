#pragma once
#include "engine/Math.h"
#include "engine/task/Task.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/ViewParts.h"
#include "game/energy/EnergyConfigRepo.h"

namespace kinloom {

class CurrencyView;
class FloatingText;

// The popup that shows the energy units, the countdown to the next one and the refill button. Its countdown
// changes only what it shows; the energy manager catches up at its next refresh.
class EnergyRefillPopup : public engine::Component, public PopupShowHideTimings {
public:
    // Its panel rises from a little lower, to the middle.
    EnergyRefillPopup() {
        _popupFromPos = {0, -120};
        _popupToPos = {0, 0};
    }

    EnergyConfigRepo _configRepo;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<CurrencyView> _hardCurrencyView;
    engine::Ref<engine::RectTransform> _popupRectTransform;
    std::vector<engine::Ref<engine::ui::Image>> _fillImages;
    engine::Ref<engine::SceneObject> _fullGroupGO;
    engine::Ref<engine::SceneObject> _refillGroupGO;
    engine::Ref<engine::RectTransform> _timerRectTransform;
    engine::Ref<engine::ui::Text> _timerText;
    engine::Ref<engine::ui::Button> _refillButton;
    engine::Ref<engine::ui::Text> _priceText;
    std::vector<engine::Ref<engine::RectTransform>> _buttonRecalRectTransforms;
    engine::Ref<FloatingText> _noEnergyEffectTemplate;
    engine::Ref<engine::ui::Button> _closeButton;
    std::vector<engine::Ref<Localizable>> _localizables;

    float _refillSpeed = 2.5f;
    float _refillInterval = 0.2f;
    float _refillScaleUp = 1.25f;
    float _refillScaleUpDuration = 0.2f;
    float _refillScaleNormalDuration = 0.2f;

    engine::Ref<CurrencyView> HardCurrencyView() const { return _hardCurrencyView; }
    int CurrEnergy() const { return _currEnergy; }
    int RegenSecondsRemaining() const { return _regenSecondsRemaining; }

    engine::tween::Sequence AnimateShow(int currEnergy, int regenSecondsRemaining, std::function<void()> onHide);
    void UpdateView();
    engine::tween::Sequence AnimateRefill();
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();
    engine::tween::Sequence AnimateNoEnergyFloating();
    void Localize();

    engine::Callback<> RefillCallback;
    engine::Callback<> CloseCallback;

    // The popup, hidden, over the whole of `parent`, with one unit image per unit of the maximum.
    static EnergyRefillPopup& Build(engine::SceneObject& parent, const EnergyConfigRepo& config);
    // The same into a UI root of its own (the registered window).
    static EnergyRefillPopup& BuildInto(engine::SceneObject& root, const EnergyConfigRepo& config);

protected:
    void Start() override;

private:
    void StopCountdown() { ++_countdownRun; }
    engine::Task<> Countdown(int run);
    engine::tween::Sequence RefillUnit(int index, float fillDuration);

    std::function<void()> _onHide;
    int _currEnergy = 0;
    int _regenSecondsRemaining = 0;
    int _countdownRun = 0;
};

}  // namespace kinloom
