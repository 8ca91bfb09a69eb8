// The lobby town's end: the completion animation and the claim of its rewards.
#include "analytics/AnalyticService.h"
#include "app/AudioManager.h"
#include "app/CurrencyService.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "features/town/TownCameraManager.h"
#include "features/town/TownCompleteViewNew.h"
#include "features/town/TownFireworkSpawner.h"
#include "features/town/TownSectionHandler.h"
#include "features/town/Town.h"
#include "features/town/TownService.h"
#include "features/town/TownWindow.h"
#include "game/GameItemExtension.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Town";
constexpr const char* kTownCompletePlacement = "TownComplete";
constexpr float kPoseDelay = 0.2f;
constexpr float kPoseDuration = 0.45f;
constexpr float kFireworksToView = 0.7f;
constexpr float kClaimPause = 0.8f;

// Hands back a copy, so the caller's list does not depend on the config. Without a service, or for
// a town the config does not know, the list is empty and the loop that grants rewards has nothing
// to do.
std::vector<SimpleGameItem> RewardsOf(const TownService* service, const Town& town) {
    const TownConfig* config = service ? service->GetTownConfig(town.TownId) : nullptr;
    return config ? config->Rewards : std::vector<SimpleGameItem>{};
}
}  // namespace

void TownSectionHandler::WireCompleteView(TownWindow& w) {
    TownCompleteViewNew* view = w._townCompleteView.Get();
    if (!view) return;
    // The callback captures this, so it is bound to lifetime_. A claim that arrives without a town
    // is dropped here, because the claim itself takes a reference.
    view->ClaimCallback.Add(lifetime_, [this](Town* town) {
        if (town) OnCompleteViewRequestOpen(*town);
    });
}

OfferPopupService* TownSectionHandler::Offers() {
    // A failed lookup leaves the pointer null, so the next call tries again; once found or given,
    // the service is kept.
    if (!services.offerPopupService) services.offerPopupService = LiveOpsSystem::FindIfInitialized<OfferPopupService>();
    return services.offerPopupService;
}

void TownSectionHandler::StartFireworks(Town& town, bool on) {
    engine::Transform* spot = town.FireworkSpawner.Get();
    TownFireworkSpawner* fireworks = spot ? spot->GetSceneObject().GetComponent<TownFireworkSpawner>() : nullptr;
    if (!fireworks) return;
    // The town camera draws only its own layer.
    spot->GetSceneObject().SetLayer(TownCameraManager::kTownPictureLayer);
    if (on) fireworks->StartSchedule(true);
    else fireworks->StopSchedule();
}

// Builds the show as a sequence, but raises the flag and locks input at once, before the first
// step plays. Nothing here undoes that: the lock lasts until the closing callback of
// OnCompleteViewRequestOpen. A repeated call gets an empty sequence, which callers can still use
// like any other.
engine::tween::Sequence TownSectionHandler::AnimateTownComplete(Town& town) {
    engine::tween::Sequence sequence = engine::tween::MakeSequence(lifetime_);
    // A second start (the section shown again while the view waits) would stack a second view.
    if (completing) return sequence;
    completing = true;
    TownWindow* w = Window();
    TownCameraManager* camera = Camera();
    if (w) w->CloseInteractable(false);
    if (camera) camera->SetSelectEnabled(false);
    // The callbacks run later, when the town may be gone, so they hold this reference and test it
    // before use.
    engine::Ref<Town> finished = &town;
    sequence.AppendCallback(lifetime_, [this] {
        if (TownWindow* win = Window()) win->PrepareTownComplete();
    });
    sequence.AppendInterval(kPoseDelay);
    // Without a camera or pose, an interval of equal length takes the place of the move, so the
    // building highlight is due after 0.2 + 0.45 = 0.65 seconds either way.
    if (engine::Transform* pose = camera ? camera->CompleteDispRefTransform() : nullptr)
        sequence.Append(camera->AnimateDisplacement(*pose, kPoseDuration));
    else
        sequence.AppendInterval(kPoseDuration);
    sequence.Append(town.AnimateHighlightBuildings([this] { PlayClip("BuildingTwitch"); }));
    sequence.AppendCallback(lifetime_, [finished] {
        if (Town* t = finished.Get()) StartFireworks(*t, true);
    });
    sequence.AppendInterval(kFireworksToView);
    sequence.AppendCallback(lifetime_, [this, finished] {
        TownWindow* win = Window();
        Town* t = finished.Get();
        if (win && t) win->StartCompleteAnim(RewardsOf(services.townService, *t), *t);
    });
    return sequence;
}

