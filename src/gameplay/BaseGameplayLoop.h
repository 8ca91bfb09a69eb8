#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class SceneObject;
class Transform;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class BaseGameplayEntrancer;
class BaseWinResultView;
class CurrencyView;
class FailResultView;
class FloatingEffect;
class GameplayUtil;
class HintView;
class LevelManager;
class OneShotAudioPlayer;
class Person;
class RootScalableView;
class WorldToViewportTransformer;

// What every play loop of the old generation has alike: the level manager, the clue list, the header's coins,
// the top views, the result views and the sounds of a pick and a right or wrong move, with the steps they take
// the same way (the result views' wiring, the fail view's entrance, a floating effect over the board, the way
// back to the main menu). Each mode's loop keeps its own flow and only calls these.
class BaseGameplayLoop : public engine::Component {
public:
    engine::Ref<LevelManager> _levelManager;
    engine::Ref<WorldToViewportTransformer> _worldToViewporter;
    engine::Ref<GameplayUtil> _gameplayUtil;
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Ref<HintView> _hintView;
    engine::Ref<engine::ui::Button> _homeButton;
    engine::Ref<CurrencyView> _hardCurrencyView;
    std::vector<engine::Ref<RootScalableView>> _topScalableViews;
    engine::Ref<engine::Transform> _effectParentTransform;
    engine::Vec2 _lifeMinOffset{0, 35};
    engine::Ref<engine::SceneObject> _confettiGO;
    engine::Ref<FailResultView> _failResultView;
    float _resultDelayShowButton = 0.45f;
    engine::Ref<BaseGameplayEntrancer> _entrancer;
    engine::Ref<OneShotAudioPlayer> _pickOneShotPlayer, _correctOneShotPlayer, _wrongOneShotPlayer;

    // What the wired views call.
    virtual void OnWinButton() = 0;
    virtual void OnWinDouble() = 0;
    virtual void OnWinPreButtonShow() = 0;
    virtual void OnHomeButton() = 0;
    virtual void OnGameManagerHardCurrencyChanged(int balance);
    void OnGameManagerSoundFlagChanged(bool on);

protected:
    void OnDestroy() override;

    void PlaySound(const engine::Ref<OneShotAudioPlayer>& player) const;
    // The background skin in use on the board's background; the camera's colour stays without one.
    void ApplyBackgroundSkin();
    // The win view's buttons, the home button and the header's coins (shown now, then following the balance).
    void WireWinHomeAndCoins(BaseWinResultView* win);
    // The top views scale out, together; the first is appended when `appendFirst`, else joined.
    void AppendHideTopViews(engine::tween::Sequence& sequence, bool appendFirst);
    // A failure haptic, the top views out, then the fail view with the buttons asked for.
    void AppendFailResult(engine::tween::Sequence& sequence, bool showActionButton, bool showNavButton);
    engine::Vec2 ViewportPos(engine::Vec3 worldPos) const;
    // Over the card's top, or its centre when it has none.
    engine::Vec2 ViewportPosOf(const Person& person) const;
    // A floating effect of `prefab` under the effect parent at that anchored position; null without either.
    FloatingEffect* FloatEffectAt(const engine::Prefab& prefab, engine::Vec2 anchoredPosition);
    FloatingEffect* FloatEffectOver(const engine::Prefab& prefab, const Person& person, engine::Vec2 offset);
    // The win is taken once: false when it already was; else the view takes no more taps.
    bool TakeWinOnce(BaseWinResultView* win);

    // A main level's ways out (the main loop and the couple loop), taken once.
    // The level is not playable: logged under `tag`, and the player goes back to the main menu.
    void AbandonLevel(const char* tag, const std::string& what, const std::string& why);
    void QuitMainLevel(int levelNumber, const std::string& levelType);
    void LeaveToMainMenuHome();
    void LeaveToLevelScene(int levelNumber);

    bool _leaving = false;
    // The win's rewards and the next level were taken.
    bool _winTaken = false;
};

}  // namespace kinloom
