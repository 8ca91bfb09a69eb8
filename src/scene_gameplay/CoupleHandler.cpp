/*
 * Runs a couple level from set-up to victory. StartCoupleView builds the level, applies the skins,
 * plays the entrance and only then turns connecting on. From there the connector's callbacks drive
 * play: they attach, snap and release the line, and the end of a drag is judged as dropped, wrong
 * or right. A right pair completes its clue, and the flight of the last pair completes the level,
 * which leads to OnLevelCompleted and the victory window. The handler's own subscriptions and
 * tweens are tied to the scope's lifetime.
 */
#include "scene_gameplay/CoupleHandler.h"

#include "analytics/AnalyticService.h"
#include "app/AudioManager.h"
#include "app/CurrencyService.h"
#include "app/GameDataHolder.h"
#include "app/GameState.h"
#include "app/HapticService.h"
#include "app/LoadingTransition.h"
#include "app/ProgressService.h"
#include "app/SkinService.h"
#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Camera.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/Tweeners.h"
#include "features/stories_skins_shop/SimpleBackgroundSkin.h"
#include "features/stories_skins_shop/SimpleFrameSkin.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "game/GameItemExtension.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/WinResultData.h"
#include "gameplay/modes/CoupleArranger.h"
#include "gameplay/modes/CoupleConnector.h"
#include "gameplay/modes/CoupleGenerator.h"
#include "gameplay/modes/CoupleJudgement.h"
#include "gameplay/modes/CoupleLevel.h"
#include "gameplay/modes/CoupleLine.h"
#include "level/board/Person.h"
#include "lobby/UIRoot.h"
#include "platform/StoreReviewService.h"
#include "scene_gameplay/CoupleGameplayView.h"
#include "scene_gameplay/GameProgressHandler.h"
#include "scene_gameplay/IngameHeaderArea.h"
#include "scene_gameplay/LevelBackground.h"
#include "scene_gameplay/LevelHolder.h"
#include "scene_gameplay/LevelSceneFlowHandler.h"
#include "scene_gameplay/RegularGameplayView.h"

