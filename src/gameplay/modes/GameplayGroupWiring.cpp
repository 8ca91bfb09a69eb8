/*
 * Builds small view pieces and fills in the references that the gameplay loops, their utils and
 * their entrances work with. There are two routes. A group with its own board is wired from the
 * Board, Header and view bundles, with WireTimed adding the clock and its entrance on top.
 * AddLoopLikeMain instead puts a further loop on a group by copying the references of a main loop
 * that is already wired, so both act on the same board and views. Values are read at the time of
 * the call, so whatever is copied has to be filled in before.
 */
#include "gameplay/modes/GameplayGroupWiring.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/FadeInOutLooper.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "game/CurrencyView.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/Countdowner.h"
#include "gameplay/DefGameplayEntrancer.h"
#include "gameplay/FailResultView.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GameplaySceneParts.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/HardLevelIntroView.h"
#include "gameplay/HintView.h"
#include "gameplay/InfinityCursor.h"
#include "gameplay/LevelView.h"
#include "gameplay/LifeView.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/PowerupUnlockPopup.h"
#include "gameplay/ProgressTextBar.h"
#include "gameplay/QuitLevelPopup.h"
#include "gameplay/RootScalableView.h"
#include "gameplay/WinResultView.h"
#include "gameplay/ZoomSliderView.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "gameplay/modes/DailyChallengeGameplayEntrancer.h"
#include "gameplay/modes/GameplayChallengeManager.h"
#include "gameplay/modes/GameplayDailyChallengeManager.h"
#include "gameplay/modes/GameplayGraphManager.h"
#include "gameplay/modes/GameplayStoryManager.h"
#include "gameplay/modes/GameplayTimerBox.h"
#include "gameplay/modes/GraphGameplayEntrancer.h"
#include "gameplay/modes/LifeTimeGameplayEntrancer.h"
#include "gameplay/modes/StoryGameplayEntrancer.h"
#include "gameplay/modes/TimedGameplayManager.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/drag/PersonDragger.h"
#include "level/generator/LevelGeneratorManager.h"
#include "level/manager/LevelManager.h"

