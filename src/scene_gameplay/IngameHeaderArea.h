#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "scene_gameplay/LevelStatsType.h"

namespace engine::ui {
class Button;
}

namespace kinloom {

class CurrencyView;
class GameState;
class IngameHeaderHandler;
class SettingsHandler;
class LevelStatsView;
class LevelViewNew;
class ProgressView;

// The header over a level of the gameplay scene: coins with their shop button, the settings button, the level
// view of a main level or the goal progress of the other modes, and the stat boxes. It keeps nothing of the
// game: the play loops, the runner and the header handler tell it what to show.
class IngameHeaderArea : public engine::Component, public engine::di::Injectable {
public:
    engine::Ref<CurrencyView> coinView;
    engine::Ref<engine::ui::Button> settingsBtn;
    engine::Ref<kinloom::ProgressView> progressView;
    engine::Ref<LevelViewNew> levelView;
    engine::Ref<kinloom::LevelStatsView> levelStatsView;
    // The settings button's tap: the in-level settings open from it.
    engine::Callback<> SettingsClickedCallback;

    void Inject(engine::di::Resolver& resolver) override;

    void SetCoins(int coins, bool immediate);
    void SetSettings(bool b);
    void SetLevelStatsView(GameState& state);
    // The level view when true, the goal progress when false.
    void SetLevelViewState(bool state);
    void SetLevelView(int level, int subLevelCount);
    void SetProgressBar(int current, int max);
    engine::tween::Sequence AnimateSublevelComplete(int levelSublevelCount, int sublevelCount);
    engine::Task<> AnimateLifeChange(int lifeCount, LevelStatsType stats);
    void SetTimer(float timer);
    void SetDanger(bool danger);
    void UpdateFreezeBar(float pct);
    void OnClickCoins();

protected:
    void Awake() override;

private:
    IngameHeaderHandler* headerHandler = nullptr;
    SettingsHandler* settingsHandler = nullptr;
};

}  // namespace kinloom