namespace kinloom {

namespace {
constexpr const char* kMatch = "match";
namespace tw = engine::tween;

template <class F>
void Analytics(const engine::Ref<AnalyticService>& service, F&& event) {
    // The event is a function that gets the analytic client and calls the wanted method on it;
    // without the service it is not run.
    if (service) service->Send(std::forward<F>(event));
}
}  // namespace

CoupleHandler::CoupleHandler(Deps deps, engine::Lifetime& lifetime)
    : GameplaySceneLoop({deps.uiRoot, deps.cameraPanner, deps.audioManager, deps.levelFlow,
                         FirstOf({deps.uiRoot.Get(), deps.coupleConnector.Get(), deps.coupleLine.Get(), deps.levelHolder.Get(),
                                  deps.coupleArranger.Get(), deps.levelBackground.Get()})},
                        deps.holder, deps.progressService, lifetime),
      d(deps) {}

std::unique_ptr<CoupleHandler> CoupleHandler::Make(engine::di::LifetimeScope& s) {
    // Data holder, progress and currency are required: Resolve returns references, and the code
    // below uses them without null checks. What comes from TryResolve may be null and has to be
    // tested before use.
    Deps d;
    d.uiRoot = s.TryResolve<UIRoot>();
    d.holder = &s.Resolve<GameDataHolder>();
    d.coupleConnector = s.TryResolve<CoupleConnector>();
    d.coupleLine = s.TryResolve<CoupleLine>();
    d.audioManager = s.TryResolve<AudioManager>();
    d.hapticService = s.TryResolve<HapticService>();
    d.worldToViewport = s.TryResolve<WorldToViewportTransformer>();
    d.analyticService = s.TryResolve<AnalyticService>();
    d.progressService = &s.Resolve<ProgressService>();
    d.coupleGenerator = s.TryResolve<CoupleGenerator>();
    d.reviewService = s.TryResolve<StoreReviewService>();
    d.currencyService = &s.Resolve<CurrencyService>();
    d.levelHolder = s.TryResolve<LevelHolder>();
    d.coupleArranger = s.TryResolve<CoupleArranger>();
    d.cameraPanner = s.TryResolve<CameraXYPanner>();
    d.skinService = s.TryResolve<SkinService>();
    d.levelBackground = s.TryResolve<LevelBackground>();
    d.progressHandler = s.TryResolve<GameProgressHandler>();
    d.levelFlow = s.TryResolve<LevelSceneFlowHandler>();
    d.loadingTransition = s.TryResolve<LoadingTransition>();
    return std::make_unique<CoupleHandler>(d, s.GetLifetime());
}

CoupleLevel* CoupleHandler::Level() const {
    GameState* state = State();
    // Looked up on each call instead of being stored, so callers get the state's current level, or
    // null when there is no state.
    return state ? state->CoupleLevel() : nullptr;
}

CoupleGameplayView* CoupleHandler::View() const { return d.uiRoot ? d.uiRoot->CoupleView().Get() : nullptr; }

// --- the start ---------------------------------------------------------------------------------------------------

engine::Task<> CoupleHandler::StartCoupleView() {
    if (d.uiRoot) {
        if (CoupleGameplayView* couple = View()) couple->SetActive(true);
        if (auto* regular = d.uiRoot->RegularView().Get()) regular->SetActive(false);
    }
    SetCoupleLevel();
    co_await ApplySkins();
    // The scene or the state can go away while the task is suspended, so both are checked again
    // after each wait before the state is touched.
    if (SceneGone() || !State()) co_return;
    State()->LevelState = GameplayState::Initialized;
    co_await AnimateEntrance();
    if (SceneGone() || !State()) co_return;
    const int levelNumber = LevelNumber();
    Analytics(d.analyticService, [&](BaseAnalyticClient& c) { c.LevelStart(levelNumber, kMatch); });
    // SetCoupleLevel turned connecting off; it comes back on only now, so no line can be drawn
    // while the cards are still popping in.
    if (d.coupleConnector) d.coupleConnector->SetConnectEnabled(true);
    State()->LevelState = GameplayState::Ready;
}

engine::Task<> CoupleHandler::ApplySkins() {
    CoupleLevel* level = Level();
    if (!d.skinService) co_return;
    const SimpleFrameSkin* frame = d.skinService->GetSkinFrame();
    const SimpleBackgroundSkin* background = d.skinService->GetSkinBackground();
    std::vector<engine::Task<>> all;
    if (level && frame) all.push_back(level->ApplySkinFrame(*frame));
    if (d.levelBackground && background) all.push_back(d.levelBackground->ApplySkin(*background));
    // The start goes on only when both skins are applied; a missing frame, background or level
    // just leaves its task out of the list.
    for (auto& task : all) co_await task;
}

void CoupleHandler::SetCoupleLevel() {
    GameState* state = State();
    CoupleLevel* level = Level();
    if (!state || !level) return;
    engine::Lifetime& owner = *lifetime_;
    // The subscriptions end with the scope's lifetime. Nothing here removes earlier ones, so this
    // method expects to run once per scope.
    if (CoupleConnector* connector = d.coupleConnector.Get()) {
        connector->P1ConnectedCallback.Add(owner, [this](Person& p) { OnCoupleConnectorP1Connected(p); });
        connector->P2ConnectedCallback.Add(owner, [this](Person& a, Person& b) { OnCoupleConnectorP2Connected(a, b); });
        connector->P2DisconnectedCallback.Add(owner, [this](Person& a, Person& b) { OnCoupleConnectorP2Disconnected(a, b); });
        connector->ConnectDragCallback.Add(owner, [this](engine::Vec3 at) { OnCoupleConnectorConnectDrag(at); });
        connector->ConnectEndCallback.Add(owner, [this](Person* a, Person* b) { OnCoupleConnectorConnectEnd(a, b); });
    }
    // One gameplay generator feeds the counts, the couples, the level and the arrangement in turn.
    // Adding, removing or reordering a draw changes the level that a given seed produces.
    engine::Random& random = engine::Engine::Current().GetRandom();
    // Drawn counts that do not add up are clamped by the level, so no count reaches the generator negative.
    const CoupleLevel::CoupleCounts counts = level->DrawCounts(random);
    std::vector<CoupleData> couples;
    if (d.coupleGenerator) couples = d.coupleGenerator->Generate(random, counts.def, counts.occupation, counts.trait);
    // Subscribed before Initialize, so the handler is already listening once the level has its
    // couples.
    level->CompletedCallback.Add(owner, [this](BaseLevel& l, bool win) { OnLevelCompleted(l, win); });
    level->Initialize(std::move(couples), random);
    bool isSpecial = false;
    level->SetRewards(d.progressService->GetRewards(LevelNumber(), isSpecial));
    // Has to follow Initialize, because it places the level's active persons. Without a camera or
    // an arranger they stay where the level put them.
    if (engine::Camera* camera = MainCamera(); camera && d.coupleArranger)
        d.coupleArranger->Arrange(*camera, level->ActivePersons(), level->FixedPositions(), random);
    // The list fades in from nothing over 0.4 s; hidden first, since hiding stops a fade under way.
    HideHints();
    SetUpHints(level->Hints());
    if (d.coupleLine) d.coupleLine->SetLineEnabled(false);
    // Connecting stays off until StartCoupleView has played the entrance.
    if (d.coupleConnector) d.coupleConnector->SetConnectEnabled(false);
    if (IngameHeaderArea* header = Header()) {
        header->SetLevelView(LevelNumber(), 0);
        header->SetLevelStatsView(*state);
        header->SetLevelViewState(state->Mode == GameplayMode::Default);
    }
}

void CoupleHandler::SetUpHints(const HintList& hints) {
    if (CoupleGameplayView* view = View()) {
        view->SetHints(hints);
        view->AnimateHints(0.4f);
    }
}

void CoupleHandler::HideHints() {
    if (CoupleGameplayView* view = View()) view->HideHints();
}

engine::Task<> CoupleHandler::AnimateEntrance() {
    CoupleLevel* level = Level();
    if (!level) co_return;
    // A handle in place of the raw pointer, since the level can be destroyed during the wait
    // below; it is tested again afterwards.
    engine::Ref<CoupleLevel> levelRef(level);
    // Shrunk to nothing before the wait, so the cards are not seen at full size when the loading
    // screen lifts.
    for (const auto& p : level->ActivePersons())
        if (Person* person = p.Get()) person->GetTransform().SetLocalScale(0.f);
    if (d.loadingTransition) co_await engine::WaitWhile([this] { return d.loadingTransition->AnyActive(); });
    if (!levelRef || SceneGone()) co_return;
    // How long each card takes to come in is a look only.
    engine::Random& random = engine::Engine::Current().GetCosmeticRandom();
    tw::Sequence sequence = tw::MakeSequence(*lifetime_);
    // An empty first step for the cards to join: they all start together at time zero, and the
    // sequence is valid even with no persons.
    sequence.AppendInterval(0);
    // Each card takes 0.5 s plus a draw from personDuration: with the default range of 0 to 0.2,
    // between 0.5 and 0.7 s. The sequence lasts as long as its slowest card.
    for (const auto& p : levelRef->ActivePersons())
        if (Person* person = p.Get())
            sequence.Join(tw::Scale(person->GetTransform(), 1.f, 0.5f + personDuration.Get(random)).SetEase(tw::Ease::OutBack));
    // Called before the await, so the level hears that it is ready as the entrance begins, not
    // when it ends.
    levelRef->HandleLevelReady();
    co_await sequence;
}

// --- dragging ----------------------------------------------------------------------------------------------------

void CoupleHandler::OnCoupleConnectorP1Connected(Person& person) {
    CoupleJudgement::Hook(person, d.coupleLine.Get());
    PlayClip("PickPerson");
    if (d.hapticService) d.hapticService->HapticLight();
}

void CoupleHandler::OnCoupleConnectorP2Connected(Person& person1, Person& person2) {
    // Snapping says nothing about right or wrong: any two persons get the same colour here, and
    // the pair is judged only when the drag ends.
    CoupleJudgement::Snap(person1, person2, d.coupleLine.Get(), completeColor);
    PlayClip("PickPerson");
    if (d.hapticService) d.hapticService->HapticLight();
}

void CoupleHandler::OnCoupleConnectorP2Disconnected(Person& person1, Person& person2) {
    CoupleJudgement::Unsnap(person1, person2, d.coupleLine.Get(), inCompleteColor);
}

void CoupleHandler::OnCoupleConnectorConnectDrag(engine::Vec3 pos) {
    if (CoupleLine* line = d.coupleLine.Get()) line->SetLineEndPos(pos);
}

// --- judgement ---------------------------------------------------------------------------------------------------

void CoupleHandler::OnCoupleConnectorConnectEnd(Person* person1, Person* person2) {
    CoupleLine* line = d.coupleLine.Get();
    CoupleLevel* level = Level();
    // A drag released without a second person ends here, as does one with no level or line.
    // Nothing is judged, and Drop accepts the null arguments.
    if (!person1 || !person2 || !level || !line) return CoupleJudgement::Drop(person1, person2, line, inCompleteColor);
    const bool right = level->IsPersonMatch(*person1, *person2);
    engine::Vec3 centre;
    // The judgement animates a copy placed under the level holder, so the connector's own line is
    // free for the next drag. The call also fills in centre, where a right pair meets.
    CoupleLine* copy = CoupleJudgement::TakeLine(*line, d.levelHolder ? &d.levelHolder->GetSceneObject() : nullptr, centre);
    if (!copy) return;
    if (right) JudgeRight(*level, *person1, *person2, *copy, centre);
    else JudgeWrong(*person1, *person2, *copy);
}

void CoupleHandler::JudgeWrong(Person& person1, Person& person2, CoupleLine& copy) {
    // A wrong pair leaves the level's clues and progress untouched; it only gets the flash, the
    // shake, a sound and a haptic.
    CoupleJudgement::AnimateWrong(*lifetime_, person1, person2, copy,
                                  {wrongColor, coupleWrongShakeDuration, coupleWrongShakeStrength,
                                   coupleWrongShakeVibrato, coupleWrongNormalDuration});
    PlayClip("Wrong");
    if (d.hapticService) d.hapticService->HapticFailure();
}

void CoupleHandler::JudgeRight(CoupleLevel& level, Person& person1, Person& person2, CoupleLine& copy, engine::Vec3 centre) {
    const float flight = CoupleJudgement::FlightDuration(copy, connectCorrectSpeed, maxConnectDuration);
    CoupleGameplayView* view = View();
    // CompleteHint has to run even without a view, because the completion check and the header's
    // count below rely on it. Only fading the clue out needs the view.
    if (auto clue = level.CompleteHint(person1, person2))
        if (view) view->AnimateHideHints(HintList{clue});
    // Checked after CompleteHint, so this pair counts, and kept by value for the end of its
    // flight. With three clues, the first two flights carry false and the third carries true and
    // ends the level.
    const bool completed = level.CheckHintsCompletion();
    // Stays empty without a header. It is a local passed by address, so AnimateRight has to take
    // it over before returning.
    tw::Tween progress;
    if (IngameHeaderArea* header = Header())
        progress = header->AnimateSublevelComplete(level.GetCompletedHintCount(), static_cast<int>(level.Hints().size()));
    // The flight outlasts this call, so its last callback holds a handle and does nothing if the
    // level has gone by then.
    engine::Ref<CoupleLevel> levelRef(&level);
    CoupleJudgement::AnimateRight(
        *lifetime_, person1, person2, copy, centre, correctColor, flight, &progress,
        [this, centre] {
            // The view is looked up again when the pair meets, not captured, because it may be
            // gone by then. The world position is converted to the effects' coordinates.
            if (CoupleGameplayView* v = View(); v && d.worldToViewport) v->PlayCorrectParticle(d.worldToViewport->GetViewportPos(centre));
            PlayClip("Coupling");
        },
        [levelRef, completed] {
            if (auto* l = levelRef.Get(); l && completed) l->CompleteLevel(true);
        });
    // The level learns of the match right away, while the flight is still playing; only its
    // completion waits for the flight.
    level.HandlePersonMatched(person1, person2);
    PlayClip("Correct");
    if (d.hapticService) d.hapticService->HapticMedium();
}

// --- the win -----------------------------------------------------------------------------------------------------

void CoupleHandler::OnLevelCompleted(BaseLevel& baseLevel, bool isWin) {
    if (!isWin) return;
    // The callback is typed for the base level, while the rewards and the score are read from the
    // couple level.
    auto* level = dynamic_cast<CoupleLevel*>(&baseLevel);
    if (!level) return;
    const int levelNumber = LevelNumber();
    const GameItem reward = GameItemExtension::ToGameItem(level->Rewards());
    const int score = level->GetLifeScore();
    Analytics(d.analyticService, [&](BaseAnalyticClient& c) { c.LevelComplete(levelNumber, kMatch, reward, score); });
    if (d.reviewService && StoreReviewService::IsStoreReviewShowable(levelNumber)) d.reviewService->ShowStoreReview();
    CurrencyService& currency = *d.currencyService;
    // The result is put together now and copied into the callback below, so the victory window
    // gets the figures as they stood at completion.
    WinResultData data(false, currency.TownCurrency(), currency.HardCurrency(), currency.GetSpawnHardCurrencyCount(level->Rewards()),
                       currency.EventCurrency(), 0, level->Rewards(), GameplayMode::Default);

    tw::Sequence sequence = tw::MakeSequence(*lifetime_);
    // The order is a 1.3 s pause, then the remaining clues fading out, then the victory. Without a
    // view the victory follows straight after the pause.
    sequence.AppendInterval(1.3f);
    if (CoupleGameplayView* view = View()) sequence.Append(view->AnimateHideHints());
    sequence.AppendCallback(*lifetime_, [this, data] {
        if (d.hapticService) d.hapticService->HapticSuccess();
        // Not awaited, so Progress does not wait for the player to finish with the victory window.
        ShowVictory(data).Forget();
        if (d.progressHandler) d.progressHandler->Progress();
    });
}

}  // namespace kinloom
