#include "app/RuntimeData.h"

#include "engine/Engine.h"

namespace kinloom {

namespace {
struct RuntimeDataState {
    bool redesign = false;
    int sessionBuildingsBought = 0;
};
const RuntimeDataState kOutsideARun;
const RuntimeDataState& Read() {
    auto* state = engine::Engine::CurrentModule<RuntimeDataState>();
    return state ? *state : kOutsideARun;
}
RuntimeDataState& Write() { return engine::Engine::Current().Module<RuntimeDataState>(); }
}  // namespace

bool RuntimeData::Redesign() { return Read().redesign; }

void RuntimeData::SetRedesign(bool value) { Write().redesign = value; }

int RuntimeData::SessionBuildingsBought() { return Read().sessionBuildingsBought; }

void RuntimeData::SetSessionBuildingsBought(int count) { Write().sessionBuildingsBought = count; }

}  // namespace kinloom
