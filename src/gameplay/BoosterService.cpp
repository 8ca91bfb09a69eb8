/*
 * Keeps the advertisement counts in a record held by the engine's module store rather than in
 * statics, so they belong to the current engine. TrySetRefreshReviveCap overwrites all three
 * counts from the settings, and the other two methods read or lower a single one.
 */
#include "gameplay/BoosterService.h"

#include "engine/Engine.h"
#include "foundation/config/EconomySchema.h"
#include "game/EconomyDataService.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "BoosterService";

struct BoosterAllowances {
    int _hintRVs = 0;
    int _eraserRVs = 0;
    int _freezeRVs = 0;
};

// Gives a pointer into the record so that reading and lowering share one mapping. Other types give
// null, which callers must check.
int* Slot(BoosterAllowances& a, GameItemType type) {
    switch (type) {
        case GameItemType::Hint: return &a._hintRVs;
        case GameItemType::Eraser: return &a._eraserRVs;
        case GameItemType::Freeze: return &a._freezeRVs;
        default: return nullptr;
    }
}

int CapOf(const EconomyDataService::BoosterSettingsPtr& settings) { return settings ? settings->RVCap : 0; }

}  // namespace

void BoosterService::TrySetRefreshReviveCap() {
    auto* a = engine::Engine::CurrentModuleToWrite<BoosterAllowances>(kTag, "TrySetRefreshReviveCap");
    if (!a) return;
    a->_eraserRVs = CapOf(EconomyDataService::GetEraserSettings());
    a->_hintRVs = CapOf(EconomyDataService::GetHintSettings());
    a->_freezeRVs = CapOf(EconomyDataService::GetFreezeSettings());
}

int BoosterService::GetRVsLeft(GameItemType type) {
    auto* a = engine::Engine::CurrentModule<BoosterAllowances>();
    if (!a) return 0;
    int* slot = Slot(*a, type);
    return slot ? *slot : 0;
}

void BoosterService::DecreaseAdWatch(GameItemType type) {
    auto* a = engine::Engine::CurrentModuleToWrite<BoosterAllowances>(kTag, "DecreaseAdWatch");
    if (!a) return;
    // Lowers the stored count, not the pointer; a count of 0 becomes -1.
    if (int* slot = Slot(*a, type)) --*slot;
}

}  // namespace kinloom
