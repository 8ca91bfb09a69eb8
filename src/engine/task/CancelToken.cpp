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

void CancelToken::RegisterWith(Lifetime& owner, std::function<void()> fn) const {
    if (!state_ || owner.Ended()) return;
    if (state_->canceled) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception("cancel callback", e);
        }
        return;
    }
    state_->Add(std::move(fn), &owner);
}

CancelSource::CancelSource() : state_(std::make_shared<detail::CancelState>()) {}

CancelSource CancelSource::Linked(std::initializer_list<CancelToken> parents) {
    CancelSource s;
    for (const auto& p : parents) s.Link(p);
    return s;
}

CancelSource& CancelSource::operator=(CancelSource&& o) noexcept {
    if (this != &o) {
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
    std::weak_ptr<detail::CancelState> child = state_;
    uint64_t id = parent.state_->Add(
        [child] {
            if (auto s = child.lock(); s && !s->disposed) s->Cancel();
        },
        nullptr);
    state_->parents.push_back({parent.state_, id});
}

void CancelSource::Dispose() noexcept {
    if (!state_ || state_->disposed) return;
    state_->disposed = true;
    for (auto& link : state_->parents)
        if (auto p = link.parent.lock()) p->Remove(link.id);
    state_->parents.clear();
}

namespace detail {

CancelState::~CancelState() {
    for (auto& c : callbacks)
        if (c.owner && c.ownerWeak.Alive()) c.owner->RemoveHook(c.ownerHook);
}

uint64_t CancelState::Add(std::function<void()> fn, Lifetime* owner) {
    uint64_t id = nextId++;
    Callback c{id, std::move(fn), owner, {}, 0};
    if (owner) {
        c.ownerWeak = owner->GetWeak();
        std::weak_ptr<CancelState> self = weak_from_this();
        c.ownerHook = owner->AddHook([self, id] {
            if (auto s = self.lock()) {
                for (auto& cb : s->callbacks)
                    if (cb.id == id) cb.owner = nullptr;  // its hook is being run: do not remove it
                s->Remove(id);
            }
        });
    }
    callbacks.push_back(std::move(c));
    return id;
}

void CancelState::Remove(uint64_t id) {
    for (auto it = callbacks.begin(); it != callbacks.end(); ++it)
        if (it->id == id) {
            if (it->owner && it->ownerWeak.Alive()) it->owner->RemoveHook(it->ownerHook);
            callbacks.erase(it);
            return;
        }
}

void CancelState::Cancel() {
    if (canceled) return;
    canceled = true;
    auto keep = shared_from_this();
    // The waits only move to the next task phase; nothing resumes inside Cancel().
    while (Hook* h = waits.PopFront()) static_cast<WaitBase*>(h->owner)->CancelFromToken();
    auto pending = std::move(callbacks);
    callbacks.clear();
    for (auto& c : pending) {
        if (c.owner) {
            if (!c.ownerWeak.Alive()) continue;
            c.owner->RemoveHook(c.ownerHook);
        }
        try {
            c.fn();
        } catch (const std::exception& e) {
            Log::Exception("cancel callback", e);
        } catch (...) {
            Log::Error("[Exception] cancel callback: unknown exception");
        }
    }
}

}  // namespace detail
}  // namespace engine
