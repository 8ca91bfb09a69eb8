#include "liveops/LiveOpsRunner.h"

#include "engine/Engine.h"
#include "engine/Time.h"

namespace kinloom {

LiveOpsRunner::LiveOpsRunner(engine::Engine& engine)
    : engine_(engine), nextDueNs_(engine.GetTime().UnscaledTimeNs() + kPeriodNs) {
    engine.AddPhaseHook(engine::FramePhase::Update, lifetime_, [this] { Tick(); });
}

LiveOpsRunner& LiveOpsRunner::Instance() { return engine::Engine::Current().Module<LiveOpsRunner>(); }

void LiveOpsRunner::Tick() {
    const int64_t now = engine_.GetTime().UnscaledTimeNs();
    if (now < nextDueNs_) return;
    // One tick however late the frame: the next stays on the runner's own whole seconds.
    nextDueNs_ += ((now - nextDueNs_) / kPeriodNs + 1) * kPeriodNs;
    loops_.InvokeLogged("[LiveOps System] loop");
}

}  // namespace kinloom
