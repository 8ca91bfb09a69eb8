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
}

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
class ProgressLevelData;
struct StoryLevel;
class WinResultView;

// Steps of the level end and of leaving a level that the old play loops take alike.
namespace GameplayLoopSteps {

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
