/*
 * Drives waiting coroutines from two engine phases: each hook drains one wait list through Run,
 * which passes due or cancelled waits to Resume and puts the others back. A Due check that throws
 * also counts as due, with the exception stored in the wait. The destructor destroys leftover
 * frames without resuming them.
 */
#include "engine/task/TaskScheduler.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

TaskScheduler::TaskScheduler(Engine& engine) : engine_(engine) {
    engine.AddPhaseHook(FramePhase::Tasks, lifetime_, [this] { RunTasksPhase(); });
    engine.AddPhaseHook(FramePhase::EndOfFrame, lifetime_, [this] { RunEndOfFramePhase(); });
}

TaskScheduler::~TaskScheduler() {
    // Frames nobody owns and nothing resumes any more: their guards run, nothing resumes.
    shuttingDown_ = true;
    // Popping one frame at a time stays valid even if destroying a frame unlinks others from the
    // list.
    while (detail::Hook* h = allFrames_.PopFront()) {
        auto* p = static_cast<detail::TaskPromiseBase*>(h->owner);
        p->self_.destroy();
    }
    tasks_.Clear();
    endOfFrame_.Clear();
}

TaskScheduler& TaskScheduler::Current() { return Engine::Current().Module<TaskScheduler>(); }

int64_t TaskScheduler::NowNs(TimeKind kind) const {
    const Time& t = engine_.GetTime();
    return kind == TimeKind::Scaled ? t.TimeNs() : t.UnscaledTimeNs();
}

int64_t TaskScheduler::Frame() const { return engine_.GetTime().FrameCount(); }

void TaskScheduler::RunTasksPhase() { Run(tasks_); }
void TaskScheduler::RunEndOfFramePhase() { Run(endOfFrame_); }

void TaskScheduler::Resume(detail::WaitBase& w) {
    // Unpark comes before the resume, because the resumed coroutine may wait again or end, and w
    // may then be gone.
    w.Unpark();
    if (w.canceled_) {
        try {
            w.OnCanceled();
        } catch (const std::exception& e) {
            Log::Exception("task cancel", e);
        }
    }
    w.handle_.resume();
}

void TaskScheduler::Run(detail::HookList& list) {
    // Waits added while this runs are in `list` again and wait for the next run of the phase.
    detail::HookList batch, keep;
    batch.Append(list);
    while (detail::Hook* h = batch.PopFront()) {
        auto& w = *static_cast<detail::WaitBase*>(h->owner);
        bool due = w.canceled_;
        if (!due) {
            try {
                due = w.Due(*this);
            } catch (...) {
                w.error_ = std::current_exception();
                due = true;
            }
        }
        if (due)
            Resume(w);
        else
            keep.PushBack(*h);
    }
    // Older waits go in front of those added during the run: with A and B queued, if A waits again
    // and B is not due, the list becomes B, A.
    list.Prepend(keep);
}

}  // namespace engine
