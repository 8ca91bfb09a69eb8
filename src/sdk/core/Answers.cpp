/*
 * Delays callbacks by engine time and runs them from a hook on the task phase of the frame.
 * One-shot and repeating requests share one pending list; a repeating one puts itself back after
 * each tick that returns true.
 */
#include "sdk/core/Answers.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace sdk {

Answers::Answers(engine::Engine& engine) : engine_(engine) {
    engine.AddPhaseHook(engine::FramePhase::Tasks, engine.GetLifetime(), [this] { Run(); });
}

Answers& Answers::Current() { return engine::Engine::Current().Module<Answers>(); }

void Answers::After(engine::Lifetime::Weak owner, Delay delay, std::function<void()> answer) {
    if (delay.never) {
        ++withheld_;
        return;
    }
    engine::Time& time = engine_.GetTime();
    const int64_t ms = std::clamp<int64_t>(delay.ms, 0, Delay::kMaxMs);
    // The current frame is stored so that even a zero delay waits for a later frame.
    pending_.push_back({time.UnscaledTimeNs() + ms * 1'000'000, time.FrameCount(), nextSeq_++, std::move(owner),
                        std::move(answer)});
}

void Answers::Every(engine::Lifetime::Weak owner, Delay period, std::function<bool()> tick) {
    if (period.never) return;
    // The lower bound of 1 ms keeps the due time moving forward on each tick.
    const int64_t periodNs = std::clamp<int64_t>(period.ms, 1, Delay::kMaxMs) * 1'000'000;
    Repeat(std::move(owner), engine_.GetTime().UnscaledTimeNs() + periodNs, periodNs,
           std::make_shared<std::function<bool()>>(std::move(tick)));
}

void Answers::Repeat(engine::Lifetime::Weak owner, int64_t dueNs, int64_t periodNs,
                     std::shared_ptr<std::function<bool()>> tick) {
    pending_.push_back({dueNs, engine_.GetTime().FrameCount(), nextSeq_++, owner, [this, owner, dueNs, periodNs, tick] {
                            // With a 100 ms period, a tick due at 100 but run at 350 is next due
                            // at 200, so missed ticks catch up one per frame.
                            if ((*tick)()) Repeat(owner, dueNs + periodNs, periodNs, tick);
                        }});
}

void Answers::Run() {
    engine::Time& time = engine_.GetTime();
    const int64_t now = time.UnscaledTimeNs();
    const int64_t frame = time.FrameCount();
    std::vector<Entry> due;
    // Due entries leave pending_ before any of them runs, since an answer may call After and grow
    // that vector.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [&](const Entry& e) { return !(e.dueNs <= now && e.frame < frame); });
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    // Earlier due times run first; the sequence number settles ties in the order of the requests.
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.dueNs != b.dueNs ? a.dueNs < b.dueNs : a.seq < b.seq;
    });
    for (auto& e : due) {
        // Checked just before each call, because an earlier answer in this batch may have ended
        // the owner.
        if (!e.owner.Alive()) continue;
        try {
            e.answer();
        } catch (...) {
            engine::Log::Exception("SDK answer", std::current_exception());
        }
    }
}

}  // namespace sdk
