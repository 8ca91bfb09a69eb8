#pragma once
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"

// What a task can wait for. Every wait takes an optional CancelToken (else the task's own token): cancelling
// it makes the await throw OperationCanceled at the next task phase; `.SuppressCancel()` returns true instead.
// Name an awaitable before awaiting it when it depends on a condition (`auto w = c ? Delay(1) : Delay(2);`).

namespace engine {

namespace detail {
int64_t SecondsToNs(double seconds);
}

// Resumes at the first task phase at which `seconds` of scaled (or unscaled) time have passed since the call.
class DelayAwaiter : public detail::WaitBase, public detail::Suppressible<DelayAwaiter> {
public:
    DelayAwaiter(double seconds, TimeKind kind, CancelToken token) : ns_(detail::SecondsToNs(seconds)), kind_(kind) {
        token_ = std::move(token);
    }
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return Await(Park(h, Where::Tasks, true));
    }
    void await_resume() { CheckResume(); }

protected:
    void OnParked(TaskScheduler& s) override { deadline_ = s.NowNs(kind_) + ns_; }
    bool Due(TaskScheduler& s) override { return s.NowNs(kind_) >= deadline_; }

private:
    int64_t ns_;
    TimeKind kind_;
    int64_t deadline_ = 0;
};

inline DelayAwaiter Delay(double seconds, CancelToken token = {}) { return {seconds, TimeKind::Scaled, std::move(token)}; }
inline DelayAwaiter Delay(double seconds, TimeKind kind, CancelToken token = {}) { return {seconds, kind, std::move(token)}; }

// Resumes at a phase run of a later frame than the call's: the task phase (NextFrame), or the end-of-frame
// phase (EndOfFrame: this frame's when it has not run yet; NextFrameEnd: the next frame's).
class FrameAwaiter : public detail::WaitBase, public detail::Suppressible<FrameAwaiter> {
public:
    FrameAwaiter(Where where, int frames, CancelToken token) : where_(where), frames_(frames) { token_ = std::move(token); }
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return Await(Park(h, where_, true));
    }
    void await_resume() { CheckResume(); }

protected:
    void OnParked(TaskScheduler& s) override { due_ = s.Frame() + frames_; }
    bool Due(TaskScheduler& s) override { return s.Frame() >= due_; }

private:
    Where where_;
    int frames_;
    int64_t due_ = 0;
};

inline FrameAwaiter NextFrame(CancelToken token = {}) { return {detail::WaitBase::Where::Tasks, 1, std::move(token)}; }
inline FrameAwaiter EndOfFrame(CancelToken token = {}) { return {detail::WaitBase::Where::EndOfFrame, 0, std::move(token)}; }
inline FrameAwaiter NextFrameEnd(CancelToken token = {}) { return {detail::WaitBase::Where::EndOfFrame, 1, std::move(token)}; }

