/*
 * Holds a few values and objects of the current run in one struct kept as an engine module, behind
 * static accessors. Plain values are read through Read and set through Write, both of which allow
 * for there being no state; the two shared objects go through Objects, which does not. A new field
 * needs its initial value in the struct, since that is what a new run starts with.
 */
#include "app/RuntimeData.h"

#include "app/HomePopupData.h"
#include "app/RuntimeGameStats.h"
#include "engine/Engine.h"

namespace kinloom {

namespace {
struct RuntimeDataState {
    bool redesign = false;
    int sessionBuildingsBought = 0;
    kinloom::HomePopupData homePopupData;
    RuntimeGameStats gameplayStats;
    bool noAdsExpireNotif = false;
    std::optional<engine::DateTime> buyingPassMonth;
};
// Answers the getters when there is no current module: false, 0 and no month.
const RuntimeDataState kOutsideARun;
const RuntimeDataState& Read() {
    auto* state = engine::Engine::CurrentModule<RuntimeDataState>();
    return state ? *state : kOutsideARun;
}
// Null when there is nothing to write to, so each setter tests it and drops the value; the text
// names the attempted change.
RuntimeDataState* Write(std::string_view what) {
    return engine::Engine::CurrentModuleToWrite<RuntimeDataState>("RuntimeData", what);
}
// Gives a reference into the module, so a caller must not hold it past the engine's run.
RuntimeDataState& Objects() { return engine::Engine::Current().Module<RuntimeDataState>(); }
}  // namespace

bool RuntimeData::Redesign() { return Read().redesign; }

void RuntimeData::SetRedesign(bool value) {
    if (auto* state = Write("setting the redesign flag")) state->redesign = value;
}

int RuntimeData::SessionBuildingsBought() { return Read().sessionBuildingsBought; }

void RuntimeData::SetSessionBuildingsBought(int count) {
    if (auto* state = Write("setting the session's buildings bought")) state->sessionBuildingsBought = count;
}

kinloom::HomePopupData& RuntimeData::HomePopupData() { return Objects().homePopupData; }

RuntimeGameStats& RuntimeData::GameplayStats() { return Objects().gameplayStats; }

bool RuntimeData::NoAdsExpireNotif() { return Read().noAdsExpireNotif; }

void RuntimeData::SetNoAdsExpireNotif(bool due) {
    if (auto* state = Write("setting the no-ads reminder flag")) state->noAdsExpireNotif = due;
}

std::optional<engine::DateTime> RuntimeData::BuyingPassMonth() { return Read().buyingPassMonth; }

void RuntimeData::SetBuyingPassMonth(std::optional<engine::DateTime> month) {
    if (auto* state = Write("setting the pass month being bought")) state->buyingPassMonth = month;
}

}  // namespace kinloom
