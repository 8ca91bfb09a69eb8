#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/Lifetime.h"
#include "engine/Owner.h"
#include "engine/task/CancelToken.h"
#include "engine/task/WaitList.h"

// Tasks: eager C++20 coroutines on the engine's main loop.
//
//   Task<> Door::Open() {                       // a member coroutine: owned by the component
//       co_await engine::Delay(0.5);            // resumes at the task phase 30 headless frames later
//       bool late = co_await engine::WaitUntil([this] { return ready_; }, 2.0);  // false after a 2 s time-out
//   }
//   Task<int> Count(engine::TaskOwner owner, engine::CancelToken token);  // a free coroutine: explicit owner
//   door.Open().Forget();                       // started without waiting (dropping the Task does the same)
//
// Ownership: a member coroutine of anything with `Lifetime& GetLifetime()` (components, scene objects, DI
// scopes and services) is owned by that object; a free coroutine is owned by its TaskOwner parameter, and a
// CancelToken parameter becomes the token of its waits. An awaited task is owned by its awaiter. When an owner
// ends, its suspended frames are destroyed at once (their RAII guards run, nothing resumes) and a task awaiting
// such a frame gets OperationCanceled at its next task phase. A task nobody awaits is detached when its Task is
// dropped; an exception ending a detached task is logged, OperationCanceled is not.
// Coroutine parameters are taken by value; raw pointers to engine objects never survive a co_await.

namespace engine {

class TaskScheduler;
enum class TimeKind { Scaled, Unscaled };

// The owner parameter of a free coroutine: `Task<> Blink(TaskOwner owner, Ref<Image> image)`, called as
// `Blink(*this, image)`. Only the frame's ownership reads it; do not use it after a co_await.
class TaskOwner {
public:
    TaskOwner(Lifetime& lifetime) : lifetime_(&lifetime) {}
    template <HasLifetime T>
        requires(!std::is_same_v<std::remove_cv_t<T>, TaskOwner>)
    TaskOwner(T& owner) : lifetime_(&owner.GetLifetime()), type_(&typeid(T)) {}

    Lifetime& GetLifetime() const { return *lifetime_; }
    const std::type_info* Type() const { return type_; }

private:
    Lifetime* lifetime_;
    const std::type_info* type_ = nullptr;
};

template <class T = void>
class Task;

namespace detail {

class TaskPromiseBase;

// One suspension of a task. It is the awaiter, so it lives in the suspended frame; while parked it is linked
// into the list it waits in (a phase of the scheduler, a completion source) and into its cancel token.
class WaitBase {
public:
    WaitBase() { hook_.owner = tokenHook_.owner = this; }
    // Copies (made before a suspension) are never parked.
    WaitBase(const WaitBase& o) : WaitBase() { token_ = o.token_; }
    WaitBase& operator=(const WaitBase&) = delete;
    virtual ~WaitBase();

    bool WasCanceled() const { return canceled_; }

    enum class Where { None, Tasks, EndOfFrame };
    enum class Parked { Suspended, Resume, Destroyed };

protected:

    // Polled at each run of the wait's phase: true to resume now. May throw; the exception goes to the task.
    virtual bool Due(TaskScheduler&) { return true; }
    // The wait has just been parked (the scheduler is known from here on).
    virtual void OnParked(TaskScheduler&) {}
    // A cancelled wait is about to resume and throw.
    virtual void OnCanceled() {}

    // Parks the frame of `h` (await_suspend calls this last). `list` is used with Where::None.
    // Suspended: parked. Resume: not suspended (the token is already cancelled). Destroyed: the frame's owner
    // ended while it ran, so it was destroyed here, with *this: touch nothing.
    template <class P>
    Parked Park(std::coroutine_handle<P> h, Where where, bool cancellable, HookList* list = nullptr) {
        return ParkFrame(h, h.promise(), where, cancellable, list);
    }
    // Undoes a Park that returned Suspended (the operation finished inside await_suspend).
    void Unpark();
    // Resumes the parked frame at once (completion callbacks).
    void ResumeNow();
    // Resumes the parked frame at the next task phase (instead of where it waits).
    void ResumeAtTaskPhase();
    // For await_resume: throws OperationCanceled when cancelled, or the error of the wait.
    void CheckResume();
    static bool Await(Parked p) { return p != Parked::Resume; }

    CancelToken token_;
    std::exception_ptr error_;

private:
    friend class engine::TaskScheduler;
    friend struct CancelState;
    friend class TaskPromiseBase;
    Parked ParkFrame(std::coroutine_handle<> h, TaskPromiseBase& p, Where where, bool cancellable, HookList* list);
    void CancelFromToken();   // the token was cancelled
    void LoseChild();         // the awaited frame was destroyed

