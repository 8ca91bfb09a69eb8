/*
 * Sources and tokens share one CancelState; cancelling sets its flag, queues the parked waits for
 * the next task phase, then runs the registered callbacks. A linked source subscribes to its
 * parent's callbacks, so a cancel passes down inside the parent's Cancel(). Dispose() drops those
 * subscriptions and blocks later cancels, while tokens can still read the flag.
 */
#include "engine/task/CancelToken.h"

#include "engine/Log.h"
#include "engine/task/Task.h"

namespace engine {

bool IsOperationCanceled(const std::exception_ptr& e) {
    if (!e) return false;
    try {
        std::rethrow_exception(e);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool CancelToken::IsCancellationRequested() const { return state_ && state_->canceled; }

Callback<>::Connection CancelToken::RegisterWith(Lifetime& owner, std::function<void()> fn) const {
    if (!state_ || owner.Ended()) return {};
    // The flag is set before the callbacks run, so one registered from inside a cancel callback
    // also runs here at once.
    if (state_->canceled) {
        try {
            fn();
        } catch (...) {
            Log::Exception("cancel callback", std::current_exception());
        }
        return {};
    }
    return state_->callbacks.Add(owner, std::move(fn));
}

CancelSource::CancelSource() : state_(std::make_shared<detail::CancelState>()) {}

CancelSource CancelSource::Linked(std::initializer_list<CancelToken> parents) {
    CancelSource s;
    for (const auto& p : parents) s.Link(p);
    return s;
}

CancelSource& CancelSource::operator=(CancelSource&& o) noexcept {
    if (this != &o) {
        // Tokens can outlive the source and keep the old state, with its parent links, so it must
        // be unlinked before being replaced.
        Dispose();
        state_ = std::move(o.state_);
    }
    return *this;
}

bool CancelSource::IsCancellationRequested() const { return state_ && state_->canceled; }
bool CancelSource::IsDisposed() const { return !state_ || state_->disposed; }

void CancelSource::Cancel() {
    if (!state_) return;
    if (state_->disposed) {
        Log::Warning("Task", "Cancel() on a disposed cancel source is ignored");
        return;
    }
    state_->Cancel();
}

void CancelSource::Link(CancelToken parent) {
    if (!state_ || !parent.state_ || state_->disposed) return;
    if (parent.state_->canceled) {
        state_->Cancel();
        return;
    }
    // Weak, so a parent's list does not keep a dropped child alive.
    std::weak_ptr<detail::CancelState> child = state_;
    state_->parents.push_back(parent.state_->callbacks.Subscribe([child] {
        if (auto s = child.lock(); s && !s->disposed) s->Cancel();
    }));
}

void CancelSource::Dispose() noexcept {
    if (!state_ || state_->disposed) return;
    state_->disposed = true;
    state_->parents.clear();
}

namespace detail {

void CancelState::Cancel() {
    if (canceled) return;
    canceled = true;
    // A callback may drop the last source or token, which would free this state in mid-call.
    auto keep = shared_from_this();
    // The waits only move to the next task phase; nothing resumes inside Cancel().
    while (Hook* h = waits.PopFront()) static_cast<WaitBase*>(h->owner)->CancelFromToken();
    callbacks.InvokeOnce("cancel callback");
}

}  // namespace detail
}  // namespace engine
