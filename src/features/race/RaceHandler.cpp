#include "features/race/RaceHandler.h"

#include <string>
#include <vector>

#include "analytics/AnalyticService.h"
#include "app/ProductService.h"
#include "app/RaceService.h"
#include "engine/Log.h"
#include "engine/di/LifetimeScope.h"
#include "features/race/RaceData.h"
#include "features/race/RaceResultWindow.h"
#include "game/GameItemExtension.h"
#include "lobby/UIRoot.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Race";

// The window of a race status, or nullptr for a race that offers none.
AddressableWindow* WindowFor(UIRoot& root, RaceStatus status) {
    switch (status) {
        case RaceStatus::Ready:
        case RaceStatus::OverCooldown: return root.RaceOffer();
        case RaceStatus::InProgress: return root.RaceProgress();
        case RaceStatus::Finished: return root.RaceResult();
        case RaceStatus::InCooldown: return root.RaceCooldown();
        default: return nullptr;
    }
}
}  // namespace

RaceHandler::RaceHandler(UIRoot* uiRoot, RaceService& raceService, ProductService* productService,
                         AnalyticService* analyticService)
    : uiRoot(uiRoot), raceService(&raceService), productService(productService), analyticService(analyticService) {}

std::unique_ptr<RaceHandler> RaceHandler::Make(engine::di::LifetimeScope& scope) {
    return std::make_unique<RaceHandler>(scope.TryResolve<UIRoot>(), scope.Resolve<RaceService>(),
                                         scope.TryResolve<ProductService>(), scope.TryResolve<AnalyticService>());
}

// The race windows come with the race screens; until then the tap names the window it asks for.
void RaceHandler::OnRaceButtonClicked() {
    RaceStatus status = raceService->GetCurrentRace().GetRaceStatus();
    UIRoot* root = uiRoot.Get();
    const AddressableWindow* handle = root ? WindowFor(*root, status) : nullptr;
    if (!handle) {
        engine::Log::Info(kTag, "No race window for status " + std::to_string(static_cast<int>(status)));
        return;
    }
    engine::Log::Warning(kTag, "The race window \"" + handle->Key() + "\" is not there yet");
}

engine::Task<> RaceHandler::ShowRaceResult(std::function<void()> onHide) {
    const RaceData& race = raceService->GetCurrentRace();
    const int playerRank = race.GetPlayerRank();
    const GameItem* reward = race.GetRankReward(playerRank);
    const GameItem granted = reward ? *reward : GameItem();
    if (reward && productService) productService->ProcessReward(granted, true);
    const std::vector<SimpleGameItem> items = GameItemExtension::ToSimpleGameItems(reward ? &granted : nullptr);
    const bool finishCompleted = race.IsFinishCompleted();
    const int joinCount = raceService->JoinRaceCount();
    const int duration = race.SecondsElapsed();
    const int levelCount = race._playerLastCompleteLevel - race._startLevelNumber;

    AddressableUI<RaceResultWindow>* handle = uiRoot ? uiRoot->RaceResult() : nullptr;
    engine::Ref<RaceResultWindow> window;
    if (handle) window = co_await handle->GetAsync();
    if (!window) {
        // The reward is already granted: the race ends all the same, or every later check would grant it again.
        engine::Log::Error(kTag, "No race result window: the result is not shown");
        EndRace();
        co_return;
    }
    window->AnimateShow(items, playerRank, std::move(onHide));
    if (AnalyticService* analytics = analyticService.Get()) {
        analytics->Send([&](BaseAnalyticClient& c) {
            if (finishCompleted) c.FinishRace(joinCount, playerRank, granted, duration);
            else c.RaceExpired(joinCount, playerRank, granted, levelCount);
        });
    }
}

void RaceHandler::OnRaceOfferShow() {
    if (!raceService->GetCurrentRace()._isOffered) raceService->SetCurrentRaceAsOffered();
}

// Joining comes with the race screens (the matchmaking and the progress window).
void RaceHandler::OnRaceOfferJoinClicked() { engine::Log::Warning(kTag, "Joining a race is not there yet"); }

void RaceHandler::EndRace() {
    if (raceService->GetCurrentRace().GetRaceStatus() == RaceStatus::Finished) raceService->EndRace();
}

}  // namespace kinloom