// Settles the claim at once: the mark, the grants and the save are done before the closing
// sequence is even built. That sequence only carries the show and the release of the input lock,
// so cutting it short cannot lose the rewards.
void TownSectionHandler::OnCompleteViewRequestOpen(Town& town) {
    // One claim per completion: a second press, or a press for a town already claimed, grants nothing.
    if (!town.IsClaimable()) {
        engine::Log::Warning(kTag, "A claim for " + town.TownId + ", which has nothing to claim, is ignored");
        return;
    }
    // Marked before the rewards are granted, so a repeated call meets the check above instead of a
    // second grant.
    town.SetIsClaimed(true);
    StartFireworks(town, false);
    if (TownWindow* w = Window()) w->EndCompleteView();
    PrepareNeighborTowns(town, 2);
    FocusToTown(town, IsTownUnlocked(town), town.BuildingCount(), false);
    // Read once and used twice, so the analytics event reports the same list that was granted.
    const std::vector<SimpleGameItem> rewards = RewardsOf(services.townService, town);
    if (services.currencyService)
        for (const SimpleGameItem& item : rewards) services.currencyService->AddCurrency(std::optional<SimpleGameItem>(item));
    // The wallet is written by each grant; the town record goes with it, so a kill cannot keep one without the other.
    SaveData();

    engine::tween::Sequence sequence = engine::tween::MakeSequence(lifetime_);
    sequence.AppendInterval(kClaimPause);
    TownCameraManager* camera = Camera();
    if (engine::Transform* active = camera ? camera->ActiveDispRefTransform() : nullptr)
        sequence.Append(camera->AnimateDisplacement(*active, kPoseDuration));
    else
        sequence.AppendInterval(kPoseDuration);
    // Joined to the camera step instead of appended, so the clip accompanies the move back and
    // does not wait for its end.
    sequence.JoinCallback(lifetime_, [this] { PlayClip("CoinSpawn"); });
    Town* latest = GetLatestTown();
    // With no latest town, or when it is still this one, there is nowhere to go and the sequence
    // runs straight to its closing callback. Otherwise the move starts after 0.8 + 0.45 + 0.8 =
    // 2.05 seconds.
    if (latest && latest != &town) {
        UpdateTownLotNotif(*latest);
        sequence.AppendInterval(kClaimPause);
        sequence.Append(AnimateHideUIThenGoToTown(*latest));
        // Positions count from 0 and the event from 1, so the town at position 3 is reported as 4.
        // The event goes out now, not when the view arrives.
        if (services.analyticService) services.analyticService->TownStart(latest->TownId, GetTownIndex(latest) + 1);  // numbered before it is focused
    }
    // Releases what AnimateTownComplete locked. It must stay the last step, or taps and the close
    // button would come back while the view is still moving. Window and camera are looked up
    // afresh, as either may have gone since the claim.
    sequence.AppendCallback(lifetime_, [this] {
        completing = false;
        if (TownWindow* w = Window()) {
            w->CloseInteractable(true);
            w->SetSwitchingTown(false);
        }
        if (TownCameraManager* c = Camera()) c->SetSelectEnabled(true);
        if (services.showOffers) services.showOffers(kTownCompletePlacement);
        else if (OfferPopupService* offers = Offers()) offers->ShowOffers(kTownCompletePlacement, nullptr);
    });
    if (services.analyticService) {
        const auto& configs = TownService::townConfigs().Configs;
        // The empty test has to come first, since back() on an empty vector is undefined.
        const bool isLast = !configs.empty() && configs.back().Id == town.TownId;
        services.analyticService->CompleteTown(town.TownId, town.TownIndex(), town.GetBuiltCount(), isLast, GameItemExtension::ToGameItem(rewards));
    }
}

}  // namespace kinloom
