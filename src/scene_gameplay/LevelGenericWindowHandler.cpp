/*
 * Carries out what the player accepts in the windows over a level: a skin offer, a story offer or
 * an unlocked power-up. The two offer actions go through a rewarded ad, and the reward leads to
 * the matching Accept method, which updates the services and closes the window. A player who owns
 * the story unlock skips the ad. Services are optional throughout, so each step checks its own and
 * the rest still run.
 */
#include "scene_gameplay/LevelGenericWindowHandler.h"

#include "analytics/AnalyticService.h"
#include "app/CurrencyService.h"
#include "app/GameDataHolder.h"
#include "app/GameService.h"
#include "app/HapticService.h"
#include "app/PowerUpService.h"
#include "app/ProductService.h"
#include "app/ProgressService.h"
#include "app/SkinService.h"
#include "app/StoryService.h"
#include "engine/Log.h"
#include "engine/WeakHandle.h"
#include "engine/di/LifetimeScope.h"
#include "engine/tween/Tween.h"
#include "features/stories_skins_shop/SimpleBaseSkin.h"
#include "features/stories_skins_shop/StoryLevel.h"
#include "features/stories_skins_shop/AdInfoOpener.h"
#include "game/RewardedGate.h"
#include "game/StoryState.h"
#include "lobby/UIRoot.h"
#include "platform/IntAdService.h"
#include "platform/RvAdService.h"
#include "scene_gameplay/SkinOfferWindow.h"
#include "scene_gameplay/StoryOfferWindow.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "LevelWindows";
}

std::unique_ptr<LevelGenericWindowHandler> LevelGenericWindowHandler::Make(engine::di::LifetimeScope& s) {
    // TryResolve leaves a null for whatever the scope lacks, which is why later code tests every
    // service before use.
    Services services;
    services.uiRoot = s.TryResolve<UIRoot>();
    services.productService = s.TryResolve<ProductService>();
    services.skinService = s.TryResolve<SkinService>();
    services.storyService = s.TryResolve<StoryService>();
    services.rvAdService = s.TryResolve<RvAdService>();
    services.hapticService = s.TryResolve<HapticService>();
    services.analyticService = s.TryResolve<AnalyticService>();
    services.gameService = s.TryResolve<GameService>();
    services.gameDataHolder = s.TryResolve<GameDataHolder>();
    services.intAdService = s.TryResolve<IntAdService>();
    services.progressService = s.TryResolve<ProgressService>();
    services.currencyService = s.TryResolve<CurrencyService>();
    services.powerUpService = s.TryResolve<PowerUpService>();
    return std::make_unique<LevelGenericWindowHandler>(services, s.GetLifetime());
}

LevelGenericWindowHandler::LevelGenericWindowHandler(Services services, engine::Lifetime& lifetime)
    : GameplayScopeHandler(lifetime), s_(services), analyticService_(services.analyticService) {}

void LevelGenericWindowHandler::OnSkinOfferAction() {
    auto* handle = s_.uiRoot ? s_.uiRoot->SkinOffer() : nullptr;
    SkinOfferWindow* window = handle ? handle->Get() : nullptr;
    // The window itself says which skin is on offer, so a missing root, window or skin all end in
    // the same error and no ad is shown.
    const SimpleBaseSkin* skin = window ? window->OfferedSkin : nullptr;
    if (!skin) {
        engine::Log::Error(kTag, "skin offer action without an offered skin");
        return;
    }
    // The skin lives in the skin catalogue for the run; a reward after the scene is gone finds no receiver.
    RewardedGate::Show(
        s_.rvAdService, "claim_skin",
        [self = engine::WeakHandle<LevelGenericWindowHandler>(this), skin] {
            self.Call("skin offer reward", [skin](LevelGenericWindowHandler& h) { h.AcceptSkinOffer(*skin); });
        },
        [this] { OpenAdInfoWindow().Forget(); });
    if (s_.hapticService) s_.hapticService->HapticLight();
}

