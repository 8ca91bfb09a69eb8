#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "game/GameplayMode.h"

namespace engine {
class Component;
class Lifetime;
}  // namespace engine

namespace kinloom {

class AnalyticManager;
class BaseHapticManager;
class BaseWinResultView;
class FailResultView;
class GameItem;
class GameplayUtil;
class GameplayWinFlowHandler;
class GameProgressManager;
class HintView;
class Level;
class ProgressLevelData;
struct StoryLevel;
class Sublevel;
class WinResultView;

// Steps of the level end and of leaving a level that the old play loops take alike.
namespace GameplayLoopSteps {

// What a loop shows of a sublevel change besides the board, and its timings in seconds.
struct StageTransition {
    // The old stage's hiding, the camera's move, the new stage's showing, and between two finishing cards.
    float prepDuration = 0.5f, moveDuration = 0.8f, showDuration = 0.5f, finishInterval = 0.08f;
    // Appends the change's first step (the header's count); nothing appended: the cards finish at once.
    std::function<void(engine::tween::Sequence&)> opening;
    // The clue list out and in, given the duration; none: an interval that long.
    std::function<engine::tween::Tween(float)> hideClues, showClues;
    // Anything else joined to the hiding and to the showing (the dock), given the duration.
    std::function<void(engine::tween::Sequence&, float)> joinHide, joinShow;
    // Once the old stage is out, before the camera moves: the new stage's clues.
    std::function<void()> beforeMove;
    // The camera onto the new stage, created by the caller.
    engine::tween::Tween cameraMove;
    std::function<void()> playFinish;
    // The end, once the level is ready again.
    std::function<void()> done;
};
// The sublevel change both generations play: the finish sound and the opening, the old stage's cards finish
// in a shuffled order (a look only: the cosmetic stream draws it), the old stage hides while the items of the
// new one come in, the camera moves, the new tray and items show, then the level is ready and `done` runs.
engine::tween::Sequence AnimateStageTransition(engine::Lifetime& owner, Level& level, Sublevel& previous, Sublevel& current,
                                               const StageTransition& steps);

BaseHapticManager* Haptics();
AnalyticManager* Analytics();
GameProgressManager* Progress();
// The game manager's button feedback (a light haptic).
void Feedback();

// A result view's buttons (`showButtons`): after the interstitial attempt at `placement` when
// `interstitial`, else after `delay`.
void ShowButtonsAfterInterstitial(engine::Component& owner, bool interstitial, const std::string& placement, float delay,
                                  std::function<void()> showButtons);
// The fail view's buttons: after the interstitial attempt at `placement` when one may show after a level of
// that mode and number, else after `delay`.
void ShowFailButtons(engine::Component& owner, engine::Ref<FailResultView> fail, int levelNumber, float delay,
                     GameplayMode mode = GameplayMode::Default, const std::string& placement = "game_lose");
// The rewarded video at `placement` with `onReward` as its reward, or the no-video notice; then a light
// haptic.
void ShowDoubleRewardVideo(std::function<void()> onReward, const std::string& placement = "double_level_reward");
// The double reward's grant: every reward once more, coins only when coins may be doubled, with
// `addEventCurrency` run before the report when they may; the analytics bag shows 0 coins otherwise. Then
// the win view shows the doubled rewards. `report` takes the place of the main level's report.
void GrantDoubleReward(int levelNumber, const std::vector<SimpleGameItem>& rewards, engine::Ref<WinResultView> win,
                       const std::function<void(GameItem& bag)>& addEventCurrency = {},
                       const std::function<void(const GameItem& bag)>& report = {});
// "game_return" when the gate allows; the abandon report of that level type.
void ReportQuit(int levelNumber, const std::string& levelType);
// The main menu on its home tab, as coming from a main level.
void GoToMainMenuHome();
// Behind the curtain, once the entry of that level has its asset, the asset's scene; the idle-ad detector
// hears that a level runs.
void GoToLevelScene(engine::Component& owner, int levelNumber);
// `then` once the curtain is in (at once without one).
void AfterCurtain(engine::Component& owner, std::function<void()> then);
// A retry with the energy system on and no energy left: the refill popup shows instead, true.
bool RetryNeedsEnergy();
// With the energy system on, the quit popup asks first: true when it shows. `onHide` runs when it hides.
bool AskBeforeQuit(GameplayUtil* util, std::function<void()> onHide = {});
// The story mode of the story's id, in the gameplay scene.
void GoToStory(const StoryLevel& storyLevel);
// The win view's buttons after `delay`.
engine::tween::Tween AnimateWinButton(engine::Component& owner, engine::Ref<BaseWinResultView> win, float delay);
// The banner at `placement` ("game" when empty) when "GamePlay" is a banner placement and the game banner
// gate of that mode allows; else hidden. Returns whether it shows.
bool ShowGameBannerIfAllowed(int levelNumber, GameplayMode mode = GameplayMode::Default, const std::string& placement = {});
// The audio listener's volume follows the sound flag.
void ApplySoundFlag(bool on);

}  // namespace GameplayLoopSteps

}  // namespace kinloom
