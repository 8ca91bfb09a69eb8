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
RuntimeDataState* Write(std::string_view what) {
    return engine::Engine::CurrentModuleToWrite<RuntimeDataState>("RuntimeData", what);
}
}  // namespace

bool RuntimeData::Redesign() { return Read().redesign; }

void RuntimeData::SetRedesign(bool value) {
    if (auto* state = Write("setting the redesign flag")) state->redesign = value;
}

int RuntimeData::SessionBuildingsBought() { return Read().sessionBuildingsBought; }

void RuntimeData::SetSessionBuildingsBought(int count) {
    if (auto* state = Write("setting the session's buildings bought")) state->sessionBuildingsBought = count;
}

}  // namespace kinloom