// Waits until `condition` is true (WaitUntil) or false (WaitWhile). It is checked first at the call (no wait
// when it already holds), then at every task phase. With a time-out (seconds >= 0) the await returns false when
// it runs out; otherwise true. The condition lives in the frame and dies with it.
class ConditionAwaiter : public detail::WaitBase, public detail::Suppressible<ConditionAwaiter> {
public:
    ConditionAwaiter(std::function<bool()> condition, bool until, double timeoutSeconds, TimeKind kind, CancelToken token)
        : condition_(std::move(condition)),
          until_(until),
          timeoutNs_(timeoutSeconds >= 0 ? detail::SecondsToNs(timeoutSeconds) : -1),
          kind_(kind) {
        token_ = std::move(token);
    }
    bool await_ready() { return Holds(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return Await(Park(h, Where::Tasks, true));
    }
    bool await_resume() {
        CheckResume();
        return result_;
    }

protected:
    void OnParked(TaskScheduler& s) override { deadline_ = timeoutNs_ >= 0 ? s.NowNs(kind_) + timeoutNs_ : -1; }
    bool Due(TaskScheduler& s) override {
        if (Holds()) return true;
        if (deadline_ >= 0 && s.NowNs(kind_) >= deadline_) {
            result_ = false;
            return true;
        }
        return false;
    }

private:
    bool Holds() { return static_cast<bool>(condition_ && condition_()) == until_; }

    std::function<bool()> condition_;
    bool until_;
    int64_t timeoutNs_;
    TimeKind kind_;
    int64_t deadline_ = -1;
    bool result_ = true;
};

inline ConditionAwaiter WaitUntil(std::function<bool()> condition, CancelToken token = {}) {
    return {std::move(condition), true, -1, TimeKind::Scaled, std::move(token)};
}
inline ConditionAwaiter WaitUntil(std::function<bool()> condition, double timeoutSeconds, CancelToken token = {},
                                  TimeKind kind = TimeKind::Scaled) {
    return {std::move(condition), true, timeoutSeconds, kind, std::move(token)};
}
inline ConditionAwaiter WaitWhile(std::function<bool()> condition, CancelToken token = {}) {
    return {std::move(condition), false, -1, TimeKind::Scaled, std::move(token)};
}
inline ConditionAwaiter WaitWhile(std::function<bool()> condition, double timeoutSeconds, CancelToken token = {},
                                  TimeKind kind = TimeKind::Scaled) {
    return {std::move(condition), false, timeoutSeconds, kind, std::move(token)};
}

// --- completion from a callback --------------------------------------------------------------------------
//
// The adapter through which other modules make their operations awaitable. `start` runs at the co_await and
// receives a Completer; the operation calls it exactly once when it ends (it may do so at once, inside
// `start`). The awaiting task resumes inside that call, or at the next task phase with ResumeAt::TaskPhase.
// `onCancel` runs when the await is cancelled through its token, at the next task phase, just before
// OperationCanceled is thrown: stop the operation there. A completer called after the task is gone, or a
// second time, does nothing; a copy can be stored in the operation's own callback list.
//
//   // tweens: a task awaiting a tween resumes when it completes or is killed; cancelling kills it.
//   Task<> Fade(TaskOwner owner, tween::Tween t) {
//       co_await engine::AwaitCompletion<void>([t](engine::Completer<void> done) mutable { t.OnEnd(done); },
//                                              [t]() mutable { t.Kill(); });
//   }

enum class ResumeAt { Callback, TaskPhase };

namespace detail {
template <class T>
struct CompletionLink {
    WaitBase* wait = nullptr;
    bool completed = false;
    bool starting = false;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
};
}  // namespace detail

template <class T = void>
class Completer {
public:
    Completer() = default;
    template <class V = T>
        requires(!std::is_void_v<V>)
    void operator()(V value) const {
        if (auto l = Take()) {
            l->value.emplace(std::move(value));
            Wake(*l);
        }
    }
    void operator()() const
        requires std::is_void_v<T>
    {
        if (auto l = Take()) {
            l->value.emplace(true);
            Wake(*l);
        }
    }
    // Ends the await with an exception instead.
    void Fail(std::exception_ptr e) const {
        if (auto l = Take()) {
            l->error = std::move(e);
            Wake(*l);
        }
    }
    // False once completed or once the waiting task is gone.
    bool Pending() const { return link_ && !link_->completed && link_->wait; }

private:
    template <class U>
    friend class CallbackAwaiter;
    Completer(std::shared_ptr<detail::CompletionLink<T>> link, ResumeAt at) : link_(std::move(link)), at_(at) {}
    std::shared_ptr<detail::CompletionLink<T>> Take() const {
        if (!link_ || link_->completed) return nullptr;
        link_->completed = true;
        return link_->wait ? link_ : nullptr;
    }
    void Wake(detail::CompletionLink<T>& l) const;

    std::shared_ptr<detail::CompletionLink<T>> link_;
    ResumeAt at_ = ResumeAt::Callback;
};

template <class T = void>
class CallbackAwaiter : public detail::WaitBase, public detail::Suppressible<CallbackAwaiter<T>> {
public:
    CallbackAwaiter(std::function<void(Completer<T>)> start, std::function<void()> onCancel, CancelToken token, ResumeAt at)
        : start_(std::move(start)), onCancel_(std::move(onCancel)), at_(at) {
        token_ = std::move(token);
    }
    CallbackAwaiter(const CallbackAwaiter& o)
        : WaitBase(o), detail::Suppressible<CallbackAwaiter<T>>(), start_(o.start_), onCancel_(o.onCancel_), at_(o.at_) {}
    ~CallbackAwaiter() override {
        if (link_) link_->wait = nullptr;
    }

    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        link_ = std::make_shared<detail::CompletionLink<T>>();
        Parked parked = Park(h, Where::None, true);
        if (parked != Parked::Suspended) return parked == Parked::Destroyed;
        link_->wait = this;
        link_->starting = true;
        try {
            if (start_) start_(Completer<T>(link_, at_));
        } catch (...) {
            link_->completed = true;
            link_->error = std::current_exception();
        }
        link_->starting = false;
        if (!link_->completed) return true;
        Unpark();  // ended inside start: go on without suspending
        return false;
    }
    T await_resume() {
        CheckResume();
        if (link_->error) std::rethrow_exception(link_->error);
        if constexpr (!std::is_void_v<T>) return std::move(*link_->value);
    }

protected:
    void OnCanceled() override {
        if (link_) link_->wait = nullptr;
        if (onCancel_) onCancel_();
    }

private:
    template <class U>
    friend class Completer;
    void Wake() {
        if (WasCanceled()) return;
        if (at_ == ResumeAt::TaskPhase)
            ResumeAtTaskPhase();
        else
            ResumeNow();
    }

