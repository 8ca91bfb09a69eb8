#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Lifetime.h"
#include "sdk/core/SdkSettings.h"

namespace engine {
class Engine;
}

namespace sdk {

// Where the stand-ins' answers wait: each runs once, at the task phase of a later frame once its delay of
// engine time has passed, and only while the caller's owner lives (an answer for an ended owner is
// dropped). A "never" answer is withheld.
class Answers {
public:
    explicit Answers(engine::Engine& engine);
    static Answers& Current();

    void After(engine::Lifetime::Weak owner, Delay delay, std::function<void()> answer);
    template <class O>
    void After(O& owner, Delay delay, std::function<void()> answer) {
        After(engine::LifetimeOf(owner).GetWeak(), delay, std::move(answer));
    }

    // A tick every `period` while `tick` returns true and the owner lives. Each is due one period after the
    // previous one was due, not after it ran, so late frames do not make the ticks drift.
    void Every(engine::Lifetime::Weak owner, Delay period, std::function<bool()> tick);

    size_t Pending() const { return pending_.size(); }
    size_t Withheld() const { return withheld_; }

private:
    struct Entry {
        int64_t dueNs;
        int64_t frame;
        uint64_t seq;
        engine::Lifetime::Weak owner;
        std::function<void()> answer;
    };
    void Run();
    void Repeat(engine::Lifetime::Weak owner, int64_t dueNs, int64_t periodNs, std::shared_ptr<std::function<bool()>> tick);

    engine::Engine& engine_;
    std::vector<Entry> pending_;
    uint64_t nextSeq_ = 0;
    size_t withheld_ = 0;
};

}  // namespace sdk
