/*
 * Supplies the race record keeper with what it needs from outside: the player's level, the race
 * catalogue and the entry price. Start subscribes to the live-ops signal, and the first signal
 * leads through Initialize to the stored join count and a refresh of the race data. The catalogue
 * is looked up anew on each request, so the price follows whatever the repos service holds at that
 * moment.
 */
#include "app/RaceService.h"

#include <algorithm>
#include <tuple>

#include "app/Clock.h"
#include "app/LocalReposService.h"
#include "app/ProgressService.h"
#include "app/signals/LiveOpsInitializedSignal.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "features/race/RaceConfigRepo.h"
#include "features/race/RacePersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/EconomyDataService.h"

namespace kinloom {

RaceService::RaceService(ProgressService& progressService, LocalReposService& localReposService, engine::MessageBus& bus)
    : RaceRecordKeeper(_prefKeyJoinRaceCount), progressService(&progressService), localReposService(localReposService), bus_(&bus) {}

void RaceService::Start() {
    subscriptions_.Add(bus_->Subscribe<LiveOpsInitializedSignal>(lifetime_, [this](const LiveOpsInitializedSignal&) {
        // A second signal in the same run changes nothing. The flag is set before Initialize, so a
        // signal published from inside it is ignored too.
        if (initialized_) return;
        initialized_ = true;
        Initialize();
    }));
}

void RaceService::Initialize() {
    ReadJoinCount();
    RefreshRaceData();
}

const RaceConfigRepo* RaceService::RaceConfig() const {
    const LocalReposService* repos = localReposService.Get();
    return repos ? repos->GetRaceRepo() : nullptr;
}

int RaceService::LevelNumber() const { return progressService->LevelNumber(); }

std::pair<kinloom::PaymentType, int> RaceService::GetPaymentRet() const {
    const RaceConfigRepo* repo = RaceConfig();
    // Zero without a catalogue: a coin price then comes back as HardCurrency with amount 0, not as
    // None.
    int coinCost = repo ? repo->_paymentHardCurrencyCost : 0;
    if (auto cost = EconomyDataService::GetRaceCost()) {
        switch (cost->Type) {
        case config::CostType::Free: return {kinloom::PaymentType::None, 0};
        // The catalogue's price, whatever the remote amount.
        case config::CostType::Coins: return {kinloom::PaymentType::HardCurrency, coinCost};
        case config::CostType::Ads: return {kinloom::PaymentType::Ads, 1};
        // No payment is built for this kind, so the local kind below decides, as when there is no
        // remote cost.
        case config::CostType::Hammers: break;
        }
    }
    if (paymentType == kinloom::PaymentType::Ads) return {kinloom::PaymentType::Ads, 1};
    if (paymentType == kinloom::PaymentType::HardCurrency) return {kinloom::PaymentType::HardCurrency, coinCost};
    return {kinloom::PaymentType::None, 0};
}

}  // namespace kinloom
