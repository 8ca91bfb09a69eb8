#include "app/RuntimeData.h"

#include "engine/Engine.h"

namespace kinloom {

namespace {
bool redesign = false;
bool resetHooked = false;
}  // namespace

bool RuntimeData::Redesign() { return redesign; }

void RuntimeData::SetRedesign(bool value) {
    if (!resetHooked) {
        resetHooked = true;
        engine::Engine::AddResetHook([] {
            redesign = false;
            resetHooked = false;
        });
    }
    redesign = value;
}

}  // namespace kinloom