    Hook hook_;
    Hook tokenHook_;
    std::coroutine_handle<> handle_;
    TaskPromiseBase* promise_ = nullptr;
    TaskScheduler* scheduler_ = nullptr;
    bool canceled_ = false;
};

class TaskHandleBase;

// What every task frame carries: ownership, its token, its result state and who awaits it.
class TaskPromiseBase {
public:
    TaskPromiseBase();
    ~TaskPromiseBase();
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    struct InitialAwaiter {
        TaskPromiseBase* p;
        bool await_ready() const noexcept { return !p->startCanceled_; }
        // The owner ended before the call: the body never runs.
        void await_suspend(std::coroutine_handle<> h) noexcept {
            p->running_ = false;
            h.destroy();
        }
        void await_resume() const noexcept {}
    };
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            return h.promise().Finish();
        }
        void await_resume() const noexcept {}
    };

    InitialAwaiter initial_suspend() noexcept { return {this}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

    // The first owner and the first token among the coroutine's arguments (for a member coroutine the first is
    // the object itself).
    template <class... A>
    void ConsiderArgs(A&... args) {
        (Consider(args), ...);
    }
    template <class A>
    void Consider(A& a) {
        using U = std::remove_cv_t<A>;
        if constexpr (std::is_same_v<U, CancelToken>) {
            if (!token_.CanBeCanceled()) token_ = a;
        } else if constexpr (std::is_same_v<U, TaskOwner>) {
            if (!owner_) SetOwner(a.GetLifetime(), a.Type());
        } else if constexpr (HasLifetime<A>) {
            if (owner_) return;
            SetOwner(a.GetLifetime(), &typeid(U));
            if constexpr (requires { std::string(a.GetName()); }) {
                ownerObject_ = &a;
                ownerName_ = [](const void* o) { return std::string(static_cast<A*>(const_cast<void*>(o))->GetName()); };
            }
        }
    }
    void SetOwner(Lifetime& owner, const std::type_info* type);
    bool HasOwner() const { return owner_ != nullptr; }

    // Destroys the frame now, or at its next suspension while it runs.
    void RequestDestroy() noexcept;

protected:
    void SetHandle(std::coroutine_handle<> h) { self_ = h; }

private:
    friend class WaitBase;
    friend class TaskHandleBase;
    friend class engine::TaskScheduler;
    template <class T>
    friend class TaskAwaiter;

    std::coroutine_handle<> Finish() noexcept;
    void OnOwnerEnded() noexcept;
    void RemoveOwnerHook() noexcept;
    void LogUnobserved() noexcept;

    std::coroutine_handle<> self_;
    TaskScheduler* scheduler_ = nullptr;
    Hook frameHook_;
    Lifetime* owner_ = nullptr;
    Lifetime::Weak ownerWeak_;
    uint64_t ownerHook_ = 0;
    const std::type_info* ownerType_ = nullptr;
    // For the log of a failed detached task: the owner's object name, read while the owner lives.
    const void* ownerObject_ = nullptr;
    std::string (*ownerName_)(const void*) = nullptr;

protected:
    CancelToken token_;
    std::exception_ptr error_;

private:
    WaitBase* pending_ = nullptr;  // the wait this frame is parked in
    WaitBase* awaiter_ = nullptr;  // the wait of the task awaiting this one
    TaskHandleBase* task_ = nullptr;
    bool running_ = true;
    bool done_ = false;
    bool detached_ = false;
    bool doomed_ = false;
    bool observed_ = false;
    bool startCanceled_ = false;
};

// The untyped part of Task<T>: the link to its frame, kept up to date by the frame.
class TaskHandleBase {
public:
    bool IsDone() const { return !p_ ? lost_ : p_->done_; }
    bool IsCanceled() const { return p_ ? (p_->done_ && IsOperationCanceled(p_->error_)) : lost_; }
    bool IsFaulted() const { return p_ && p_->done_ && p_->error_ && !IsOperationCanceled(p_->error_); }
    bool IsCompletedSuccessfully() const { return p_ && p_->done_ && !p_->error_; }
    std::exception_ptr Exception() const { return p_ ? p_->error_ : nullptr; }
    bool IsValid() const { return p_ != nullptr || lost_; }
    // Detaches the task: it runs on without anyone waiting for it.
    void Forget() noexcept { Release(); }
    // Ties the frame to `owner` when it has none yet (ends at once when the owner already has).
    void TieTo(TaskOwner owner);
    // Ends an unfinished task as its owner's end would: the frame is destroyed now (at its next suspension
    // while it runs), its guards run, and a task awaiting it gets OperationCanceled at its next task phase.
    void Stop() noexcept;

protected:
    TaskHandleBase() = default;
    explicit TaskHandleBase(TaskPromiseBase* p) : p_(p) { p->task_ = this; }
    ~TaskHandleBase() { Release(); }
    void MoveFrom(TaskHandleBase& o) noexcept;
    void Release() noexcept;
    // Throws what the finished frame ended with (OperationCanceled when it was destroyed).
    void CheckResult();