// Ownership and use are settled before the window is looked up, so the player keeps the skin even
// if the window has closed during the ad.
void LevelGenericWindowHandler::AcceptSkinOffer(const SimpleBaseSkin& skin) {
    // Owning comes before using, so the skin is already the player's when it is put on.
    ClaimSkin(skin.ID);
    if (s_.skinService) s_.skinService->UseSkin(skin.SkinType(), skin.ID);
    if (s_.intAdService) s_.intAdService->RecordPlay();
    auto* handle = s_.uiRoot ? s_.uiRoot->SkinOffer() : nullptr;
    SkinOfferWindow* window = handle ? handle->Get() : nullptr;
    if (!window) return;
    // The sequence belongs to the window: the claim animation plays, the result stays for 0.45
    // seconds, then the window fades out and switches off.
    engine::tween::Sequence s = engine::tween::MakeSequence(*window);
    s.Append(window->AnimateClaim());
    s.AppendInterval(0.45f);
    s.Append(window->AnimateHide());
}

void LevelGenericWindowHandler::ClaimSkin(const std::string& id) {
    if (s_.skinService) s_.skinService->OwnSkin(id, true, true);
    // Zero stands for an unknown level when there is no progress service, and the owned count
    // below falls back the same way.
    const int level = s_.progressService ? s_.progressService->LevelNumber() : 0;
    // Counted after OwnSkin, so the reported progress reflects the claim just made.
    const int owned = s_.skinService ? s_.skinService->GetOwnedBoughtSkinCount() : 0;
    if (auto* analytics = analyticService_.Get()) {
        analytics->Send([&](BaseAnalyticClient& c) { c.ClaimSkin(id, true, level); });
        analytics->Send([&](BaseAnalyticClient& c) { c.ProgressSkin(owned); });
    }
}

// Owners of the story unlock get the story at once, with neither an ad nor a haptic.
void LevelGenericWindowHandler::OnStoryOfferAction(const StoryLevel& storyLevel) {
    if (s_.productService && s_.productService->IsUnlockStories()) {
        AcceptStoryOffer(storyLevel);
        return;
    }
    // Graph stories report their own ad placement; every other mode shares the general one.
    const char* placement = storyLevel.GetStoryMode() == StoryMode::Graph ? "unlock_story_graph" : "unlock_story";
    RewardedGate::Show(
        s_.rvAdService, placement,
        [self = engine::WeakHandle<LevelGenericWindowHandler>(this), level = storyLevel] {
            self.Call("story offer reward", [&level](LevelGenericWindowHandler& h) { h.AcceptStoryOffer(level); });
        },
        [this] { OpenAdInfoWindow().Forget(); });
    if (s_.hapticService) s_.hapticService->HapticLight();
}

// Unlocks the story, closes the offer, clears the current game and launches the story, in that
// order.
void LevelGenericWindowHandler::AcceptStoryOffer(const StoryLevel& storyLevel) {
    if (s_.intAdService) s_.intAdService->RecordPlay();
    const std::string storyId = storyLevel.StoryId();
    // Only a locked story is unlocked and reported, so accepting one that is already open launches
    // it without a second unlock event.
    if (s_.storyService && s_.storyService->GetStoryLevelState(storyId) == StoryState::Locked) {
        s_.storyService->SetStoryIsUnlocked(storyId, true, true, true);
        if (auto* analytics = analyticService_.Get())
            analytics->StoryUnlock(storyLevel.GetStoryMode(), storyLevel.StoryNumber(), true);
    }
    if (auto* handle = s_.uiRoot ? s_.uiRoot->StoryOffer() : nullptr)
        if (StoryOfferWindow* window = handle->Get()) window->ImmediateHide();
    // Cleared before the launch, so the state of the level just played is not still held when the
    // story starts.
    if (s_.gameDataHolder) s_.gameDataHolder->State = nullptr;
    // A failed launch is only logged; the unlock stays, and the cleared state is not restored.
    if (s_.gameService && !s_.gameService->LaunchStory(storyId))
        engine::Log::Error(kTag, "the offered story " + storyId + " did not launch");
}

// Gives one piece of the new power-up and then marks its unlock as shown. Nothing here checks for
// an earlier grant, so each call adds another piece.
void LevelGenericWindowHandler::OnBoosterUnlocked(PowerupType powerUp) {
    if (s_.currencyService) s_.currencyService->AddPowerupCurrency(powerUp, 1, true);
    if (s_.powerUpService) s_.powerUpService->MarkPowerupUnlockShown(powerUp);
}

// The namespace qualifier is needed: inside the class the plain name finds this member, which
// takes no arguments, and not the free function.
engine::Task<> LevelGenericWindowHandler::OpenAdInfoWindow() { return kinloom::OpenAdInfoWindow(*this, s_.uiRoot, kTag); }

}  // namespace kinloom
