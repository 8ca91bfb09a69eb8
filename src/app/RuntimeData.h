#pragma once
#include <optional>

#include "engine/DateTime.h"

namespace kinloom {

class HomePopupData;
class RuntimeGameStats;

// Values of the run shared by both generations without injection. Nothing of it is saved; every field is back
// at its initial value in the next run (the state is a module of the engine).
class RuntimeData {
public:
    // What generation of the application runs; set at start-up from the configuration; false (the old
    // generation) until then.
    static bool Redesign();
    static void SetRedesign(bool redesign);
    // Buildings bought with the premium choice in the town during this run (either generation); 0 at start.
    static int SessionBuildingsBought();
    static void SetSessionBuildingsBought(int count);

    // The same objects for the whole run, reset field by field and never replaced. They need a running engine.
    static kinloom::HomePopupData& HomePopupData();
    static RuntimeGameStats& GameplayStats();

    // A reminder that the temporary no-ads state runs out is due; false at start.
    static bool NoAdsExpireNotif();
    static void SetNoAdsExpireNotif(bool due);
    // The month whose daily-challenge pass is about to be bought; none at start.
    static std::optional<engine::DateTime> BuyingPassMonth();
    static void SetBuyingPassMonth(std::optional<engine::DateTime> month);
};

}  // namespace kinloom