    template <class T>
    friend class TaskAwaiter;
    friend class TaskPromiseBase;
    TaskPromiseBase* p_ = nullptr;
    bool lost_ = false;     // the frame was destroyed before it finished
    bool awaited_ = false;  // a co_await took it: it is owned by its awaiter
};

template <class T>
class TaskPromise;
template <class T>
class TaskPromiseOf;

template <class T>
class TaskAwaiter : public WaitBase {
public:
    explicit TaskAwaiter(Task<T>& task) : task_(&task) { task.awaited_ = true; }
    ~TaskAwaiter() override {
        if (task_->p_ && task_->p_->awaiter_ == this) task_->p_->awaiter_ = nullptr;
    }
    bool await_ready() const noexcept { return !task_->p_ || task_->IsDone(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        if (task_->p_->awaiter_) throw std::logic_error("a task is awaited by two tasks at once");
        task_->p_->awaiter_ = this;
        return Await(Park(h, Where::None, false));
    }
    T await_resume() {
        CheckResume();
        return task_->TakeResult();
    }

private:
    Task<T>* task_;
};

// Turns a cancelled wait into a flag: `bool canceled = co_await Delay(1, token).SuppressCancel();`.
template <class A>
class SuppressCancelAwaiter {
public:
    explicit SuppressCancelAwaiter(A inner) : inner_(std::move(inner)) {}
    bool await_ready() { return inner_.await_ready(); }
    template <class H>
    auto await_suspend(H h) {
        return inner_.await_suspend(h);
    }
    bool await_resume() {
        try {
            inner_.await_resume();
            return false;
        } catch (const OperationCanceled&) {
            return true;
        }
    }

private:
    A inner_;
};

// Gives awaitables the suppressing form.
template <class Self>
class Suppressible {
public:
    SuppressCancelAwaiter<Self> SuppressCancel() const& { return SuppressCancelAwaiter<Self>(static_cast<const Self&>(*this)); }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task : public detail::TaskHandleBase {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    Task(Task&& o) noexcept { MoveFrom(o); }
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Release();
            MoveFrom(o);
        }
        return *this;
    }
    ~Task() = default;

    // The value of a finished task; throws what it ended with.
    T Result() {
        return TakeResult();
    }

    detail::TaskAwaiter<T> operator co_await() & { return detail::TaskAwaiter<T>(*this); }
    detail::TaskAwaiter<T> operator co_await() && { return detail::TaskAwaiter<T>(*this); }
    // `bool canceled = co_await task.SuppressCancel();` (the value, if any, is dropped).
    detail::SuppressCancelAwaiter<detail::TaskAwaiter<T>> SuppressCancel() {
        return detail::SuppressCancelAwaiter<detail::TaskAwaiter<T>>(detail::TaskAwaiter<T>(*this));
    }

private:
    friend class detail::TaskPromiseOf<T>;
    friend class detail::TaskAwaiter<T>;
    explicit Task(detail::TaskPromiseBase* p) : TaskHandleBase(p) {}
    T TakeResult() {
        CheckResult();
        if constexpr (!std::is_void_v<T>) return std::move(*static_cast<detail::TaskPromise<T>*>(p_)->value_);
    }
};

namespace detail {

// What a task's promise has whatever its result: the owner and token read from the arguments, the handle.
template <class T>
class TaskPromiseOf : public TaskPromiseBase {
public:
    TaskPromiseOf() = default;
    template <class... A>
    explicit TaskPromiseOf(A&... args) {
        ConsiderArgs(args...);
    }
    Task<T> get_return_object() {
        SetHandle(std::coroutine_handle<TaskPromise<T>>::from_promise(static_cast<TaskPromise<T>&>(*this)));
        return Task<T>(this);
    }
};

template <class T>
class TaskPromise : public TaskPromiseOf<T> {
public:
    using TaskPromiseOf<T>::TaskPromiseOf;
    template <class V>
    void return_value(V&& v) {
        value_.emplace(std::forward<V>(v));
    }
    std::optional<T> value_;
};

template <>
class TaskPromise<void> : public TaskPromiseOf<void> {
public:
    using TaskPromiseOf<void>::TaskPromiseOf;
    void return_void() {}
};

}  // namespace detail
}  // namespace engine
