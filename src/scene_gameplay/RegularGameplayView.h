#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "game/PowerupType.h"
#include "level/model/Sublevel.h"
#include "scene_gameplay/GameplayHintsView.h"
#include "scene_gameplay/HintViewNew.h"
#include "scene_gameplay/LevelStatsType.h"
#include "scene_gameplay/PowerupButtonNew.h"

namespace kinloom {

class EffectView;
class GameplayPanelSkin;
class HapticService;
class InfinityCursor;
class PowerupDescPanel;
class LocalizerBase;
class ZoomSliderView;
struct SimplePanelSkin;

// The view over a regular level: the clue list, the zoom slider, the power-up buttons, the finger cursor, the
// panel skin and the effect layer. It holds no game state; its taps go out through the callbacks below (the
// gameplay and power-up handlers take them), each button and zoom tap with a light haptic first.
class RegularGameplayView : public GameplayHintsView, public engine::di::Injectable {
public:
    engine::Ref<ZoomSliderView> zoomView;
    engine::Ref<BottomHintViewNew> hintView;
    std::vector<engine::Ref<PowerupButtonNew>> powerUpButtons;
    engine::Ref<InfinityCursor> infinityCursor;
    engine::Ref<PowerupDescPanel> powerUpDescPanel;
    engine::Ref<GameplayPanelSkin> gameplayPanelSkin;
    engine::Ref<EffectView> effectView;

    // A drag begun on the clue list.
    engine::Callback<> HintBeginDragCallback;
    engine::Callback<float> ZoomValueChangedCallback;
    engine::Callback<PowerupType> TryActivatePowerUpCallback;
    engine::Callback<PowerupType> DeactivatePowerUpCallback;
    engine::Callback<HintItemNew&> HintClickedCallback;

    void Inject(engine::di::Resolver& resolver) override;

    engine::tween::Sequence AnimateHintsSelectable(bool value);
    void SetZoomSlider(bool canZoomPan);
    void SetZoomSliderValueWithoutNotify(float orthoPct);
    void SetInfinityCursor(bool state);
    // Each record goes to every button of its type; a button without a record keeps its state.
    void SetPowerUps(const std::vector<PowerupButtonNew::Data>& datas, LocalizerBase* localizerService);
    void SetPowerUp(PowerupType type, PowerupButtonState state, int count);
    // The armed power-up's title and text; the panel shows and slides in.
    void AnimatePowerUpDesc(const std::string& title, const std::string& desc);
    // The panel slides out, then hides.
    engine::Task<> AnimateHidePowerUpDesc();
    // From the first Freeze button, or the zero point when there is none.
    engine::tween::Sequence AnimateFreeze();
    void PlayWrongTimeEffect(int removeSeconds, engine::Vec2 positon);
    void PlayWrongLifeEffect(engine::Vec2 position, LevelStatsType type);
    void SetDangerView(bool state);
    void SetFreezeEffect(bool b);
    engine::Task<> ApplySkin(SimplePanelSkin panelSkin);

protected:
    void Awake() override;
    BottomHintViewNew* ClueList() const override { return hintView.Get(); }
    // Rows the list made for a long sublevel are wired as they come.
    void OnHintsSet() override { WireNewRows(); }

private:
    void Haptic();
    void WireNewRows();

    HapticService* hapticService = nullptr;
    size_t wiredRows = 0;
};

}  // namespace kinloom
