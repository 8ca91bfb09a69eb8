/*
 * Drives one regular level from its entrance to its win or loss, tying the level model to the
 * camera, the tray and the on-screen view. StartRegularView prepares the level, plays the entrance
 * and then attaches callbacks, through which drags, pans, zooms and level events arrive. An
 * accepted drop goes through ApplyMove and AnimatePlaced to OnPutCompleted, which tells the level
 * to proceed once the tray is done. The shared LevelState decides whether a drop is judged at all.
 * The timer is paused during stage changes and power-up flights and resumed when they end.
 */
#include "scene_gameplay/GameplayHandler.h"

#include <algorithm>

#include "analytics/AnalyticService.h"
#include "app/AudioManager.h"
#include "app/CurrencyService.h"
#include "app/DailyChallengeService.h"
#include "app/GameDataHolder.h"
#include "app/GenerationStats.h"
#include "app/HapticService.h"
#include "app/LoadingTransition.h"
#include "app/PowerUpService.h"
#include "app/ProgressService.h"
#include "app/RuntimeData.h"
#include "app/RuntimeGameStats.h"
#include "app/SkinService.h"
#include "app/StoryService.h"
#include "app/signals/ActiveLanguageChangedSignal.h"
#include "app/signals/CurrencyChangedSignal.h"
#include "app/signals/LevelCompletedSignal.h"
#include "app/signals/SubLevelCompletedSignal.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Camera.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/Tweeners.h"
#include "features/challenges/DailyChallengeLevel.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "features/stories_skins_shop/StoryPlayLevel.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "game/GameItemExtension.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/EraserFlight.h"
#include "gameplay/GameplayLoopSteps.h"
#include "gameplay/ReviveService.h"
#include "gameplay/WinResultData.h"
#include "scene_gameplay/GameplayRewardHandler.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/camera/BottomLevelArranger.h"
#include "level/drag/MoveSteps.h"
#include "level/drag/PersonDragger.h"
#include "level/model/HintData.h"
#include "level/model/ISublevelItemExtension.h"
#include "level/model/Level.h"
#include "level/tray/PersonDrawer.h"
#include "lobby/UIRoot.h"
#include "platform/StoreReviewService.h"
#include "scene_gameplay/CoupleGameplayView.h"
#include "scene_gameplay/GameProgressHandler.h"
#include "scene_gameplay/GameplayRunner.h"
#include "scene_gameplay/IngameHeaderArea.h"
#include "scene_gameplay/LevelBackground.h"
#include "scene_gameplay/LevelSceneFlowHandler.h"
#include "scene_gameplay/RegularGameplayView.h"
#include "scene_gameplay/ReviveWindow.h"