    std::function<void(Completer<T>)> start_;
    std::function<void()> onCancel_;
    ResumeAt at_;
    std::shared_ptr<detail::CompletionLink<T>> link_;
};

template <class T>
void Completer<T>::Wake(detail::CompletionLink<T>& l) const {
    if (l.starting) return;  // the awaiter sees it when `start` returns
    static_cast<CallbackAwaiter<T>*>(l.wait)->Wake();
}

template <class T = void>
CallbackAwaiter<T> AwaitCompletion(std::function<void(Completer<T>)> start, std::function<void()> onCancel = {},
                                   CancelToken token = {}, ResumeAt at = ResumeAt::Callback) {
    return CallbackAwaiter<T>(std::move(start), std::move(onCancel), std::move(token), at);
}

// --- completion source -----------------------------------------------------------------------------------

// A result set by hand. Every task awaiting it resumes inside the call that sets it, in the order they began
// to wait; awaiting a source already set does not wait. Only the first Set/Fail/Cancel counts.
template <class T = void>
class CompletionSource {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
    struct State {
        detail::HookList waiters;
        std::optional<Stored> value;
        std::exception_ptr error;
        bool done = false;
    };

public:
    class Awaiter : public detail::WaitBase, public detail::Suppressible<Awaiter> {
    public:
        Awaiter(std::shared_ptr<State> s, CancelToken token) : state_(std::move(s)) { token_ = std::move(token); }
        bool await_ready() const noexcept { return state_->done; }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> h) {
            return Await(Park(h, Where::None, true, &state_->waiters));
        }
        T await_resume() {
            CheckResume();
            if (state_->error) std::rethrow_exception(state_->error);
            if constexpr (!std::is_void_v<T>) return *state_->value;
        }

    private:
        friend class CompletionSource;
        void Wake() { ResumeNow(); }
        std::shared_ptr<State> state_;
    };

    CompletionSource() : state_(std::make_shared<State>()) {}

    bool IsDone() const { return state_->done; }
    template <class V = T>
        requires(!std::is_void_v<V>)
    bool TrySetResult(V value) {
        if (state_->done) return false;
        state_->value.emplace(std::move(value));
        return Finish();
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        if (state_->done) return false;
        state_->value.emplace(true);
        return Finish();
    }
    bool TrySetException(std::exception_ptr e) {
        if (state_->done) return false;
        state_->error = std::move(e);
        return Finish();
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }

    Awaiter Wait(CancelToken token = {}) const { return Awaiter(state_, std::move(token)); }
    Awaiter operator co_await() const { return Wait(); }

private:
    bool Finish() {
        state_->done = true;
        auto keep = state_;
        while (detail::Hook* h = keep->waiters.PopFront()) static_cast<Awaiter*>(h->owner)->Wake();
        return true;
    }
    std::shared_ptr<State> state_;
};

// --- WhenAll ---------------------------------------------------------------------------------------------

// Waits for every task; the first exception (in argument order) is rethrown once all have ended.
Task<> WhenAll(std::vector<Task<>> tasks);

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            results.push_back(co_await t);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    co_return results;
}

template <class... T>
    requires(sizeof...(T) > 1 && (std::is_void_v<T> && ...))
Task<> WhenAll(Task<T>... tasks) {
    std::vector<Task<>> all;
    (all.push_back(std::move(tasks)), ...);
    return WhenAll(std::move(all));
}

// True when `task` ends within `seconds`, rethrowing what it ended with; false on time-out, and then the task
// is stopped (its frame destroyed).
Task<bool> WithTimeout(Task<> task, double seconds, TimeKind kind = TimeKind::Scaled);

// An awaitable for any of these as a Task (to store it or hand it on).
template <class A>
Task<> AsTask(A awaitable) {
    co_await awaitable;
}

}  // namespace engine