namespace kinloom::GameplayGroupWiring {

namespace {

using engine::Color;
namespace ui = engine::ui;
using GameplaySceneParts::kAccent;
using GameplaySceneParts::kInk;
using GameplaySceneParts::kPanel;

// A player of the same cue under `sounds`.
engine::Ref<OneShotAudioPlayer> SoundLike(engine::SceneObject& sounds, const engine::Ref<OneShotAudioPlayer>& like) {
    // A missing player or audio source gives null, so a cue the main loop lacks stays empty in the
    // copy too. Otherwise a new player is made rather than the main one shared.
    const OneShotAudioPlayer* player = like.Get();
    const engine::AudioSource* source = player ? player->_audioSource.Get() : nullptr;
    if (!source) return nullptr;
    // Both strings are held in locals because AddSound takes raw character pointers, which have to
    // stay valid for the whole call.
    const std::string name = player->GetSceneObject().GetName(), clip = source->GetClip();
    return GameplaySceneParts::AddSound(sounds, name.c_str(), clip.c_str());
}

// The target shares the scene objects but holds its own references, so a field reassigned on the
// main loop later is not followed. The win view is left out on purpose of the copy's effect: a
// loop set up this way does not inherit the main loop's win buttons. The util, the entrance and
// the sounds are not copied either, since AddLoopLikeMain gives the loop its own. The list of
// scalable views is replaced as a whole, not added to.
void CopySceneRefs(const GameplayManager& from, GameplayManager& to) {
    to._cameraPanner = from._cameraPanner;
    to._levelManager = from._levelManager;
    to._levelArranger = from._levelArranger;
    to._personDragger = from._personDragger;
    to._worldToViewporter = from._worldToViewporter;
    to._powerupManager = from._powerupManager;
    to._backgroundImage = from._backgroundImage;
    to._hintView = from._hintView;
    to._drawerDockView = from._drawerDockView;
    to._lifeView = from._lifeView;
    to._effectParentTransform = from._effectParentTransform;
    to._lifeMinEffect = from._lifeMinEffect;
    to._levelView = from._levelView;
    to._progressBar = from._progressBar;
    to._homeButton = from._homeButton;
    to._hardCurrencyView = from._hardCurrencyView;
    to._topScalableViews = from._topScalableViews;
    to._zoomSliderView = from._zoomSliderView;
    to._confettiGO = from._confettiGO;
    to._failResultView = from._failResultView;
    to._reviveView = from._reviveView;
}

// Each copied util is a separate component, yet it drives the same cursor, popups and floating
// effect as the main one.
void CopyUtilRefs(const GameplayUtil& from, GameplayUtil& to) {
    to._infinityCursor = from._infinityCursor;
    to._quitLevelPopup = from._quitLevelPopup;
    to._powerupUnlockPopup = from._powerupUnlockPopup;
    to._effectParentTransform = from._effectParentTransform;
    to._levelManager = from._levelManager;
    to._eventFloatingEffect = from._eventFloatingEffect;
}

// The entrance of each loop, on the main entrance's scene references.
void WireEntrance(StoryGameplayEntrancer& entrancer, engine::Component&, GameplayUtil& util, const DefGameplayEntrancer& main) {
    // The unnamed component parameter is there so that both overloads take the same arguments;
    // AddLoopLikeMain then makes one call and the entrance type picks the overload. This kind
    // needs the util but not the loop.
    entrancer._levelManager = main._levelManager;
    entrancer._levelArranger = main._levelArranger;
    entrancer._camera = main._camera;
    entrancer._hintView = main._hintView;
    entrancer._drawerDockView = main._drawerDockView;
    entrancer._gameplayUtil = &util;
}

// The story graph's entrance is the daily challenge's kind.
void WireEntrance(DailyChallengeGameplayEntrancer& entrancer, engine::Component& loop, GameplayUtil&, const DefGameplayEntrancer& main) {
    // The loop arrives as a plain component, which lets this one overload serve the graph loop and
    // the daily loop alike.
    entrancer._gameplayManager = &loop;
    entrancer._levelManager = main._levelManager;
    entrancer._levelArranger = main._levelArranger;
    entrancer._zoomSliderView = main._zoomSliderView;
    entrancer._camera = main._camera;
    entrancer._hintView = main._hintView;
    entrancer._drawerDockView = main._drawerDockView;
}

}  // namespace

// The panel is left open: there is no End here, unlike in the builders below, so the caller can go
// on adding children and has to close it. Just the root, the scale and the home button are filled
// in; the level view, progress bar and coins of the header have to be set before the wiring
// functions copy them.
Header BuildHeader(ui::ViewBuilder& b, const char* name, float height, engine::Vec2 homePos, engine::Vec2 homeSize) {
    b.Panel(name).Top(height);
    // Taken before the children are built, because Last follows the newest element and would then
    // give the bar image or the button.
    auto& root = b.Last();
    auto& scale = root.AddComponent<RootScalableView>();
    b.Image("Bar", kPanel).Stretch();
    engine::Ref<ui::Button> home;
    b.Button("HomeButton", "⌂").Anchor({0, 0.5f}).Pos(homePos).Size(homeSize).Bind(home);
    return Header{root, scale, home};
}

ProgressTextBar& BuildPlacedBar(ui::ViewBuilder& b, engine::Vec2 pos, engine::Vec2 size) {
    b.Panel("PlacedBar").Anchor({0.5f, 0.5f}).Pos(pos).Size(size).Active(false);
    auto& bar = b.Last().AddComponent<ProgressTextBar>();
    b.Image("Back", Color::FromBytes(230, 214, 196)).Stretch();
    // Progress is shown through the fill amount, not by resizing the image. It starts at 0 to
    // agree with the "0 / 0" text.
    b.Image("Fill", kAccent).Stretch().Do([](engine::SceneObject& o) {
        o.GetComponent<ui::Image>()->SetType(ui::Image::Type::Filled).SetFillMethod(ui::Image::FillMethod::Horizontal).SetFillAmount(0);
    });
    // Bind takes the element built last, so this has to stay between the fill and the text.
    b.Bind(bar._fillImage);
    b.Text("Text", "0 / 0", 30).Stretch().Color(kInk).Bind(bar._text);
    b.End();
    return bar;
}

LifeView& BuildHearts(ui::ViewBuilder& b, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, int count, float firstX, float step, float heartSize) {
    b.Panel("Hearts").Anchor(anchor).Pos(pos).Size(size);
    auto& lifeView = b.Last().AddComponent<LifeView>();
    for (int i = 0; i < count; ++i) {
        // Positions count from the middle of the panel's left edge. With firstX 40 and step 70,
        // three hearts sit at x 40, 110 and 180.
        b.Image("Heart" + std::to_string(i), engine::Sprite::Emoji("❤️")).Anchor({0, 0.5f}).Pos({firstX + step * static_cast<float>(i), 0})
            .Size({heartSize, heartSize});
        // Every pass binds into the same list, so the images end up in index order, and a count of
        // 0 leaves the list empty.
        b.Bind(lifeView._lifeImages);
    }
    b.End();
    return lifeView;
}

// The timer starts inactive, and its safe colour equals the colour its text is built with. The
// text is no raycast target, so it does not catch touches meant for what lies beneath.
CountdownTimer& BuildDummyTimer(ui::ViewBuilder& b, const char* name, engine::Vec2 size, ui::Padding textInset) {
    b.Panel(name).Anchor({0.5f, 0.5f}).Size(size).Active(false);
    auto& timer = b.Last().AddComponent<CountdownTimer>();
    timer._safeTextColor = kInk;
    b.Text("Time", "0:00", 34).Stretch(textInset).Color(kInk).RaycastTarget(false).Bind(timer._timeText);
    b.End();
    return timer;
}

// The cursor is passed on as the reference the views hold, while the popups and board parts are
// taken by address and so have to exist already.
void WireUtil(GameplayUtil& util, const Board& board, const UtilViews& views, const char* eventEffectKey) {
    util._infinityCursor = views.cursor;
    util._quitLevelPopup = &views.quit;
    util._powerupUnlockPopup = &views.unlockPopup;
    util._effectParentTransform = &board.effects;
    util._levelManager = &board.levelManager;
    util._eventFloatingEffect = GameplaySceneParts::FloatingTextEffect(eventEffectKey, "+1 🏮", kAccent);
}

namespace {

// A template because the main and the challenge loop are filled through the same field names; a
// field added here has to exist in both classes.
template <class Loop>
void WireBoardOf(Loop& loop, const Board& board, GameplayUtil& util, const Header& header) {
    loop._cameraPanner = &board.panner;
    loop._levelManager = &board.levelManager;
    loop._levelArranger = &board.arranger;
    loop._personDragger = &board.dragger;
    loop._worldToViewporter = &board.viewporter;
    loop._gameplayUtil = &util;
    loop._hintView = &board.hintView;
    loop._drawerDockView = &board.dock;
    loop._backgroundImage = board.background;
    loop._effectParentTransform = &board.effects;
    loop._confettiGO = &board.confetti;
    loop._failResultView = &board.fail;
    loop._homeButton = header.home;
    loop._hardCurrencyView = header.coins;
    // This appends where the other lines assign, so wiring the same loop twice would list the
    // header's scale twice.
    loop._topScalableViews.push_back(&header.scale);
}

template <class Loop>
SoundMaker AddLoopSoundsOf(Loop& loop, engine::SceneObject& group) {
    auto& sounds = engine::SceneObject::Create("Sounds", &group);
    // The maker captures the address of the scene object, not a local, so the caller can keep it
    // after the return and add further players under the same "Sounds" object for as long as that
    // object lives.
    SoundMaker sound = [sounds = &sounds](const char* name, const char* clip) { return GameplaySceneParts::AddSound(*sounds, name, clip); };
    loop._pickOneShotPlayer = sound("Pick", "click");
    loop._correctOneShotPlayer = sound("Correct", "chime");
    loop._wrongOneShotPlayer = sound("Wrong", "buzz");
    loop._finishOneShotPlayer = sound("Finish", "fanfare");
    loop._wooshOneShotPlayer = sound("Woosh", "whoosh");
    // Uses the same clip as the wrong cue but has its own player, so either cue can be changed
    // alone.
    loop._shortFailOneShotPlayer = sound("ShortFail", "buzz");
    return sound;
}

}  // namespace

// The templates stay private to this file, and these overloads are the way in. A loop class that
// derives from neither type needs its own overload here.
void WireBoard(GameplayManager& loop, const Board& board, GameplayUtil& util, const Header& header) { WireBoardOf(loop, board, util, header); }
void WireBoard(GameplayChallengeManager& loop, const Board& board, GameplayUtil& util, const Header& header) {
    WireBoardOf(loop, board, util, header);
}
SoundMaker AddLoopSounds(GameplayManager& loop, engine::SceneObject& group) { return AddLoopSoundsOf(loop, group); }
SoundMaker AddLoopSounds(GameplayChallengeManager& loop, engine::SceneObject& group) { return AddLoopSoundsOf(loop, group); }

// The level view and the bar are copied out of the header, so a header completed after this call
// would leave the loop with the old values.
void WireMainViews(GameplayManager& loop, const Header& header, const MainViews& views) {
    loop._powerupManager = &views.powerups;
    loop._levelGeneratorManager = &views.generator;
    loop._levelView = header.levelView;
    loop._progressBar = header.bar;
    loop._zoomSliderView = &views.zoom;
    loop._winResultView = &views.win;
    loop._reviveView = views.revive;
}

// Sets just the timed parts of the loop; its board and main views come from WireBoard and
// WireMainViews. The entrance takes nothing from the loop's fields, so it is given its own
// references to the board, header and views. Loop and entrance end up pointing at each other.
void WireTimed(TimedGameplayManager& loop, LifeTimeGameplayEntrancer& entrance, GameplayUtil& util, const Board& board, const Header& header,
               const MainViews& main, const TimedViews& timed) {
    loop._entrancer = &entrance;
    loop._countdowner = &timed.clock;
    loop._timerBox = &timed.timerBox;
    loop._timeDangerView = &timed.danger;
    loop._hardIntroView = &timed.hardIntro;
    loop._introPopup = &timed.intro;

    entrance._gameplayManager = &loop;
    entrance._powerupManager = &main.powerups;
    entrance._levelManager = &board.levelManager;
    entrance._levelArranger = &board.arranger;
    entrance._camera = &board.camera;
    entrance._hintView = &board.hintView;
    entrance._drawerDockView = &board.dock;
    entrance._homeButton = header.home;
    entrance._levelView = header.levelView;
    entrance._progressView = header.bar;
    entrance._timerBox = &timed.timerBox;
    entrance._zoomSliderView = &main.zoom;
    entrance._hardCurrencyView = header.coins;
    entrance._dummyTimer = &timed.dummyTimer;
    // Read out of the timer box now, so the box needs its timer bound before this call. The dummy
    // timer above is a separate object.
    entrance._realTimer = timed.timerBox._timer;
    entrance._hardIntroView = &timed.hardIntro;
    entrance._introPopup = &timed.intro;
    entrance._gameplayUtil = &util;
}

// The main loop, util and entrance have to be fully wired first, because their references are
// copied once. The loop type must have a level header field and the entrance type must match one
// of the WireEntrance overloads.
template <class Loop, class Entrancer>
Loop& AddLoopLikeMain(engine::SceneObject& group, const GameplayManager& mainLoop, const GameplayUtil& mainUtil,
                      const DefGameplayEntrancer& mainEntrancer) {
    auto& util = group.AddComponent<GameplayUtil>();
    CopyUtilRefs(mainUtil, util);
    auto& entrancer = group.AddComponent<Entrancer>();
    auto& loop = group.AddComponent<Loop>();
    CopySceneRefs(mainLoop, loop);
    loop._gameplayUtil = &util;
    loop._entrancer = &entrancer;
    // The header object is the one carrying the main loop's level view, shared and not rebuilt.
    // Without a level view the field stays as it was.
    if (auto* header = mainLoop._levelView.Get()) loop._levelHeaderGO = &header->GetSceneObject();
    // Comes after the loop is added, since one overload stores the loop's address in the entrance.
    WireEntrance(entrancer, loop, util, mainEntrancer);
    auto& sounds = engine::SceneObject::Create("Sounds", &group);
    loop._pickOneShotPlayer = SoundLike(sounds, mainLoop._pickOneShotPlayer);
    loop._correctOneShotPlayer = SoundLike(sounds, mainLoop._correctOneShotPlayer);
    loop._wrongOneShotPlayer = SoundLike(sounds, mainLoop._wrongOneShotPlayer);
    loop._finishOneShotPlayer = SoundLike(sounds, mainLoop._finishOneShotPlayer);
    loop._wooshOneShotPlayer = SoundLike(sounds, mainLoop._wooshOneShotPlayer);
    loop._shortFailOneShotPlayer = SoundLike(sounds, mainLoop._shortFailOneShotPlayer);
    return loop;
}
// The template body lives in this file, so other files can link just the pairs instantiated here;
// a new pair of loop and entrance needs its own line.
template GameplayStoryManager& AddLoopLikeMain<GameplayStoryManager, StoryGameplayEntrancer>(engine::SceneObject&, const GameplayManager&,
                                                                                             const GameplayUtil&, const DefGameplayEntrancer&);
template GameplayGraphManager& AddLoopLikeMain<GameplayGraphManager, GraphGameplayEntrancer>(engine::SceneObject&, const GameplayManager&,
                                                                                             const GameplayUtil&, const DefGameplayEntrancer&);
template GameplayDailyChallengeManager& AddLoopLikeMain<GameplayDailyChallengeManager, DailyChallengeGameplayEntrancer>(
    engine::SceneObject&, const GameplayManager&, const GameplayUtil&, const DefGameplayEntrancer&);

}  // namespace kinloom::GameplayGroupWiring