namespace kinloom {

namespace {
constexpr const char* kMain = "main";
namespace tw = engine::tween;

// The event is a callable that receives the analytics client. Without a service it never runs, so
// it must not contain work the game depends on.
template <class F>
void Analytics(const engine::Ref<AnalyticService>& service, F&& event) {
    if (service) service->Send(std::forward<F>(event));
}

engine::Vec3 PositionOf(const Person& person) { return person.GetTransform().GetPosition(); }
}  // namespace

// The base class is constructed before the member d, which is why its arguments come from the deps
// parameter and not from d. FirstOf takes several scene components because each of them may be
// absent.
GameplayHandler::GameplayHandler(Deps deps, engine::Lifetime& lifetime)
    : GameplaySceneLoop({deps.uiRoot, deps.cameraXyPanner, deps.audioManager, deps.levelFlow,
                         FirstOf({deps.uiRoot.Get(), deps.bottomLevelArranger.Get(), deps.cameraXyPanner.Get(), deps.personDragger.Get(),
                                  deps.worldToViewport.Get(), deps.levelBackground.Get()})},
                        deps.holder, deps.progressService, lifetime),
      d(deps) {}

std::unique_ptr<GameplayHandler> GameplayHandler::Make(engine::di::LifetimeScope& s) {
    // What comes from Resolve is required and is used later without a null check. What comes from
    // TryResolve may be absent, and the code below guards its use. Moving an entry from one kind
    // to the other means going through its uses.
    Deps d;
    d.uiRoot = s.TryResolve<UIRoot>();
    d.holder = &s.Resolve<GameDataHolder>();
    d.progressService = &s.Resolve<ProgressService>();
    d.bottomLevelArranger = s.TryResolve<BottomLevelArranger>();
    d.cameraXyPanner = s.TryResolve<CameraXYPanner>();
    d.powerUpService = s.TryResolve<PowerUpService>();
    d.currencyService = &s.Resolve<CurrencyService>();
    d.localizerService = s.TryResolve<LocalizerService>();
    d.skinService = s.TryResolve<SkinService>();
    d.gameplayRunner = &s.Resolve<GameplayRunner>();
    d.personDragger = s.TryResolve<PersonDragger>();
    d.audioManager = s.TryResolve<AudioManager>();
    d.hapticService = s.TryResolve<HapticService>();
    d.worldToViewport = s.TryResolve<WorldToViewportTransformer>();
    d.bus = &s.Resolve<engine::MessageBus>();
    d.analyticService = s.TryResolve<AnalyticService>();
    d.levelBackground = s.TryResolve<LevelBackground>();
    d.storeReviewService = s.TryResolve<StoreReviewService>();
    d.progressHandler = s.TryResolve<GameProgressHandler>();
    d.rewardHandler = s.TryResolve<GameplayRewardHandler>();
    d.storyService = s.TryResolve<StoryService>();
    d.dailyChallengeService = s.TryResolve<DailyChallengeService>();
    d.levelFlow = &s.Resolve<LevelSceneFlowHandler>();
    d.loadingTransition = s.TryResolve<LoadingTransition>();
    return std::make_unique<GameplayHandler>(d, s.GetLifetime());
}

void GameplayHandler::Initialize() {
    // Each level (and each retry, a new scope) starts with its advertisement revives refilled.
    ReviveService::TrySetRefreshReviveCap();
    // Only the three currencies that the power-up buttons count lead to a rebuild; a change of any
    // other type is ignored. The subscription is bound to the scope's lifetime and also kept in
    // disposable, so Dispose can end it earlier.
    disposable.Add(d.bus->Subscribe<CurrencyChangedSignal>(*lifetime_, [this](const CurrencyChangedSignal& signal) {
        if (signal.Type == GameItemType::Hint || signal.Type == GameItemType::Eraser || signal.Type == GameItemType::Freeze) SetPowerUps();
    }));
    // SetPowerUps hands the localizer to the view, so running it again after a language switch
    // gives the buttons their texts anew.
    disposable.Add(d.bus->Subscribe<ActiveLanguageChangedSignal>(*lifetime_, [this](const ActiveLanguageChangedSignal&) { SetPowerUps(); }));
}

void GameplayHandler::Dispose() { disposable.Dispose(); }

// --- what the loop reads ---------------------------------------------------------------------------------------

Level* GameplayHandler::CurrentLevel() const {
    GameState* state = State();
    return state ? state->CurrentLevel() : nullptr;
}

RegularGameplayView* GameplayHandler::RegularView() const { return d.uiRoot ? d.uiRoot->RegularView().Get() : nullptr; }

void GameplayHandler::SetTimerPause(bool paused) {
    // Does nothing when there is no state or no timer, so callers can pause and resume without
    // checking how the level is limited.
    if (GameState* state = State(); state && state->Timer) state->Timer->SetPause(paused);
}

bool GameplayHandler::IsRemoveTime(int& seconds) const {
    // The out parameter is written even when the answer is false, so it only means something after
    // a true result. A penalty of 0 seconds counts as no time penalty, which lets a wrong drop
    // fall through to the life branch.
    seconds = TimeGeneration::WrongMoveSeconds();
    return d.progressService->ProgressionMode() == ProgressionMode::GeneratedTime && seconds > 0;
}

ReviveType GameplayHandler::GetReviveType(const GameState& state) {
    // Lives are the cause only when they have run out; with no life counter, or with at least one
    // life left, the loss is put down to time. A Stars counter at 0 gives Stars, while the same
    // counter at 2 gives Time.
    if (!state.Lifes || state.Lifes->GetLifes() >= 1) return ReviveType::Time;
    return state.Lifes->Type == LevelStatsType::Lifes ? ReviveType::Lifes : ReviveType::Stars;
}

float GameplayHandler::ZoomSliderValue(float size, float reach) {
    // The scale is reversed: minOrtho, the closest view, maps to 1 and the full reach maps to 0.
    // Sizes outside the range are clamped to the ends. If minOrtho were 4 and the reach 12, a size
    // of 6 would give 1 - 2 / 8 = 0.75.
    reach = std::max(reach, maxOrtho);
    return 1 - (std::clamp(size, minOrtho, reach) - minOrtho) / (reach - minOrtho);
}

float GameplayHandler::ZoomSize(float value, float reach) {
    // The inverse of ZoomSliderValue, provided both get the same reach; otherwise the handle and
    // the camera disagree. With a minimum of 4 and a reach of 12, 0.75 gives 12 + (4 - 12) * 0.75
    // = 6. The value is not clamped here and is expected to lie between 0 and 1.
    reach = std::max(reach, maxOrtho);
    return reach + (minOrtho - reach) * value;
}

// --- the level start -----------------------------------------------------------------------------------------------

engine::Task<> GameplayHandler::StartRegularView() {
    if (d.uiRoot) {
        // The couple view is switched off before the regular one is switched on, so the two
        // layouts are not active together.
        if (auto* couple = d.uiRoot->CoupleView().Get()) couple->GetSceneObject().SetActive(false);
        if (RegularGameplayView* view = RegularView()) view->GetSceneObject().SetActive(true);
    }
    co_await ApplySkins();
    // The scene can be left during any await, so the scene and the state are checked again after
    // each one. A new await in this method needs the same check before it touches the level or the
    // view.
    if (SceneGone()) co_return;
    SetPowerUps();
    SetUpRegularLevel();
    GameState* state = State();
    if (!state) co_return;
    // LevelState moves through Initialized, Started and Ready in this method, and the first judged
    // drop moves it on to Playing. Until Ready is reached, a dropped person is sent back without
    // being judged.
    state->LevelState = GameplayState::Initialized;
    if (IngameHeaderArea* header = Header()) header->SetLevelStatsView(*state);
    co_await AnimateDefaultEntrance();
    if (!State() || SceneGone()) co_return;
    State()->LevelState = GameplayState::Started;
    co_await d.levelFlow->LevelStartFlow();
    if (SceneGone()) co_return;
    // Attached only after the entrance and the start flow, so camera moves made by the entrance
    // are not taken for player input. The drop callback is the exception: SetLevel adds it earlier
    // and filters by LevelState.
    SubscribeRegularCallbacks();
    d.gameplayRunner->StartGame().Forget();
    LevelStartAnalytics();
    // Set last, when the callbacks are attached and the run has been launched, so the first judged
    // drop finds both in place. The state is fetched again instead of reusing the pointer from
    // before the awaits.
    if (GameState* s = State()) s->LevelState = GameplayState::Ready;
}

engine::Task<> GameplayHandler::ApplySkins() {
    Level* level = CurrentLevel();
    if (!d.skinService) co_return;
    const SimpleFrameSkin* frame = d.skinService->GetSkinFrame();
    const SimpleBackgroundSkin* background = d.skinService->GetSkinBackground();
    const SimplePanelSkin* panel = d.skinService->GetSkinPanel();
    // A skin is collected only when both the skin and its target exist. Awaiting them one after
    // another means the method ends when all have finished, so the entrance does not start on a
    // partly applied look.
    std::vector<engine::Task<>> all;
    if (level && frame) all.push_back(level->ApplySkinFrame(*frame));
    if (level && panel) all.push_back(level->ApplySkinPanel(*panel));
    if (d.levelBackground && background) all.push_back(d.levelBackground->ApplySkin(*background));
    if (RegularGameplayView* view = RegularView(); view && panel) all.push_back(view->ApplySkin(*panel));
    for (auto& task : all) co_await task;
}

void GameplayHandler::SetPowerUps() {
    RegularGameplayView* view = RegularView();
    GameState* state = State();
    if (!view || !d.powerUpService) return;
    // Without a state the buttons are built as for the Default mode, where the unlock levels
    // apply.
    const GameplayMode mode = state ? state->Mode : GameplayMode::Default;
    const ProgressionMode progression = d.progressService->ProgressionMode();
    std::vector<SimplePowerUpData> configs;
    d.powerUpService->GetAllPowerUpData(configs);
    std::vector<PowerupButtonNew::Data> datas;
    for (const SimplePowerUpData& config : configs) {
        PowerupButtonNew::Data data;
        data.Type = config.PowerUp;
        data.Active = d.powerUpService->IsPowerupActive(config.PowerUp, progression, mode);
        data.UnlockLevel = d.powerUpService->GetUnlockLevelNumber(config.PowerUp, progression);
        // Unlock levels count only in the Default mode. With an unlock level of 5, level 4 shows
        // the button locked in Default, but idle in a story or a daily challenge.
        data.State = LevelNumber() >= data.UnlockLevel || mode != GameplayMode::Default ? PowerupButtonState::Idle : PowerupButtonState::Locked;
        data.Owned = d.currencyService->GetPowerupCurrency(config.PowerUp);
        datas.push_back(data);
    }
    view->SetPowerUps(datas, d.localizerService);
}

void GameplayHandler::SetUpRegularLevel() {
    // The level has to be set up before the visuals, which read its results: the shuffled clues of
    // the first sublevel and the slot counts after some persons have been placed.
    SetLevel();
    InitializeVisuals();
    // After the visuals: a tutorial sublevel's arrow takes the clue list's first row, which the first
    // sublevel's clues have only now filled.
    if (Level* level = CurrentLevel()) level->HandleReady();
}

void GameplayHandler::SetLevelRewards() {
    GameState* state = State();
    BaseLevel* level = state ? state->CurrentBaseLevel.Get() : nullptr;
    if (!level) return;
    switch (state->Mode) {
        case GameplayMode::Default: {
            bool isSpecial = false;
            // isSpecial is there only because the call has an out parameter; its value is not used
            // here.
            level->SetRewards(d.progressService->GetRewards(LevelNumber(), isSpecial));
            break;
        }
        case GameplayMode::StoryClassic:
        case GameplayMode::StoryGraph:
            // A story level without a service or story entry gets an explicitly empty list, so no
            // earlier rewards stay on it. The daily challenge differs: without its service, the
            // level's list is left as it was.
            if (d.storyService && state->StoryLevel) level->SetRewards(d.storyService->GetReward(state->StoryLevel->StoryId()));
            else level->SetRewards(std::vector<SimpleGameItem>{});
            break;
        case GameplayMode::DailyChallenge:
            if (d.dailyChallengeService) level->SetRewards(d.dailyChallengeService->GetRewards());
            break;
        default: break;
    }
}

void GameplayHandler::SetLevel() {
    SetLevelRewards();
    if (d.personDragger) {
        d.personDragger->SetDragEnabled(true);
        // Dragging is on from here, but drops are judged only once the level is ready: one dropped during the
        // entrance or the start flow flies back to the tray instead of staying on the slot unjudged.
        d.personDragger->PutCallback.Add(*lifetime_, [this](PersonDrawer& t, Person& p, PersonSlot& s) {
            GameState* state = State();
            if (state && (state->LevelState == GameplayState::Ready || state->LevelState == GameplayState::Playing)) OnPersonDraggerPut(t, p, s);
            else ReturnUnjudged(t, p, s);
        });
    }
    GameState* state = State();
    Level* level = CurrentLevel();
    if (!state || !level) return;
    // Story and daily challenge levels are recognised by their type and get no extra persons.
    // Other levels start with some slots already filled, the number being drawn from the
    // configured range with the level's own random source. This comes before Initialize and before
    // the progress bar is first read.
    const bool plain = !dynamic_cast<StoryPlayLevel*>(level) && !dynamic_cast<DailyChallengeLevel*>(level);
    if (plain) level->AddPersonToFirstSublevelSlots(state->LevelData.SlottedPersonRange.Get(level->GetRandom()));
    level->ShuffleSublevelHints();
    if (d.bottomLevelArranger) level->Initialize(*d.bottomLevelArranger);
    if (state->Timer) state->Timer->Initialize(*level);
}

void GameplayHandler::InitializeVisuals() {
    Level* level = CurrentLevel();
    GameState* state = State();
    RegularGameplayView* view = RegularView();
    if (level && view && !level->Sublevels().empty())
        if (Sublevel* first = level->Sublevels().front().Get()) SetHints(first->Hints());
    // The clues are filled in and then hidden at once, so that the entrance can bring them in with
    // AnimateHints.
    if (view) view->HideHints();
    SetZoomPan();
    IngameHeaderArea* header = Header();
    if (header && level) header->SetLevelView(LevelNumber(), level->SublevelCount());
    SetProgressView();
    if (header && state) header->SetLevelViewState(state->Mode == GameplayMode::Default);
}

void GameplayHandler::SetHints(const HintList& hints) {
    if (RegularGameplayView* view = RegularView()) view->SetHints(hints);
}

void GameplayHandler::SetProgressView() {
    Level* level = CurrentLevel();
    IngameHeaderArea* header = Header();
    if (!level || !header) return;
    // Progress is measured against the slots the level counts as empty at its start, not against
    // all slots. With 10 empty at the start and 7 still empty, the bar shows 3 of 10.
    const int total = level->InitEmptySlotCount();
    header->SetProgressBar(total - level->GetEmptySlotCount(), total);
}

bool GameplayHandler::CanZoomPanFor(GameplayMode mode, bool levelAllows, float firstSublevelSize, float size) {
    // The level's own flag matters only in the Default mode; the graph story and the daily
    // challenge ignore it, and the classic story never zooms. The last test is strict, so a first
    // sublevel exactly as large as the given size does not allow zooming.
    if (mode == GameplayMode::StoryClassic) return false;
    if (mode == GameplayMode::Default && !levelAllows) return false;
    return firstSublevelSize > size;
}

bool GameplayHandler::CheckCanZoomPan(const BottomLevelArranger& arranger, const Level& level, float size) const {
    GameState* state = State();
    if (!state || level.Sublevels().empty() || !level.Sublevels().front()) return false;
    // The framing of the first sublevel is compared, not that of the whole level, because the
    // player starts on that sublevel.
    const float first = arranger.GetLevelCamSetting(level, *level.Sublevels().front()).OrthoSize;
    return CanZoomPanFor(state->Mode, state->LevelData.CanZoomPan, first, size);
}

GameplayHandler::PanLimits GameplayHandler::GetPanLimits(engine::Vec3 c, engine::Vec3 e) {
    // The horizontal limits both move inwards by 3, while the vertical ones both move down by 3.
    // For a centre of (0, 0) and extents of (10, 10), x runs from -7 to 7 and y from -13 to 7.
    return {c.x - e.x + 3, c.x + e.x - 3, c.y - e.y - 3, c.y + e.y - 3};
}

void GameplayHandler::SetZoomPan() {
    Level* level = CurrentLevel();
    if (!level || !d.bottomLevelArranger) return;
    // This overload takes no sublevel and frames the level as a whole; the entrance then moves the
    // camera from here to the first sublevel. Only x, y and the size come from the setting, while
    // z is taken from the panner or the camera itself.
    const LevelCamSetting setting = d.bottomLevelArranger->GetLevelCamSetting(*level);
    if (engine::Camera* camera = MainCamera()) {
        engine::Transform& t = camera->GetSceneObject().GetTransform();
        const float z = d.cameraXyPanner ? d.cameraXyPanner->GetTransform().GetPosition().z : t.GetPosition().z;
        t.SetPosition({setting.Position.x, setting.Position.y, z});
        camera->SetOrthographicSize(setting.OrthoSize);
    }
    SetZoomSliderSize(setting.OrthoSize);
    const engine::Bounds bounds = ISublevelItemExtension::GetBounds(level->GetBoundLevelItems());
    if (d.cameraXyPanner) {
        const PanLimits limits = GetPanLimits(bounds.center, bounds.extents);
        d.cameraXyPanner->SetBoundHorizontal(limits.minX, limits.maxX);
        d.cameraXyPanner->SetBoundVertical(limits.minY, limits.maxY);
    }
    // Decided here and then used for the slider, the hard pan and the cursor hint alike, so the
    // three agree. The soft pan is switched on whatever the answer and stays on until the level
    // completes.
    canZoomPan = CheckCanZoomPan(*d.bottomLevelArranger, *level, kZoomPanSize);
    if (RegularGameplayView* view = RegularView()) view->SetZoomSlider(canZoomPan);
    if (d.cameraXyPanner) {
        d.cameraXyPanner->SetIsPanHardEnabled(canZoomPan);
        d.cameraXyPanner->SetIsPanSoftEnabled(true);
    }
    SetInfinityCursor(canZoomPan);
}

void GameplayHandler::SetZoomSliderSize(float size) {
    // Reads zoomReach, so a caller that changes the reach must do so before calling this. The
    // setter without notification is used because the handle follows the camera here, rather than
    // driving it.
    if (RegularGameplayView* view = RegularView()) view->SetZoomSliderValueWithoutNotify(ZoomSliderValue(size, zoomReach));
}

void GameplayHandler::SetInfinityCursor(bool state) {
    // The cursor hint can be shown once and, after it has been hidden, does not come back. Hiding
    // it before it was ever shown does not count as a dismissal, so true, false, true shows it
    // only the first time, while false, true still shows it.
    if (state && infinityCursorDismissed) return;
    if (!state && infinityCursorShown) infinityCursorDismissed = true;
    if (state == infinityCursorShown) return;
    infinityCursorShown = state;
    if (RegularGameplayView* view = RegularView()) view->SetInfinityCursor(state);
}

tw::Tween GameplayHandler::MoveCamera(engine::Vec3 target, float size, float duration, bool clampSlider) {
    tw::Sequence sequence = tw::MakeSequence(*lifetime_);
    engine::Camera* camera = MainCamera();
    // Without a camera the sequence still lasts the full duration, so steps appended after the
    // move keep their timing.
    if (!camera) return sequence.AppendInterval(duration);
    engine::Ref<engine::Camera> ref(camera);
    sequence.Append(tw::Move(camera->GetSceneObject().GetTransform(), target, duration));
    // The tween reads and writes the camera through a Ref, because the camera may be destroyed
    // while the tween is running. In that case the getter returns 0 and the setter does nothing.
    tw::Tween zoom = tw::To<float>(
        *lifetime_, [ref] { return ref ? ref->GetOrthographicSize() : 0.f; },
        [ref](float s) {
            if (auto* c = ref.Get()) c->SetOrthographicSize(s);
        },
        size, duration);
    // With clampSlider set, the handle is updated on each step of the zoom. The winning camera
    // move passes false, as the slider has been switched off by then.
    if (clampSlider)
        zoom.OnUpdate(*lifetime_, [this, ref] {
            if (ref) SetZoomSliderSize(ref->GetOrthographicSize());
        });
    // Joined, not appended, so the position and the size change over the same period.
    sequence.Join(zoom);
    return sequence;
}

engine::Task<> GameplayHandler::AnimateDefaultEntrance() {
    Level* level = CurrentLevel();
    if (!level || !d.bottomLevelArranger || level->Sublevels().empty() || !level->Sublevels().front()) co_return;
    // The level and its first sublevel are held as Refs because the wait further down may outlast
    // the level. The raw pointer must not be used after that wait.
    engine::Ref<Level> levelRef(level);
    engine::Ref<Sublevel> first = level->Sublevels().front();
    LevelCamSetting setting = d.bottomLevelArranger->GetLevelCamSetting(*level, *first);
    engine::Camera* camera = MainCamera();
    const float z = camera ? camera->GetSceneObject().GetTransform().GetPosition().z : -10;
    const engine::Vec3 target{setting.Position.x, setting.Position.y, z};
    // A stage wider than the zoom's own range still opens whole, and the slider's range reaches out to it.
    const float size = std::max(setting.OrthoSize, minOrtho);
    zoomReach = std::max(size, maxOrtho);
    PersonDrawer* tray = first->GetPersonDrawer().Get();
    // The tray is arranged for the camera's destination and not for where the camera is now, so it
    // fits the view once the move has ended.
    if (tray) d.bottomLevelArranger->ArrangePersonDrawer(*tray, LevelCamSetting(target, size));
    SublevelItemList show;
    if (tray)
        for (const auto& p : tray->DrawerPersons())
            if (p) show.push_back(SublevelItemRef(*p));
    const SublevelItemList hide = level->GetExcludeSublevelItems(level->GetToBeActiveSublevelItems(*first));

    // Holds the entrance back while a loading transition is still active, so that it does not play
    // behind it.
    if (d.loadingTransition) co_await engine::WaitWhile([this] { return d.loadingTransition->AnyActive(); });
    if (!levelRef || SceneGone()) co_return;

    tw::Sequence sequence = tw::MakeSequence(*lifetime_);
    // The entrance has two steps. From 0 to 0.5 s the camera moves in while the items outside the
    // first sublevel fade to inactive; then the clues, the tray and its persons appear together
    // over 0.4 s.
    sequence.Append(MoveCamera(target, size, 0.5f, true));
    for (const SublevelItemRef& item : hide)
        if (auto* i = item.Get()) sequence.Join(i->AnimateToSublevelItemState(SublevelItemState::Inactive, 0.5f));
    RegularGameplayView* view = RegularView();
    // The interval replaces the clue animation when there is no view. Something has to be appended
    // here, or the joins below would attach to the camera move and start 0.5 s too early.
    if (view) sequence.Append(view->AnimateHints(0.4f));
    else sequence.AppendInterval(0.4f);
    if (PersonDrawer* t = first->GetPersonDrawer().Get()) sequence.Join(t->AnimateShow(0.4f));
    sequence.Join(levelRef->AnimateActivateSublevelItems(show, 0.4f));
    co_await sequence;
}

void GameplayHandler::SubscribeRegularCallbacks() {
    Level* level = CurrentLevel();
    engine::Lifetime& owner = *lifetime_;
    // The callbacks capture this, so each is registered with the handler's lifetime and ends with
    // it.
    if (d.cameraXyPanner) d.cameraXyPanner->CameraPanCallback.Add(owner, [this](engine::Camera& c) { OnCameraPannerPan(c); });
    if (d.personDragger) {
        d.personDragger->HitCallback.Add(owner, [this] { OnPersonDraggerHit(); });
        d.personDragger->StartDragPersonCallback.Add(owner, [this](Person& p) { OnPersonDraggerStartDragPerson(p); });
    }
    if (level) {
        level->SublevelChangedCallback.Add(owner, [this](Level& l, Sublevel& p, Sublevel& c) { OnLevelSublevelChanged(l, p, c); });
        level->CompletedCallback.Add(owner, [this](BaseLevel& l, bool win) { OnLevelCompleted(l, win); });
    }
    if (RegularGameplayView* view = RegularView()) {
        view->HintBeginDragCallback.Add(owner, [this] { OnHintBeginDrag(); });
        view->ZoomValueChangedCallback.Add(owner, [this](float v) { OnZoomValueChanged(v); });
    }
}

// --- drops -----------------------------------------------------------------------------------------------------------

void GameplayHandler::TryStartGameplay() {
    GameState* state = State();
    // Only the first drop in the Ready state gets past this check; after it the state is Playing
    // and later calls return. Releasing the timer here ties the countdown to the player's first
    // drop, not to the moment the level appears.
    if (!state || state->LevelState != GameplayState::Ready) return;
    state->LevelState = GameplayState::Playing;
    SetTimerPause(false);
}

engine::Vec2 GameplayHandler::ViewportPosOf(const Person& person) const {
    // Without a transformer the mark is placed at (0, 0). Otherwise the person's top point is
    // preferred, and the person's own position is the fallback.
    if (!d.worldToViewport) return {};
    const engine::Transform* top = person.TopRef().Get();
    return d.worldToViewport->GetViewportPos(top ? top->GetPosition() : PositionOf(person));
}

void GameplayHandler::OnPersonDraggerPut(PersonDrawer& tray, Person& person, PersonSlot& slot) {
    GameState* state = State();
    Level* level = CurrentLevel();
    if (!state || !level) return;
    // Called before the move is judged, so a wrong first drop starts the game just as a right one
    // does.
    TryStartGameplay();
    // ApplyMove both judges and carries out the move. An empty result means that it was refused,
    // and everything after this block deals with the refusal.
    if (auto placed = level->ApplyMove({person, slot})) {
        AnimatePlaced(*level, person, slot, *placed);
        if (d.hapticService) d.hapticService->HapticMedium();
        return;
    }
    tw::Sequence sequence = tw::MakeSequence(*lifetime_);
    MoveSteps::AppendRefused(sequence, person, slot, d.personDragger ? d.personDragger->AnimateReturnPerson(tray, person) : tw::Tween{});
    PlayClip("Wrong");
    int seconds = 0;
    RegularGameplayView* view = RegularView();
    // A refusal costs either time or a life, never both, and time is tried first. The result of
    // the operation goes to the runner, which handles what follows from it.
    if (state->Timer && IsRemoveTime(seconds)) {
        if (view) view->PlayWrongTimeEffect(seconds, ViewportPosOf(person));
        d.gameplayRunner->HandleTimeOperation(state->Timer->RemoveTime(static_cast<float>(seconds)));
    } else if (state->Lifes) {
        if (view) view->PlayWrongLifeEffect(ViewportPosOf(person), state->Lifes->Type);
        // The lost life is booked both on the level and on the state's counter. The two have to
        // change together, since scores are read from the level while the revive type is read from
        // the state.
        level->AddLife(-1);
        d.gameplayRunner->HandleLifeOperation(state->Lifes->RemoveLife());
    }
    if (d.hapticService) d.hapticService->HapticFailure();
}

void GameplayHandler::ReturnUnjudged(PersonDrawer& tray, Person& person, PersonSlot& slot) {
    // No penalty, sound or haptic, and LevelState is untouched: the slot loses its highlight and
    // the person flies back.
    slot.SetIsSelected(false);
    if (d.personDragger) d.personDragger->AnimateReturnPerson(tray, person);
}

tw::Sequence GameplayHandler::FinalizePutPerson(Person& person, PersonSlot& slot) {
    Level* level = CurrentLevel();
    // The move is applied to the level at once; the returned sequence only shows it. If there is
    // no level or the move is refused, the caller gets an empty sequence that it can still append.
    auto placed = level ? level->ApplyMove({person, slot, false}) : std::nullopt;
    if (!placed) return tw::MakeSequence(*lifetime_);
    return AnimatePlaced(*level, person, slot, *placed);
}

tw::Sequence GameplayHandler::AnimatePlaced(Level& level, Person& person, PersonSlot& slot, const PlacedMove& placed) {
    tw::Sequence sequence = tw::MakeSequence(*lifetime_);
    Sublevel* active = level.ActiveSublevel().Get();
    PersonDrawer* tray = active ? active->GetPersonDrawer().Get() : nullptr;
    if (!tray) return sequence;
    MoveSteps::AppendTaken(sequence, person, slot, *tray);
    if (RegularGameplayView* view = RegularView()) sequence.Join(view->AnimateHideHints(placed.completedHints));
    // The level proceeds only from this callback, after the placing animation, so a stage change
    // does not cut it short. The progress bar and the sound below run when the sequence is built,
    // not when it plays.
    sequence.AppendCallback(*lifetime_, [this] { OnPutCompleted(); });
    SetProgressView();
    PlayClip("Correct");
    return sequence;
}

void GameplayHandler::OnPutCompleted() {
    // The level, the sublevel and the tray are looked up when the callback runs, because they may
    // have changed since the sequence was built.
    Level* level = CurrentLevel();
    Sublevel* active = level ? level->ActiveSublevel().Get() : nullptr;
    PersonDrawer* tray = active ? active->GetPersonDrawer().Get() : nullptr;
    if (tray && tray->IsCompleted()) level->ProceedLevel();
}

// --- sublevels and the end ---------------------------------------------------------------------------------------

void GameplayHandler::OnLevelSublevelChanged(Level& level, Sublevel& previous, Sublevel& current) {
    if (!d.bottomLevelArranger) return;
    const LevelCamSetting setting = d.bottomLevelArranger->GetLevelCamSetting(level, current);
    const float z = d.cameraXyPanner ? d.cameraXyPanner->GetTransform().GetPosition().z : -10;
    // Paused for the whole stage change; the done step further down resumes it.
    SetTimerPause(true);
    if (PersonDrawer* tray = current.GetPersonDrawer().Get()) d.bottomLevelArranger->ArrangePersonDrawer(*tray, setting);
    // The next stage may open wider than the one before: the slider's range reaches it, its handle follows the camera.
    zoomReach = std::max(setting.OrthoSize, maxOrtho);

    // The steps run after this method has returned, so they capture a Ref and plain numbers
    // instead of the references passed in.
    engine::Ref<Sublevel> currentRef(&current);
    const int previousNumber = previous.SublevelNumber();
    GameplayLoopSteps::StageTransition steps = transitionTimings;
    steps.playFinish = [this] { PlayClip("Finish"); };
    steps.opening = [this, previousNumber, count = level.SublevelCount()](tw::Sequence& sequence) {
        if (IngameHeaderArea* header = Header()) sequence.Append(header->AnimateSublevelComplete(previousNumber, count));
        else sequence.AppendInterval(0);
    };
    // The clue steps are set only if a view exists now. Each one looks the view up again when it
    // runs and returns an empty tween if the view has gone in the meantime.
    if (RegularView()) {
        steps.hideClues = [this](float) {
            RegularGameplayView* view = RegularView();
            return view ? view->AnimateHideHints() : tw::Tween{};
        };
        steps.showClues = [this](float duration) {
            RegularGameplayView* view = RegularView();
            return view ? view->AnimateHints(duration) : tw::Tween{};
        };
    }
    steps.beforeMove = [this, currentRef] {
        if (currentRef) SetHints(currentRef->Hints());
    };
    steps.cameraMove = MoveCamera({setting.Position.x, setting.Position.y, z}, setting.OrthoSize, steps.moveDuration, true);
    // The counterpart of the pause above and of the power-up block below. If this step did not
    // run, the timer would stay paused and power-ups would stay disabled.
    steps.done = [this] {
        if (d.powerUpService) d.powerUpService->CanUsePowerUps = true;
        SetTimerPause(false);
    };
    GameplayLoopSteps::AnimateStageTransition(*lifetime_, level, previous, current, steps);
    d.bus->Publish(SubLevelCompletedSignal{});
    // Power-ups stay blocked until the done step, so that none is used on a sublevel that is just
    // being replaced.
    if (d.powerUpService) d.powerUpService->CanUsePowerUps = false;
    LevelStep(previous.SublevelNumber(), level.GetLifeScore());
}

void GameplayHandler::OnLevelCompleted(BaseLevel& baseLevel, bool isWin) {
    d.bus->Publish(LevelCompletedSignal{});
    // Both outcomes first stop the timer and switch off dragging, panning and zooming. This
    // happens before the state and the level are checked, so input is off even when the method
    // then returns early.
    SetTimerPause(true);
    if (d.personDragger) d.personDragger->SetDragEnabled(false);
    if (d.cameraXyPanner) d.cameraXyPanner->SetIsPanSoftEnabled(false);
    SetInfinityCursor(false);
    RegularGameplayView* view = RegularView();
    if (view) view->SetZoomSlider(false);
    GameState* state = State();
    auto* level = dynamic_cast<Level*>(&baseLevel);
    if (!state || !level) return;
    Sublevel* active = level->ActiveSublevel().Get();
    PersonDrawer* tray = active ? active->GetPersonDrawer().Get() : nullptr;

    if (!isWin) {
        LevelFailAnalytics();
        if (active) active->HandleFail();
        // The loss waits 1 s, plays its clip, hides the clues, the tray and the persons still in
        // it, and only then offers the revive. LevelState is not set to Finished on this path.
        tw::Sequence sequence = tw::MakeSequence(*lifetime_);
        sequence.AppendInterval(1);
        sequence.AppendCallback(*lifetime_, [this] { PlayClip("ShortFail"); });
        if (view) sequence.Append(view->AnimateHideHints());
        else sequence.AppendInterval(0.5f);
        if (tray) {
            sequence.Join(tray->AnimateHide(0.5f));
            for (const auto& p : tray->DrawerPersons())
                if (Person* person = p.Get()) sequence.Join(person->AnimateToSublevelItemState(SublevelItemState::Inactive, 0.5f));
        }
        // Decided now and captured by value, so the window is opened for the cause that ended the
        // level.
        const ReviveType type = GetReviveType(*state);
        sequence.AppendCallback(*lifetime_, [this, type] { ShowRevive(type).Forget(); });
        if (d.hapticService) d.hapticService->HapticMedium();
        return;
    }

    // Read up front, because the progress handler raises the number when it runs at the end of the
    // sequence.
    const int levelNumber = LevelNumber();
    // From here on, a person who is still dropped is returned unjudged, as the drop callback
    // accepts only Ready and Playing.
    state->LevelState = GameplayState::Finished;
    const int score = level->GetLifeScore();
    LevelStep(active ? active->SublevelNumber() : level->SublevelCount(), score);
    LevelCompleteAnalytics(levelNumber, score);
    if (d.storeReviewService && StoreReviewService::IsStoreReviewShowable(levelNumber) && state->Mode == GameplayMode::Default)
        d.storeReviewService->ShowStoreReview();
    // A story pays by the stars it adds, not the level's own list: the window shows what is paid.
    const std::vector<SimpleGameItem> rewards = d.rewardHandler ? d.rewardHandler->GetRewards() : level->Rewards();
    const GameItem reward = GameItemExtension::ToGameItem(rewards);
    CurrencyService& currency = *d.currencyService;
    // The balances are read before anything is paid, as Progress runs only at the end of the
    // sequence. With 100 held and a reward of 20, the window receives 100 and the reward
    // separately, not 120.
    WinResultData data(true, currency.TownCurrency(), currency.HardCurrency(), currency.GetSpawnHardCurrencyCount(reward.HardCurrency()),
                       currency.EventCurrency(), level->EventCurrencyReward(), rewards, GameplayMode::Default);

    const LevelCamSetting setting = d.bottomLevelArranger ? d.bottomLevelArranger->GetLevelCamSetting(*level) : LevelCamSetting{};
    const float z = d.cameraXyPanner ? d.cameraXyPanner->GetTransform().GetPosition().z : -10;
    SublevelItemList shown;
    // Slots are left out, so the final picture brings up the level's other items without
    // activating the slots again.
    for (const auto& item : level->GetAllSublevelItems())
        if (!dynamic_cast<PersonSlot*>(item.GetComponent().Get())) shown.push_back(item);

    tw::Sequence sequence = tw::MakeSequence(*lifetime_);
    // The zero interval stands in for a missing header. It gives the joins below a step to attach
    // to, so hiding the clues and the tray starts at the same point either way.
    if (IngameHeaderArea* header = Header()) sequence.Append(header->AnimateSublevelComplete(level->SublevelCount(), level->SublevelCount()));
    else sequence.AppendInterval(0);
    if (view) sequence.Join(view->AnimateHideHints());
    if (tray) sequence.Join(tray->AnimateHide(0.5f));
    sequence.Join(level->AnimateActivateSublevelItems(shown, 0.5f));
    sequence.Append(MoveCamera({setting.Position.x, setting.Position.y, z}, setting.OrthoSize, 0.8f, false));
    sequence.AppendCallback(*lifetime_, [this] { PlayClip("Finish"); });
    // Tracks the first person still alive, not index 0. That one is appended after the camera move
    // and the others join it, so the finish animations overlap. The delay grows by 0.08 s per
    // index, which starts the person at index 2 0.16 s after the one at index 0.
    bool first = true;
    for (size_t i = 0; i < level->Persons().size(); ++i)
        if (Person* p = level->Persons()[i].Get()) {
            tw::Tween finish = p->AnimateFinish().SetDelay(0.08f * static_cast<float>(i));
            if (first) sequence.Append(finish);
            else sequence.Join(finish);
            first = false;
        }
    sequence.AppendCallback(*lifetime_, [this] {
        if (d.hapticService) d.hapticService->HapticSuccess();
    });
    sequence.AppendInterval(0.8f);
    // The result data is captured by value, because this runs long after the method has returned.
    // Progress is called here and not earlier, so the balances and the level number stay unchanged
    // during the closing animation.
    sequence.AppendCallback(*lifetime_, [this, data] {
        ShowVictory(data).Forget();
        if (d.progressHandler) d.progressHandler->Progress();
    });
}

engine::Task<> GameplayHandler::ShowRevive(ReviveType type) {
    auto* handle = d.uiRoot ? d.uiRoot->ReviveWindow() : nullptr;
    if (!handle) co_return;
    engine::Ref<ReviveWindow> window = co_await handle->GetAsync();
    if (!window) co_return;
    int64_t refreshTime = 0;
    // Also fills refreshTime, which SetUp needs below, so this call has to come first.
    const BaseReviveView::ButtonState buttonState = ReviveService::GetReviveState(refreshTime);
    // Fetched after the await on the window, since the state may have changed while it was
    // loading. A level without a timer passes 0 seconds.
    GameState* state = State();
    const int reviveSeconds = state && state->Timer ? state->Timer->GetReviveSecons() : 0;
    window->SetButtonState(buttonState);
    window->SetUp(d.currencyService->HardCurrency(), refreshTime, type, reviveSeconds);
    tw::Sequence show = window->AnimateShow();
    co_await show;
}

// --- power-ups -----------------------------------------------------------------------------------------------------

void GameplayHandler::ResumeTimerUnlessComplete(const engine::Ref<Sublevel>& sublevel) {
    // A completed sublevel keeps the timer paused, because the stage change or the end of the
    // level takes over from there. If the sublevel no longer exists, the timer is resumed.
    if (!sublevel || !sublevel->IsCompleted()) SetTimerPause(false);
}

engine::Task<> GameplayHandler::UseEraser(std::shared_ptr<HintData> clue) {
    Level* level = CurrentLevel();
    if (!level || !clue) co_return;
    // Remembered before any placement, because the last one can make the level move on. The check
    // at the end has to look at the sublevel the eraser was used on, not at the one active by
    // then.
    engine::Ref<Sublevel> active = level->ActiveSublevel();
    PersonDrawer* tray = active ? active->GetPersonDrawer().Get() : nullptr;
    SetTimerPause(true);
    tw::Sequence flights = tw::MakeSequence(*lifetime_);
    flights.AppendCallback(*lifetime_, [this] { PlayClip("Woosh"); });
    // Persons and Slots are parallel lists: the person at index i belongs in the slot at index i.
    // The flights are added to the sequence passed in, after the sound callback.
    const EraserFlight::Flown flown = EraserFlight::FlyToSlots(flights, *level, *clue, tray, 0.4f);
    tw::Sequence placements = tw::MakeSequence(*lifetime_);
    bool firstPlacement = true;
    for (size_t i = 0; i < flown.Persons.size(); ++i) {
        Person* person = flown.Persons[i].Get();
        PersonSlot* slot = flown.Slots[i].Get();
        if (!person || !slot) continue;
        // Each call applies its move to the level straight away, so the model already holds the
        // whole group while the persons are still flying. The animations are collected separately
        // and appended after the flights.
        tw::Tween placement = FinalizePutPerson(*person, *slot);
        // Appending the first and joining the rest lets all of them settle together. The flag is
        // used instead of the index because pairs with a missing person or slot are skipped.
        if (firstPlacement) placements.Append(placement);
        else placements.Join(placement);
        firstPlacement = false;
    }
    flights.Append(placements);
    co_await flights;
    if (SceneGone()) co_return;
    ResumeTimerUnlessComplete(active);
}

engine::Task<> GameplayHandler::AnimateFillSlot(engine::Ref<PersonSlot> slot) {
    Level* level = CurrentLevel();
    if (!level || !slot) co_return;
    engine::Ref<Sublevel> active = level->ActiveSublevel();
    PersonDrawer* tray = active ? active->GetPersonDrawer().Get() : nullptr;
    SetTimerPause(true);
    // Picks someone in the tray whom the slot accepts. If there is nobody, the pause has to be
    // lifted before returning, or the timer would stay stopped.
    Person* person = tray ? tray->GetPerson(slot->PossiblePersons()) : nullptr;
    if (!person) {
        SetTimerPause(false);
        engine::Log::Error("Cant fill Slot no DrawerPerson");
        co_return;
    }
    // With its collider off, the slot cannot be hit by another drag while the person is on the way
    // to it.
    slot->SetColliderEnabled(false);
    person->SetSlot(slot);
    // The scroll animation is created while the person is still in the tray; after RemovePerson
    // the tray would no longer have this person to scroll to.
    tw::Tween focus = tray->AnimateFocusScroll(*person);
    tray->RemovePerson(*person);
    tw::Sequence sequence = tw::MakeSequence(*lifetime_);
    sequence.Append(focus);
    sequence.AppendCallback(*lifetime_, [this] { PlayClip("Woosh"); });
    // The order is scroll, sound, flight, placement. The person is resized to the slot's size
    // during the same 0.4 s as the flight.
    sequence.Append(tw::Move(person->GetTransform(), slot->GetTransform().GetPosition(), 0.4f));
    sequence.Join(PersonDrawer::AnimateSlotSize(*person, 0.4f));
    sequence.Append(FinalizePutPerson(*person, *slot));
    co_await sequence;
    if (SceneGone()) co_return;
    ResumeTimerUnlessComplete(active);
}

// --- drag, pan, zoom, cursor ------------------------------------------------------------------------------------

void GameplayHandler::OnPersonDraggerStartDragPerson(Person&) {
    PlayClip("PickPerson");
    if (d.hapticService) d.hapticService->HapticLight();
    // Starting a drag, hitting something with the dragger, dragging the clues and panning all
    // count as interaction, and each dismisses the cursor hint for good once it has been shown.
    SetInfinityCursor(false);
}

void GameplayHandler::OnPersonDraggerHit() { SetInfinityCursor(false); }

void GameplayHandler::OnHintBeginDrag() { SetInfinityCursor(false); }

void GameplayHandler::OnCameraPannerPan(engine::Camera& camera) {
    Level* level = CurrentLevel();
    Sublevel* active = level ? level->ActiveSublevel().Get() : nullptr;
    PersonDrawer* tray = active ? active->GetPersonDrawer().Get() : nullptr;
    if (tray && d.bottomLevelArranger)
        d.bottomLevelArranger->RepositionPersonDrawer(*tray, LevelCamSetting(camera.GetSceneObject().GetTransform().GetPosition(), camera.GetOrthographicSize()));
    SetInfinityCursor(false);
}

void GameplayHandler::OnZoomValueChanged(float value) {
    engine::Camera* camera = MainCamera();
    if (!camera) return;
    // Uses the same zoomReach as SetZoomSliderSize, so that moving the handle and following the
    // camera give matching values.
    const float size = ZoomSize(value, zoomReach);
    camera->SetOrthographicSize(size);
    Level* level = CurrentLevel();
    Sublevel* active = level ? level->ActiveSublevel().Get() : nullptr;
    PersonDrawer* tray = active ? active->GetPersonDrawer().Get() : nullptr;
    if (tray && d.bottomLevelArranger)
        d.bottomLevelArranger->ArrangePersonDrawer(*tray, LevelCamSetting(camera->GetSceneObject().GetTransform().GetPosition(), size));
}

// --- analytics -----------------------------------------------------------------------------------------------------

void GameplayHandler::LevelStartAnalytics() {
    GameState* state = State();
    if (!state) return;
    const int levelNumber = LevelNumber();
    switch (state->Mode) {
        case GameplayMode::Default: Analytics(d.analyticService, [&](BaseAnalyticClient& c) { c.LevelStart(levelNumber, kMain); }); break;
        case GameplayMode::StoryClassic:
        case GameplayMode::StoryGraph:
            if (state->StoryLevel) {
                const StoryLevel& story = *state->StoryLevel;
                // AttemptCount is taken as the number of earlier attempts, so a count of 2 is
                // reported as attempt 3, and missing story data as attempt 1.
                const int attempt = (state->StoryData ? state->StoryData->AttemptCount : 0) + 1;
                Analytics(d.analyticService, [&](BaseAnalyticClient& c) { c.StoryStart(story.GetStoryMode(), story.StoryNumber(), attempt); });
            }
            break;
        case GameplayMode::DailyChallenge: {
            const int attempts = RuntimeData::GameplayStats().Attempts;
            Analytics(d.analyticService, [&](BaseAnalyticClient& c) { c.DailyChallengeStart(levelNumber, attempts); });
            break;
        }
        default: break;
    }
}

void GameplayHandler::LevelStep(int sublevelNumber, int score) {
    GameState* state = State();
    if (!state) return;
    const int levelNumber = LevelNumber();
    // Only the Default and the two story modes report their steps; in a daily challenge this
    // method sends nothing.
    if (state->Mode == GameplayMode::Default) {
        Analytics(d.analyticService, [&](BaseAnalyticClient& c) { c.LevelStep(levelNumber, sublevelNumber, kMain, score); });
    } else if ((state->Mode == GameplayMode::StoryClassic || state->Mode == GameplayMode::StoryGraph) && state->StoryLevel) {
        const StoryMode mode = state->StoryLevel->GetStoryMode();
        const int attempt = (state->StoryData ? state->StoryData->AttemptCount : 0) + 1, number = state->StoryLevel->StoryNumber();
        Analytics(d.analyticService, [&](BaseAnalyticClient& c) { c.StoryStep(mode, number, sublevelNumber, attempt, score); });
    }
}

void GameplayHandler::LevelCompleteAnalytics(int levelNumber, int score) {
    GameState* state = State();
    Level* level = CurrentLevel();
    if (!state || !level) return;
    const GameItem reward = GameItemExtension::ToGameItem(level->Rewards());
    // A daily challenge win is not reported here. GameProgressHandler sends that event when it
    // records the win.
    if (state->Mode == GameplayMode::Default) {
        Analytics(d.analyticService, [&](BaseAnalyticClient& c) { c.LevelComplete(levelNumber, kMain, reward, score); });
    } else if ((state->Mode == GameplayMode::StoryClassic || state->Mode == GameplayMode::StoryGraph) && state->StoryLevel) {
        const StoryMode mode = state->StoryLevel->GetStoryMode();
        const int attempt = (state->StoryData ? state->StoryData->AttemptCount : 0) + 1, number = state->StoryLevel->StoryNumber();
        Analytics(d.analyticService, [&](BaseAnalyticClient& c) { c.StoryComplete(mode, number, attempt, reward, score); });
    }
}

void GameplayHandler::LevelFailAnalytics() {
    GameState* state = State();
    Level* level = CurrentLevel();
    if (!state || !level) return;
    const int levelNumber = LevelNumber();
    const Sublevel* active = level->ActiveSublevel().Get();
    // 0 is reported when no sublevel is active.
    const int sublevelNumber = active ? active->SublevelNumber() : 0;
    // Time is the reason only if there is a timer and it has reached 0; any other loss is put down
    // to lives. The story event further down does not use this value and sends its own fixed
    // reason.
    const char* reason = state->Timer && state->Timer->TimeLeft <= 0 ? "out_of_time" : "out_of_lives";
    switch (state->Mode) {
        case GameplayMode::Default:
            Analytics(d.analyticService, [&](BaseAnalyticClient& c) { c.LevelFail(levelNumber, sublevelNumber, kMain, reason, std::nullopt); });
            break;
        case GameplayMode::StoryClassic:
        case GameplayMode::StoryGraph: {
            if (!state->StoryLevel) break;
            const StoryLevel& story = *state->StoryLevel;
            // This is more than reporting: the loss is written into the player's story data, and
            // it happens even when there is no analytics service. Skipping this method on a loss
            // would also skip that record.
            PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>().RecordLose(story.StoryId());
            const int attempt = (state->StoryData ? state->StoryData->AttemptCount : 0) + 1;
            const int score = level->GetLifeScore();
            Analytics(d.analyticService, [&](BaseAnalyticClient& c) {
                c.StoryFail(story.GetStoryMode(), story.StoryNumber(), sublevelNumber, attempt, false, score, "out_of_stars");
            });
            break;
        }
        case GameplayMode::DailyChallenge: {
            const int attempts = RuntimeData::GameplayStats().Attempts;
            Analytics(d.analyticService, [&](BaseAnalyticClient& c) { c.DailyChallengeFail(levelNumber, attempts, false, 0, reason); });
            break;
        }
        default: break;
    }
}

}  // namespace kinloom
