#pragma once
#include <utility>

#include "engine/DisposeBag.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "features/race/RaceRecordKeeper.h"
#include "game/PaymentType.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

class LocalReposService;
class ProgressService;
class RaceConfigRepo;

// The newer generation's race: keeps the one current race of the race record in step with the main level
// and the configured price, makes new races with their bots and rewards, joins, marks offered and ended,
// skips the cooldown, and counts the races joined ("PrefKey_JoinRaceCount").
class RaceService : public RaceRecordKeeper {
public:
    static constexpr const char* _prefKeyJoinRaceCount = "PrefKey_JoinRaceCount";

    RaceService(ProgressService& progressService, LocalReposService& localReposService, engine::MessageBus& bus);
    RaceService(const RaceService&) = delete;
    RaceService& operator=(const RaceService&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // Waits for the remote configuration, then runs Initialize once, before any join can count.
    void Start();
    // Reads the stored join count (keeping the current one when none is stored), then refreshes.
    void Initialize();

    // None until the catalogue is set, and once the boot scene's catalogues are gone.
    const RaceConfigRepo* RaceConfig() const override;
    std::pair<kinloom::PaymentType, int> GetPaymentRet() const override;

    kinloom::PaymentType PaymentType() const { return paymentType; }
    // The local price kind stays None, so without a remote price the race is free.
    void SetPaymentType(kinloom::PaymentType) {}

private:
    int LevelNumber() const override;

    ProgressService* progressService;
    // A component of the boot scene: held so that a call after it is gone finds no catalogue.
    engine::Ref<LocalReposService> localReposService;
    engine::MessageBus* bus_;
    kinloom::PaymentType paymentType = kinloom::PaymentType::None;
    bool initialized_ = false;
    engine::Lifetime lifetime_;
    engine::DisposeBag subscriptions_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
