/*
 * Passes display requests on to the widgets of the level header and turns taps on it into calls to
 * the settings and header handlers. Awake connects the taps, while the setters forward values to
 * whichever view is bound. A widget that is not bound is skipped, so a header with fewer parts
 * still works.
 */
#include "scene_gameplay/IngameHeaderArea.h"

#include "app/GameState.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/CurrencyView.h"
#include "lobby/SettingsHandler.h"
#include "scene_gameplay/IngameHeaderHandler.h"
#include "scene_gameplay/LevelStatsView.h"
#include "scene_gameplay/LevelViewNew.h"
#include "scene_gameplay/ProgressView.h"

namespace kinloom {

// Both handlers are optional here; each stays null when its scope does not provide it, and the tap
// code checks for that.
void IngameHeaderArea::Inject(engine::di::Resolver& resolver) {
    headerHandler = resolver.TryResolve<IngameHeaderHandler>();
    settingsHandler = resolver.TryResolve<SettingsHandler>();
}

void IngameHeaderArea::Awake() {
    if (auto* button = settingsBtn.Get())
        button->onClick.Add(*this, [this] {
            // Listeners hear of the tap before the settings begin to open, and they hear of it
            // even when there is no settings handler.
            SettingsClickedCallback.InvokeLogged("IngameHeaderArea.Settings");
            if (settingsHandler) settingsHandler->OpenIngameSettings().Forget();
        });
    if (auto* coins = coinView.Get()) coins->AddClickListener([this] { OnClickCoins(); });
}

void IngameHeaderArea::SetCoins(int coins, bool immediate) {
    auto* view = coinView.Get();
    if (!view) return;
    // Immediate suits the first fill, where counting up from an old number would be misleading;
    // later changes animate.
    if (immediate) view->ImmediateValue(coins);
    else view->AnimateValue(coins);
}

void IngameHeaderArea::SetSettings(bool b) {
    if (auto* button = settingsBtn.Get()) button->GetSceneObject().SetActive(b);
}

// Collects the stat boxes to show from what the state holds. A level with a timer and lives gets
// Time combined with the type of its lives, one with only a timer gets Time, and one with neither
// gets None.
void IngameHeaderArea::SetLevelStatsView(GameState& state) {
    auto stats = LevelStatsType::None;
    auto* view = levelStatsView.Get();
    if (state.Timer) {
        // The time is written before SetUp below, so the box already holds this level's value when
        // it is set up.
        if (view) view->SetTime(static_cast<float>(state.Timer->GetLevelTime()));
        stats = LevelStatsView::With(stats, LevelStatsType::Time);
    }
    if (state.Lifes) stats = LevelStatsView::With(stats, state.Lifes->Type);
    if (view) view->SetUp(stats);
}

void IngameHeaderArea::SetLevelViewState(bool state) {
    if (auto* view = levelView.Get()) view->GetSceneObject().SetActive(state);
    // The two views exclude each other, so the progress always gets the opposite of the level
    // view's state.
    if (auto* progress = progressView.Get()) progress->SetActive(!state);
}

void IngameHeaderArea::SetLevelView(int level, int subLevelCount) {
    if (auto* view = levelView.Get()) view->ResetView(level, subLevelCount);
}

void IngameHeaderArea::SetProgressBar(int current, int max) {
    if (auto* progress = progressView.Get()) progress->SetUp(current, max);
}

engine::tween::Sequence IngameHeaderArea::AnimateSublevelComplete(int levelSublevelCount, int sublevelCount) {
    if (auto* view = levelView.Get()) return view->AnimateSublevelComplete(levelSublevelCount, sublevelCount);
    // An empty sequence lets the caller chain or wait on the result without testing for a missing
    // level view.
    return engine::tween::MakeSequence(*this);
}

engine::Task<> IngameHeaderArea::AnimateLifeChange(int lifeCount, LevelStatsType stats) {
    // Without a stats view the task simply completes, so a play loop awaiting it is not held up.
    if (!levelStatsView) co_return;
    engine::Task<> change = levelStatsView->AnimateLifeChange(lifeCount, stats);
    co_await change;
}

void IngameHeaderArea::SetTimer(float timer) {
    if (auto* view = levelStatsView.Get()) view->SetTime(timer);
}

void IngameHeaderArea::SetDanger(bool danger) {
    if (auto* view = levelStatsView.Get()) view->SetDanger(danger);
}

void IngameHeaderArea::UpdateFreezeBar(float pct) {
    if (auto* view = levelStatsView.Get()) view->UpdateFreezeBar(pct);
}

void IngameHeaderArea::OnClickCoins() {
    if (headerHandler) headerHandler->OpenCoins();
}

}  // namespace kinloom
