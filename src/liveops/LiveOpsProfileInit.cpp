#include "liveops/LiveOpsProfileInit.h"

#include "engine/Log.h"

namespace kinloom {

LiveOpsProfileInit::LiveOpsProfileInit() { engine::Log::Info("LiveOps", "Profile facts follow the local records"); }

void LiveOpsProfileInit::Update(std::optional<bool>& fact, bool value, const char* name) {
    if (fact == value) return;
    fact = value;
    ++_writes;
    engine::Log::Info("LiveOps", std::string("Profile ") + name + " = " + (value ? "True" : "False"));
}

}  // namespace kinloom
