#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/town/TownConfig.h"

namespace engine::di {
class LifetimeScope;
}

namespace kinloom {

class Building;
class CurrencyService;
class Town;
class TownPersonData;

// The lobby's town service: the run's town list, the town the lobby shows, the notification count the town
// section last computed, the buildable tests and the rewards of a build or a finished town.
class TownService {
public:
    static constexpr const char* TOWN_CONFIG = "Config/town_config";

    explicit TownService(CurrencyService* currencyService = nullptr) : currencyService(currencyService) {}
    static std::unique_ptr<TownService> Make(engine::di::LifetimeScope& scope);

    // Read on first use and kept for the run.
    static const TownConfigs& townConfigs();
    // The saved town record holds this town as complete and claimed.
    static bool IsTownDone(const std::string& townId);

    // The first town not yet complete and claimed (a town never saved included); nullptr when there is none.
    const TownConfig* GetLatestTownConfig() const;
    const TownConfig* GetTownConfig(const std::string& townId) const;
    int GetTownCount() const;
    void GetAllTowns(std::vector<TownConfig>& list) const;

    // Enough hammers, and the given persons can fill the building's open slots.
    bool IsBuildingBuildable(Building& building, const std::vector<TownPersonData>& persons) const;
    // Enough hammers, and every slot holds a fitting person.
    bool IsBuildingReqFulfilled(Building& building) const;
    // The remote premium reward for a premium model, else nothing but 0 coins.
    static SimpleGameItem GetBuildHardCurrencyReward(bool isExclusive);
    // The remote completion reward of the 0-based town index, held to the list; 0 coins for an empty list.
    static SimpleGameItem GetCompleteHardCurrencyReward(int index);
    static bool HasProgress();

    int NotifCount() const { return notifCount; }
    int SetNotifCount(int value) { return notifCount = value; }
    Town* FocusTown() const;
    void SetFocusTown(Town* town);

private:
    bool HasHammersFor(const Building& building) const;

    CurrencyService* currencyService;
    int notifCount = 0;
    engine::Ref<Town> focusTown;
};

}  // namespace kinloom
