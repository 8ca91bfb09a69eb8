#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/Lifetime.h"
#include "engine/task/Task.h"
#include "engine/task/WaitList.h"

namespace engine {

class Engine;

// The engine module that resumes waiting tasks: in the Tasks phase (next-frame waits, delays, wait-until
// polls, cancelled waits) and in the EndOfFrame phase (end-of-frame waits). A wait registered while its phase
// runs resumes at the next run of that phase. When the engine ends, frames still suspended are destroyed.
class TaskScheduler {
public:
    explicit TaskScheduler(Engine& engine);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler of the current engine.
    static TaskScheduler& Current();

    int64_t NowNs(TimeKind kind) const;
    int64_t Frame() const;
    // Task frames alive (suspended or finished but still held).
    size_t FrameCount() const { return frames_; }

    void RunTasksPhase();
    void RunEndOfFramePhase();

private:
    friend class detail::WaitBase;
    friend class detail::TaskPromiseBase;
    void Run(detail::HookList& list);
    static void Resume(detail::WaitBase& w);

    Engine& engine_;
    Lifetime lifetime_;
    detail::HookList tasks_;
    detail::HookList endOfFrame_;
    detail::HookList allFrames_;
    size_t frames_ = 0;
    bool shuttingDown_ = false;
};

}  // namespace engine
