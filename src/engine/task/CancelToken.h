#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Callback.h"
#include "engine/Owner.h"
#include "engine/Subscription.h"
#include "engine/task/WaitList.h"

namespace engine {

// Thrown into a task whose wait was cancelled, at the task phase after the cancel. Never logged by the
// engine's boundaries: it is how a task is told to stop.
class OperationCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "operation canceled"; }
};

// True when `e` holds an OperationCanceled.
bool IsOperationCanceled(const std::exception_ptr& e);

namespace detail {
struct CancelState;
class WaitBase;
}  // namespace detail

// A read-only view of a CancelSource. A default token can never be cancelled.
class CancelToken {
public:
    CancelToken() = default;
    static CancelToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return state_ != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceled();
    }

    // Runs `fn` once, inside Cancel(), unless `owner` has ended by then; at once if already cancelled.
    // Exceptions are logged.
    template <OwnerLike O>
    Callback<>::Connection Register(O&& owner, std::function<void()> fn) const {
        return RegisterWith(LifetimeOf(owner), std::move(fn));
    }

    bool operator==(const CancelToken& o) const { return state_ == o.state_; }

private:
    friend class CancelSource;
    friend class detail::WaitBase;
    explicit CancelToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}
    Callback<>::Connection RegisterWith(Lifetime& owner, std::function<void()> fn) const;

    std::shared_ptr<detail::CancelState> state_;
};

// Cancels the waits of every task that holds its token. Linked sources are cancelled with any of their
// parents. Cancel() itself only marks the waits: each pending await throws OperationCanceled at the next task
// phase. Dispose() (also run by the destructor) unlinks it from its parents; cancelling after it is ignored.
class CancelSource {
public:
    CancelSource();
    explicit CancelSource(CancelToken parent) : CancelSource() { Link(parent); }
    static CancelSource Linked(std::initializer_list<CancelToken> parents);
    ~CancelSource() { Dispose(); }
    CancelSource(CancelSource&& o) noexcept : state_(std::move(o.state_)) {}
    CancelSource& operator=(CancelSource&& o) noexcept;
    CancelSource(const CancelSource&) = delete;
    CancelSource& operator=(const CancelSource&) = delete;

    CancelToken Token() const { return CancelToken(state_); }
    bool IsCancellationRequested() const;
    bool IsDisposed() const;
    void Cancel();
    // Cancelled when `parent` is; at once when it already is.
    void Link(CancelToken parent);
    void Dispose() noexcept;

private:
    std::shared_ptr<detail::CancelState> state_;
};

namespace detail {

struct CancelState : std::enable_shared_from_this<CancelState> {
    void Cancel();

    bool canceled = false;
    bool disposed = false;
    HookList waits;  // WaitBase token links
    Callback<> callbacks;
    std::vector<Subscription> parents;  // the links to the parents' lists, removed at Dispose
};

}  // namespace detail
}  // namespace engine
