#pragma once
#include <cstdint>
#include <functional>

#include "engine/Callback.h"
#include "engine/Lifetime.h"

namespace engine {
class Engine;
}

namespace kinloom {

// The live-ops package's once-per-second loops (the no-ads refresh, shop timers, offer countdowns): one
// runner per run, made on first use and kept across scene changes. It counts unscaled time, so a paused
// game (time scale 0) keeps its countdowns going.
class LiveOpsRunner {
public:
    static constexpr int64_t kPeriodNs = 1'000'000'000;

    explicit LiveOpsRunner(engine::Engine& engine);
    static LiveOpsRunner& Instance();
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // `loop` runs once every second until `owner` ends or the connection is disconnected (also from inside
    // its own tick: it does not run again). The first tick comes at the runner's next whole second.
    template <engine::OwnerLike O>
    engine::Callback<>::Connection Add(O&& owner, std::function<void()> loop) {
        return loops_.Add(owner, std::move(loop));
    }
    size_t LoopCount() const { return loops_.Count(); }

private:
    void Tick();

    engine::Engine& engine_;
    engine::Callback<> loops_;
    int64_t nextDueNs_ = 0;
    // Last: the frame hook goes before the loops.
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
