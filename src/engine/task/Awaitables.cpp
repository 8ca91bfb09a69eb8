#include "engine/task/Awaitables.h"

#include <algorithm>

#include "engine/Time.h"

namespace engine {

namespace detail {
int64_t SecondsToNs(double seconds) {
    if (!(seconds > 0)) return 0;  // negative and NaN: no wait beyond the next phase
    return Time::FromSeconds(std::min(seconds, 1e9));
}
}  // namespace detail

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

Task<bool> WithTimeout(Task<> task, double seconds, TimeKind kind) {
    Task<>* watched = &task;  // a parameter of this frame: it lives as long as the wait
    bool inTime = co_await WaitUntil([watched] { return watched->IsDone(); }, seconds, {}, kind);
    if (!inTime) {
        task.Stop();
        co_return false;
    }
    co_await task;
    co_return true;
}

}  // namespace engine
