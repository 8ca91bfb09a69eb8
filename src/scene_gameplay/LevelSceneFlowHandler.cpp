/*
 * Runs the pauses between the steps of a level as coroutines. A flow reads the current state and
 * level number, decides whether something is due, shows it and suspends until it is over. Waiting
 * takes two forms: polling a window handle until it is closed, or a GenericPopupRequest whose
 * OnFinished, called from a callback, releases WhenFinished. The services are pointers that may be
 * null, and are checked before use. LevelEndFlow and AfterVictory ask about the same story offer,
 * the first to hold back the interstitial, the second to show the story.
 */
#include "scene_gameplay/LevelSceneFlowHandler.h"

#include "app/CurrencyService.h"
#include "app/GameDataHolder.h"
#include "app/GenericPopupRequest.h"
#include "app/HomePopupData.h"
#include "app/PopupService.h"
#include "app/PowerUpService.h"
#include "app/ProductService.h"
#include "app/ProgressService.h"
#include "app/RuntimeData.h"
#include "app/SkinService.h"
#include "app/StoryService.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/WeakHandle.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/TweenAwait.h"
#include "features/stories_skins_shop/StoryLevel.h"
#include "foundation/localisation/LocalizerService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"
#include "lobby/UIRoot.h"
#include "platform/IntAdService.h"
#include "scene_gameplay/BoosterUnlockWindow.h"
#include "scene_gameplay/HardLevelWindow.h"
#include "scene_gameplay/SkinOfferWindow.h"
#include "scene_gameplay/StoryOfferWindow.h"

