#pragma once
#include <functional>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/ViewBuilder.h"

namespace engine {
class Camera;
namespace ui {
class Button;
class Image;
}
}  // namespace engine

namespace kinloom {

class BaseLevelArranger;
class BaseReviveView;
class CameraXYPanner;
class ChallengeIntroPopup;
class CountdownTimer;
class Countdowner;
class CurrencyView;
class DefGameplayEntrancer;
class FadeInOutLooper;
class FailResultView;
class GameplayChallengeManager;
class GameplayDrawerDockView;
class GameplayManager;
class GameplayTimerBox;
class GameplayUtil;
class HardLevelIntroView;
class HintView;
class InfinityCursor;
class LevelGeneratorManager;
class LevelManager;
class LevelView;
class LifeTimeGameplayEntrancer;
class LifeView;
class OneShotAudioPlayer;
class PersonDragger;
class PowerupManager;
class PowerupUnlockPopup;
class ProgressTextBar;
class QuitLevelPopup;
class RootScalableView;
class TimedGameplayManager;
class WinResultView;
class WorldToViewportTransformer;
class ZoomSliderView;

// What the gameplay scene's groups wire alike: every old loop of the scene plays on one board and one set of
// in-level views, so each group builds only its own header and extras and hands the rest to these steps.
namespace GameplayGroupWiring {

// The board, its drag input and the views over it that every loop of the scene shares.
struct Board {
    engine::Camera& camera;
    CameraXYPanner& panner;
    LevelManager& levelManager;
    BaseLevelArranger& arranger;
    PersonDragger& dragger;
    WorldToViewportTransformer& viewporter;
    HintView& hintView;
    GameplayDrawerDockView& dock;
    engine::SceneObject& confetti;
    engine::Transform& effects;
    FailResultView& fail;
    engine::ui::Image* background = nullptr;
};

// The popups a loop's utility raises; a loop without the infinity cursor leaves it null.
struct UtilViews {
    InfinityCursor* cursor;
    QuitLevelPopup& quit;
    PowerupUnlockPopup& unlockPopup;
};

// A loop's own header; the level view and the placed-persons bar only where the header has them.
struct Header {
    engine::SceneObject& root;
    RootScalableView& scale;
    engine::Ref<engine::ui::Button> home;
    CurrencyView* coins = nullptr;
    LevelView* levelView = nullptr;
    ProgressTextBar* bar = nullptr;
};

// The main level's views a loop of the GameplayManager kind reads besides its header.
struct MainViews {
    PowerupManager& powerups;
    LevelGeneratorManager& generator;
    ZoomSliderView& zoom;
    WinResultView& win;
    BaseReviveView* revive = nullptr;
};

// The clock and the views of a timed loop and its entrance.
struct TimedViews {
    Countdowner& clock;
    GameplayTimerBox& timerBox;
    FadeInOutLooper& danger;
    HardLevelIntroView& hardIntro;
    ChallengeIntroPopup& intro;
    CountdownTimer& dummyTimer;
};

// Opens a header panel along the top (left open for the caller's rows) with its bar and home button.
Header BuildHeader(engine::ui::ViewBuilder& b, const char* name, float height, engine::Vec2 homePos, engine::Vec2 homeSize);
// The placed-persons bar, hidden until a loop shows it.
ProgressTextBar& BuildPlacedBar(engine::ui::ViewBuilder& b, engine::Vec2 pos, engine::Vec2 size);
// A row of `count` hearts from `firstX`, `step` apart.
LifeView& BuildHearts(engine::ui::ViewBuilder& b, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, int count, float firstX, float step, float heartSize);
// The copy of the intro card's timer that flies into the header, hidden until it flies.
CountdownTimer& BuildDummyTimer(engine::ui::ViewBuilder& b, const char* name, engine::Vec2 size, engine::ui::Padding textInset);

void WireUtil(GameplayUtil& util, const Board& board, const UtilViews& views, const char* eventEffectKey);
// The board and the header; the loop classes of the scene name these fields alike.
void WireBoard(GameplayManager& loop, const Board& board, GameplayUtil& util, const Header& header);
void WireBoard(GameplayChallengeManager& loop, const Board& board, GameplayUtil& util, const Header& header);
void WireMainViews(GameplayManager& loop, const Header& header, const MainViews& views);
// The timed loop and its entrance on one clock, timer box, banner and intro card.
void WireTimed(TimedGameplayManager& loop, LifeTimeGameplayEntrancer& entrance, GameplayUtil& util, const Board& board, const Header& header,
               const MainViews& main, const TimedViews& timed);

// Makes a one-shot player of an engine cue under the group's sounds.
using SoundMaker = std::function<engine::Ref<OneShotAudioPlayer>(const char* name, const char* clip)>;
// The six cues of a play loop under a new "Sounds" object of `group`; the maker adds a group's own.
SoundMaker AddLoopSounds(GameplayManager& loop, engine::SceneObject& group);
SoundMaker AddLoopSounds(GameplayChallengeManager& loop, engine::SceneObject& group);

// A loop of the story and daily groups: its utility, entrance and loop, in that order on `group`, on the main
// loop's board and interface, with cue players of its own (a player on an object that never runs would play
// only once).
template <class Loop, class Entrancer>
Loop& AddLoopLikeMain(engine::SceneObject& group, const GameplayManager& mainLoop, const GameplayUtil& mainUtil,
                      const DefGameplayEntrancer& mainEntrancer);

}  // namespace GameplayGroupWiring

}  // namespace kinloom
