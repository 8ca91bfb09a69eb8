#include "app/RuntimeData.h"

#include "engine/Engine.h"

namespace kinloom {

namespace {
bool redesign = false;
int sessionBuildingsBought = 0;
bool resetHooked = false;

void HookReset() {
    if (resetHooked) return;
    resetHooked = true;
    engine::Engine::AddResetHook([] {
        redesign = false;
        sessionBuildingsBought = 0;
        resetHooked = false;
    });
}
}  // namespace

bool RuntimeData::Redesign() { return redesign; }

void RuntimeData::SetRedesign(bool value) {
    HookReset();
    redesign = value;
}

int RuntimeData::SessionBuildingsBought() { return sessionBuildingsBought; }

void RuntimeData::SetSessionBuildingsBought(int count) {
    HookReset();
    sessionBuildingsBought = count;
}

}  // namespace kinloom