namespace kinloom {

namespace {

// One mode's placement names, one for each way of leaving a level that can bring an interstitial.
struct IntAdPlacements {
    GameplayMode mode;
    const char* win;
    const char* lose;
    const char* quit;
};

// A mode without a row here makes PlacementsOf return null, and the three placement getters then
// return their fallback text.
constexpr IntAdPlacements kIntAdPlacements[] = {
    {GameplayMode::Default, "game_win", "game_lose", "game_return"},
    {GameplayMode::StoryClassic, "story_win", "story_lose", "story_return"},
    {GameplayMode::StoryGraph, "story_graph_win", "story_graph_lose", "story_graph_return"},
    {GameplayMode::DailyChallenge, "daily_challenge_win", "daily_challenge_lose", "daily_challenge_return"},
};

// Accepts a null state, so the getters can pass State() on unchecked.
const IntAdPlacements* PlacementsOf(const GameState* state) {
    if (!state) return nullptr;
    for (const IntAdPlacements& row : kIntAdPlacements)
        if (row.mode == state->Mode) return &row;
    return nullptr;
}

// The offer popups of the live-ops registry, once it is up.
OfferPopupService* OfferPopups() { return LiveOpsSystem::FindIfInitialized<OfferPopupService>(); }

}  // namespace

std::unique_ptr<LevelSceneFlowHandler> LevelSceneFlowHandler::Make(engine::di::LifetimeScope& s) {
    Deps deps;
    deps.uiRoot = s.TryResolve<UIRoot>();
    deps.holder = s.TryResolve<GameDataHolder>();
    deps.powerUpService = s.TryResolve<PowerUpService>();
    deps.progressService = s.TryResolve<ProgressService>();
    deps.intAdService = s.TryResolve<IntAdService>();
    deps.skinService = s.TryResolve<SkinService>();
    deps.storyService = s.TryResolve<StoryService>();
    deps.localizerService = s.TryResolve<LocalizerService>();
    deps.productService = s.TryResolve<ProductService>();
    deps.currencyService = s.TryResolve<CurrencyService>();
    return std::make_unique<LevelSceneFlowHandler>(deps, s.GetLifetime());
}

// The pointer is borrowed from the holder. Fetch it again after a co_await, as
// WaitForHardLevelIntro does, instead of keeping it across the wait.
GameState* LevelSceneFlowHandler::State() const { return d.holder ? d.holder->State.get() : nullptr; }

int LevelSceneFlowHandler::LevelNumber() const { return d.progressService ? d.progressService->LevelNumber() : 0; }

// A true result also proves that d.intAdService is set: LevelQuitFlow uses the pointer on the
// strength of this check alone.
bool LevelSceneFlowHandler::IsIntAdShowable(int levelNumber) const {
    const GameState* state = State();
    return d.intAdService && state && d.intAdService->IsIntAdShowable(state->Mode, levelNumber);
}

std::string LevelSceneFlowHandler::GetWinIntAdPlacement() const {
    const IntAdPlacements* row = PlacementsOf(State());
    return row ? row->win : "";
}

std::string LevelSceneFlowHandler::GetLoseIntAdPlacement() const {
    const IntAdPlacements* row = PlacementsOf(State());
    return row ? row->lose : "";
}

std::string LevelSceneFlowHandler::GetQuitIntAdPlacement() const {
    const IntAdPlacements* row = PlacementsOf(State());
    return row ? row->quit : "";
}

// --- start --------------------------------------------------------------------------------------------------------

engine::Task<> LevelSceneFlowHandler::LevelStartFlow() {
    const GameState* state = State();
    if (!state) co_return;
    // Copied before the first wait, so the power-up lookup after the intro does not read the state
    // through a pointer held across a suspension.
    const GameplayMode mode = state->Mode;
    // The intro is waited for until it closes, so the power-up window below cannot open on top of
    // it.
    if (mode == GameplayMode::Default && state->LevelData.NodeType == ProgressNodeType::Hard)
        co_await WaitForHardLevelIntro();
    if (!d.powerUpService || !d.progressService) co_return;
    const SimplePowerUpData* data =
        d.powerUpService->GetUnlockedPowerup(d.progressService->ProgressionMode(), mode, d.progressService->LevelNumber());
    if (data) co_await WaitForBoosterUnlock(*data);
}

engine::Task<> LevelSceneFlowHandler::WaitForHardLevelIntro() {
    auto* handle = d.uiRoot ? d.uiRoot->HardLevel() : nullptr;
    if (!handle) co_return;
    engine::Ref<HardLevelWindow> window = co_await handle->GetAsync();
    if (!window) co_return;
    const GameState* state = State();
    // Read only after the window has loaded. A level without a timer passes 0 seconds.
    const int seconds = state && state->Timer ? state->Timer->GetLevelTime() : 0;
    engine::tween::Sequence show = window->AnimateShow(seconds);
    co_await show;
    // The end of the show animation is not the end of the flow: the handle is polled until the
    // player has closed the window.
    co_await engine::WaitUntil([handle] { return !handle->IsOpen(); });
}

// The data is taken by value, so the coroutine owns its copy for the whole wait and does not
// depend on the record the service returned.
engine::Task<> LevelSceneFlowHandler::WaitForBoosterUnlock(SimplePowerUpData data) {
    auto* handle = d.uiRoot ? d.uiRoot->BoosterUnlock() : nullptr;
    if (!handle) co_return;
    engine::Ref<BoosterUnlockWindow> window = co_await handle->GetAsync();
    if (!window) co_return;
    auto request = GenericPopupRequest::Request();
    // Here the window reports its own end. The request is captured by value, and the flow resumes
    // when the callback finishes it, without polling the handle.
    window->AnimateShow(data, [request] { request->OnFinished(); });
    co_await request->WhenFinished();
}

// --- end ----------------------------------------------------------------------------------------------------------

const SimpleBaseSkin* LevelSceneFlowHandler::GetOfferExclusiveSkin(int levelNumber) const {
    if (!d.progressService || !d.skinService || !d.progressService->IsOfferExclusiveSkin(levelNumber)) return nullptr;
    // Two conditions must hold: the level is one that offers a skin, and the service still has an
    // exclusive skin that is not owned. The caller takes null as no offer.
    return d.skinService->GetExclusiveUnownedSkin();
}

// Asked twice for one win, by LevelEndFlow and then by AfterVictory. Both must pass the same level
// number, or the interstitial could be dropped with no story shown in its place.
const StoryLevel* LevelSceneFlowHandler::GetOfferStoryLevel(int levelNumber) const {
    if (!d.progressService || !d.storyService || !d.progressService->IsOfferStoryLevel(levelNumber)) return nullptr;
    return d.storyService->GetOfferLevel();
}

engine::Task<> LevelSceneFlowHandler::LevelEndFlow() {
    // The win has already advanced the main level.
    const int levelNumber = LevelNumber() - 1;
    // For example, after level 12 is won LevelNumber() gives 13, so this check and the offers
    // below are asked about level 12.
    const bool showable = IsIntAdShowable(levelNumber);
    const SimpleBaseSkin* skin = GetOfferExclusiveSkin(levelNumber);
    const bool story = GetOfferStoryLevel(levelNumber) != nullptr;
    // A skin offer takes the place of the interstitial. A story due for the same level is not
    // lost, since AfterVictory looks it up again.
    if (skin) {
        co_await ShowSkinOffer(skin);
        auto* handle = d.uiRoot ? d.uiRoot->SkinOffer() : nullptr;
        // ShowSkinOffer returns when the show animation ends, so the closing of the window is
        // waited for here.
        if (handle) co_await engine::WaitUntil([handle] { return !handle->IsOpen(); });
        co_return;
    }
    // A story that is due also suppresses the interstitial, even if one could be shown; the offer
    // itself comes later, in AfterVictory.
    if (story || !showable) co_return;
    co_await ShowInterstitialFlow(GetWinIntAdPlacement());
}

engine::Task<> LevelSceneFlowHandler::AfterVictory() {
    const StoryLevel* story = GetOfferStoryLevel(LevelNumber() - 1);
    if (!story) co_return;
    co_await ShowStoryOffer(story);
    auto* handle = d.uiRoot ? d.uiRoot->StoryOffer() : nullptr;
    if (handle) co_await engine::WaitUntil([handle] { return !handle->IsOpen(); });
}

engine::Task<> LevelSceneFlowHandler::ShowSkinOffer(const SimpleBaseSkin* baseSkin) {
    auto* handle = d.uiRoot ? d.uiRoot->SkinOffer() : nullptr;
    if (!handle) co_return;
    engine::Ref<SkinOfferWindow> window = co_await handle->GetAsync();
    if (!window) co_return;
    co_await window->SetOfferSkin(baseSkin);
    // The window is tested again after each wait that comes before its next use, because the
    // reference may have gone empty in the meantime.
    if (!window) co_return;
    engine::tween::Sequence show = window->AnimateShow();
    co_await show;
}

engine::Task<> LevelSceneFlowHandler::ShowStoryOffer(const StoryLevel* storyLevel) {
    auto* handle = d.uiRoot ? d.uiRoot->StoryOffer() : nullptr;
    if (!handle || !storyLevel) co_return;
    engine::Ref<StoryOfferWindow> window = co_await handle->GetAsync();
    if (!window) co_return;
    // The story costs an advertisement unless the product service reports stories as unlocked.
    // Without that service it counts as not unlocked.
    const bool isUsingAd = !(d.productService && d.productService->IsUnlockStories());
    // Stays without a value when there is no localizer, and is passed to the window like that.
    std::optional<std::string> title;
    if (d.localizerService) title = d.localizerService->GetByValue(storyLevel->Title());
    co_await window->SetOfferLevel(storyLevel, isUsingAd, title);
    if (!window) co_return;
    engine::tween::Sequence show = window->AnimateShow();
    co_await show;
}

// --- lose and quit ------------------------------------------------------------------------------------------------

engine::Task<> LevelSceneFlowHandler::LevelLoseFlow() {
    // A loss does not advance the level, so the number is used as it stands, without the step back
    // by one that a win needs.
    if (!IsIntAdShowable(LevelNumber())) co_return;
    co_await ShowInterstitialFlow(GetLoseIntAdPlacement());
}

engine::Task<> LevelSceneFlowHandler::LevelQuitFlow() {
    if (!IsIntAdShowable(LevelNumber())) co_return;
    // Quitting waits for the interstitial alone; the offers and the pause of ShowInterstitialFlow
    // are not part of this path.
    auto request = GenericPopupRequest::Request();
    d.intAdService->Show(GetQuitIntAdPlacement(), [request] { request->OnFinished(); });
    co_await request->WhenFinished();
}

// --- interstitials ------------------------------------------------------------------------------------------------

engine::Task<> LevelSceneFlowHandler::ShowInterstitialFlow(std::string placement) {
    co_await TryShowBeforeInterstitial();
    // Checked after the first offers have closed, so an ad-free state gained in one of them
    // already stops this interstitial. The return also skips the after-offers and the pause.
    if ((d.productService && d.productService->IsNoAds()) || (d.currencyService && d.currencyService->IsTempNoAds()))
        co_return;
    auto request = GenericPopupRequest::Request();
    // Each path below has to end in this call, since the flow stays suspended on the request until
    // it comes.
    auto finish = [request] { request->OnFinished(); };
    if (d.intAdService && d.intAdService->IsReady()) {
        // The service calls back once the interstitial is over, so the after-offers open after it.
        d.intAdService->Show(placement, [self = engine::WeakHandle<LevelSceneFlowHandler>(this), finish] {
            // Call returns false when the handler is gone. The request is then finished directly,
            // without touching the handler.
            if (!self.Call("after-interstitial offers", [&finish](LevelSceneFlowHandler& h) { h.TryShowAfterInterstitial(finish); }))
                finish();
        });
    } else {
        // With no interstitial ready, the after-offers still get their turn.
        TryShowAfterInterstitial(finish);
    }
    co_await request->WhenFinished();
    // The pause comes after the offers are over, and also when no interstitial was ready.
    co_await engine::Delay(kAfterInterstitialPause);
}

engine::Task<> LevelSceneFlowHandler::TryShowBeforeInterstitial() {
    auto request = GenericPopupRequest::Request();
    // Without the offer service the request is finished before it is awaited, so WhenFinished has
    // to complete for a request that is already done.
    if (OfferPopupService* offers = OfferPopups()) offers->ShowOffers(kBeforeInterstitial, [request] { request->OnFinished(); });
    else request->OnFinished();
    co_await request->WhenFinished();
}

void LevelSceneFlowHandler::TryShowAfterInterstitial(std::function<void()> onFinished) {
    // Asked before the next line counts this pass, so the pass is not yet in the count when the
    // decision is made. The count rises even when no offers are shown.
    const bool allowed = PopupService::CanShow(kAfterInterstitial, kAfterInterstitialRepeat);
    RuntimeData::HomePopupData().CountPlacement(kAfterInterstitial);
    OfferPopupService* offers = allowed ? OfferPopups() : nullptr;
    // The callback is handed over to the offers or called at once, never both.
    // ShowInterstitialFlow waits for it.
    if (offers) offers->ShowOffers(kAfterInterstitial, std::move(onFinished));
    else if (onFinished) onFinished();
}

}  // namespace kinloom
