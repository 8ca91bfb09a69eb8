/*
 * Carries a task frame from creation to destruction and keeps its links to its wait, owner,
 * awaiter and Task handle in step. Parking puts a wait into a phase or completion list and, if
 * cancellable, into its token's list; resuming takes it out of both. A finished frame passes
 * control straight to its awaiter. When the owner ends, a suspended frame is destroyed at once,
 * while a running one is marked and goes when it next parks or finishes.
 */
#include "engine/task/Task.h"

#include <string>

#include "engine/Log.h"
#include "engine/TypeName.h"
#include "engine/task/TaskScheduler.h"

namespace engine::detail {

// --- WaitBase ------------------------------------------------------------------------------------

WaitBase::~WaitBase() {
    hook_.Unlink();
    tokenHook_.Unlink();
    // Destroying a suspended frame destroys this awaiter before the promise, so the promise must
    // forget it here.
    if (promise_ && promise_->pending_ == this) promise_->pending_ = nullptr;
}

WaitBase::Parked WaitBase::ParkFrame(std::coroutine_handle<> h, TaskPromiseBase& p, Where where, bool cancellable,
                                     HookList* list) {
    if (p.doomed_) {
        // Its owner ended while it ran: this is the first moment the frame can go.
        p.running_ = false;
        h.destroy();
        return Parked::Destroyed;
    }
    handle_ = h;
    promise_ = &p;
    scheduler_ = p.scheduler_;
    if (cancellable) {
        // A token given to the wait itself wins over the task's.
        if (!token_.CanBeCanceled()) token_ = p.token_;
        // Nothing is linked yet and the frame simply goes on running: CheckResume() throws in
        // place of a suspension.
        if (token_.IsCancellationRequested()) {
            canceled_ = true;
            return Parked::Resume;
        }
    }
    p.running_ = false;
    p.pending_ = this;
    switch (where) {
        case Where::Tasks: scheduler_->tasks_.PushBack(hook_); break;
        case Where::EndOfFrame: scheduler_->endOfFrame_.PushBack(hook_); break;
        case Where::None:
            if (list) list->PushBack(hook_);
            break;
    }
    if (cancellable && token_.state_) token_.state_->waits.PushBack(tokenHook_);
    OnParked(*scheduler_);
    return Parked::Suspended;
}

void WaitBase::Unpark() {
    hook_.Unlink();
    tokenHook_.Unlink();
    if (promise_) {
        promise_->pending_ = nullptr;
        promise_->running_ = true;
    }
}

void WaitBase::ResumeNow() {
    if (!promise_ || !handle_) return;
    // Must come first: the resumed frame may move past this wait and destroy it, so no member is
    // touched after resume().
    Unpark();
    handle_.resume();
}

void WaitBase::ResumeAtTaskPhase() {
    if (!scheduler_) return;
    // From here on a cancel of the token no longer reaches this wait, which resumes normally.
    tokenHook_.Unlink();
    scheduler_->tasks_.PushBack(hook_);
}

void WaitBase::CheckResume() {
    if (canceled_) throw OperationCanceled();
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void WaitBase::CancelFromToken() {
    canceled_ = true;
    if (scheduler_ && !scheduler_->shuttingDown_) scheduler_->tasks_.PushBack(hook_);
}

void WaitBase::LoseChild() {
    canceled_ = true;
    // A wait on a task is parked in no list, so without this push the awaiting frame would never
    // resume.
    if (scheduler_ && !scheduler_->shuttingDown_) scheduler_->tasks_.PushBack(hook_);
}

// --- TaskPromiseBase -----------------------------------------------------------------------------

TaskPromiseBase::TaskPromiseBase() : scheduler_(&TaskScheduler::Current()) {
    frameHook_.owner = this;
    scheduler_->allFrames_.PushBack(frameHook_);
    ++scheduler_->frames_;
}

TaskPromiseBase::~TaskPromiseBase() {
    frameHook_.Unlink();
    --scheduler_->frames_;
    if (pending_) {
        pending_->hook_.Unlink();
        pending_->tokenHook_.Unlink();
        pending_->promise_ = nullptr;
        pending_ = nullptr;
    }
    RemoveOwnerHook();
    if (task_) {
        task_->p_ = nullptr;
        // A frame destroyed before its end leaves the handle lost, which reads as done and
        // cancelled.
        task_->lost_ = !done_;
        task_ = nullptr;
    }
    if (awaiter_) std::exchange(awaiter_, nullptr)->LoseChild();
}

void TaskPromiseBase::SetOwner(Lifetime& owner, const std::type_info* type) {
    ownerType_ = type;
    if (owner.Ended()) {
        // For a new frame InitialAwaiter acts on this before the body runs; for a started one
        // TieTo() does.
        startCanceled_ = true;
        return;
    }
    owner_ = &owner;
    ownerWeak_ = owner.GetWeak();
    ownerHook_ = owner.AddHook([this] { OnOwnerEnded(); });
}

void TaskPromiseBase::RemoveOwnerHook() noexcept {
    if (owner_ && ownerHook_ && ownerWeak_.Alive()) owner_->RemoveHook(ownerHook_);
    owner_ = nullptr;
    ownerHook_ = 0;
}

void TaskPromiseBase::OnOwnerEnded() noexcept {
    // Cleared first, so the frame's destructor does not try to remove a hook from an owner that is
    // ending.
    ownerHook_ = 0;
    owner_ = nullptr;
    if (!done_) RequestDestroy();
}

void TaskPromiseBase::RequestDestroy() noexcept {
    // Only a suspended coroutine may be destroyed, so a running one is left to ParkFrame() or
    // Finish().
    if (running_)
        doomed_ = true;
    else
        self_.destroy();
}

void TaskPromiseBase::LogUnobserved() noexcept {
    if (observed_ || !error_ || IsOperationCanceled(error_)) return;
    observed_ = true;
    std::string where = "task";
    if (ownerType_) where += " of " + TypeName(*ownerType_);
    // The name is there only for a task that fails while detached; once Finish() has cleared
    // owner_, a later drop logs just the type.
    if (ownerName_ && owner_ && ownerWeak_.Alive()) where += " on '" + ownerName_(ownerObject_) + "'";
    Log::Exception(where, error_);
}

std::coroutine_handle<> TaskPromiseBase::Finish() noexcept {
    running_ = false;
    done_ = true;
    if (detached_) LogUnobserved();
    RemoveOwnerHook();
    if (detached_ || doomed_) {
        // The frame is suspended at its final point, so it can be destroyed here, but no member
        // may be read afterwards.
        self_.destroy();
        return std::noop_coroutine();
    }
    if (awaiter_) {
        WaitBase* w = std::exchange(awaiter_, nullptr);
        TaskPromiseBase* parent = w->promise_;
        parent->pending_ = nullptr;
        parent->running_ = true;
        // The awaiting frame resumes directly, without waiting for a task phase.
        return w->handle_;
    }
    return std::noop_coroutine();
}

// --- TaskHandleBase ------------------------------------------------------------------------------

void TaskHandleBase::MoveFrom(TaskHandleBase& o) noexcept {
    p_ = std::exchange(o.p_, nullptr);
    lost_ = std::exchange(o.lost_, false);
    awaited_ = std::exchange(o.awaited_, false);
    // The frame writes to its handle when it is destroyed, so it must know the new address.
    if (p_) p_->task_ = this;
}

void TaskHandleBase::Release() noexcept {
    TaskPromiseBase* p = std::exchange(p_, nullptr);
    bool awaited = std::exchange(awaited_, false);
    if (!p) return;
    p->task_ = nullptr;
    // A finished frame is kept for its result until the handle goes, and is freed here.
    if (p->done_) {
        p->LogUnobserved();
        p->self_.destroy();
    } else if (awaited) {
        // Owned by its awaiter, which is going away.
        p->awaiter_ = nullptr;
        // With awaiter_ cleared, the frame's destructor will not queue a wait that is itself going
        // away.
        p->RequestDestroy();
    } else {
        // No handle is left to free the frame, so Finish() will do it.
        p->detached_ = true;
    }
}

void TaskHandleBase::TieTo(TaskOwner owner) {
    if (!p_ || p_->done_ || p_->HasOwner()) return;
    p_->SetOwner(owner.GetLifetime(), owner.Type());
    // The initial suspension is already past, so an ended owner has to be acted on here.
    if (p_->startCanceled_) p_->RequestDestroy();
}

void TaskHandleBase::Stop() noexcept {
    if (p_ && !p_->done_) p_->RequestDestroy();
}

void TaskHandleBase::CheckResult() {
    if (!p_) {
        if (lost_) throw OperationCanceled();
        throw std::logic_error("an empty task has no result");
    }
    if (!p_->done_) throw std::logic_error("the task has not finished");
    // Marked before the rethrow, so dropping the task later does not log an error the caller has
    // received.
    p_->observed_ = true;
    if (p_->error_) std::rethrow_exception(p_->error_);
}

}  // namespace engine::detail
