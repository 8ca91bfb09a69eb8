#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "features/town/TownConfig.h"

namespace engine::di {
class LifetimeScope;
}

namespace kinloom {

class CurrencyService;
class Town;

// The lobby's town service: the run's town list, the town the lobby shows and the notification count the
// town section last computed.
class TownService {
public:
    static constexpr const char* TOWN_CONFIG = "Config/town_config";

    // What the save record holds of a town; none for a town never saved.
    struct TownProgress {
        bool IsComplete = false;
        bool IsClaimed = false;
    };
    using TownRecordLookup = std::function<std::optional<TownProgress>(const std::string& townId)>;

    // Without a lookup every town reads as never saved.
    explicit TownService(CurrencyService* currencyService = nullptr, TownRecordLookup townRecord = {});
    static std::unique_ptr<TownService> Make(engine::di::LifetimeScope& scope);

    // Read on first use and kept for the run.
    static const TownConfigs& townConfigs();

    // The first town not yet complete and claimed (a town never saved included); nullptr when there is none.
    const TownConfig* GetLatestTownConfig() const;
    const TownConfig* GetTownConfig(const std::string& townId) const;
    int GetTownCount() const;
    void GetAllTowns(std::vector<TownConfig>& list) const;

    int NotifCount() const { return notifCount; }
    int SetNotifCount(int value) { return notifCount = value; }
    Town* FocusTown() const;
    void SetFocusTown(Town* town);

private:
    CurrencyService* currencyService;
    TownRecordLookup townRecord;
    int notifCount = 0;
    engine::Ref<Town> focusTown;
};

}  // namespace kinloom
