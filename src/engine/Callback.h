#pragma once
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Owner.h"
#include "engine/Subscription.h"

namespace engine {

// The engine's one list of "owner + function": the old generation's multicast callback fields, and underneath
// every listener list of the engine (application focus, animator events, load completions, frame phase hooks,
// cancellation, the message bus). Handlers are tied to an owner and dropped when it ends, or held by a handle
// that drops them when it goes (Subscribe). Invoking walks a snapshot, so handlers added meanwhile wait for the
// next invoke and handlers removed meanwhile (also by their owner ending) are skipped. Handlers run by
// `order`, then in the order added.
template <class... Args>
class Callback {
    struct Slot {
        uint64_t id = 0;
        int order = 0;
        std::function<void(Args...)> fn;
        bool owned = false;
        Lifetime::Weak owner;
        ScopedLifetimeHook hook;
        bool removed = false;

        bool Live() const { return !removed && (!owned || owner.Alive()); }
    };
    struct State {
        uint64_t nextId = 1;
        std::vector<std::shared_ptr<Slot>> slots;
        void Remove(uint64_t id) {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if ((*it)->id != id) continue;
                auto slot = std::move(*it);  // may be running: the snapshot keeps it alive until the invoke ends
                slots.erase(it);
                slot->removed = true;
                slot->hook.Reset();
                return;
            }
        }
    };

public:
    // Names one handler; removing through it after the handler is gone does nothing. Dropping it leaves the
    // handler to its owner; Scoped() (or handing it to a DisposeBag) makes a handle that removes it when dropped.
    class Connection {
    public:
        Connection() = default;
        void Disconnect() {
            if (auto s = state_.lock()) s->Remove(id_);
            state_.reset();
        }
        bool Connected() const {
            auto s = state_.lock();
            if (!s) return false;
            for (auto& slot : s->slots)
                if (slot->id == id_) return true;
            return false;
        }
        // Removes the handler when the handle is disposed or dropped, if its owner has not ended first.
        [[nodiscard]] Subscription Scoped() const {
            if (!state_.lock()) return {};
            return Subscription([c = *this]() mutable { c.Disconnect(); });
        }

    private:
        friend class Callback;
        Connection(std::weak_ptr<State> s, uint64_t id) : state_(std::move(s)), id_(id) {}
        std::weak_ptr<State> state_;
        uint64_t id_ = 0;
    };

    Callback() : state_(std::make_shared<State>()) {}
    // An invoke still running skips the handlers that have not been reached.
    ~Callback() { Clear(); }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;

    // Until `owner` ends or the connection is disconnected. Nothing is added for an owner that has ended.
    template <OwnerLike O, class F>
    Connection Add(O&& owner, F&& fn, int order = 0) {
        Lifetime& life = LifetimeOf(owner);
        if (life.Ended()) return {};
        auto slot = Insert(std::forward<F>(fn), order);
        slot->owned = true;
        slot->owner = life.GetWeak();
        std::weak_ptr<State> weak = state_;
        slot->hook = ScopedLifetimeHook(life, [weak, id = slot->id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
        return Connection(state_, slot->id);
    }
    // Until the returned handle is disposed or dropped: the handle is the owner.
    template <class F>
    [[nodiscard]] Subscription Subscribe(F&& fn, int order = 0) {
        auto slot = Insert(std::forward<F>(fn), order);
        return Connection(state_, slot->id).Scoped();
    }

    void Remove(Connection& connection) { connection.Disconnect(); }
    void Clear() {
        while (!state_->slots.empty()) state_->Remove(state_->slots.back()->id);
    }
    size_t Count() const { return state_->slots.size(); }
    bool Empty() const { return state_->slots.empty(); }

    // A throwing handler stops the later ones; the exception goes to the caller.
    void Invoke(Args... args) const {
        if (state_->slots.empty()) return;
        auto snapshot = state_->slots;
        for (auto& slot : snapshot)
            if (slot->Live()) slot->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    // As Invoke, but each handler's exception is logged (under `where`) and the later handlers still run.
    void InvokeCatching(Args... args) const { InvokeLogged("callback handler", args...); }
    void InvokeLogged(std::string_view where, Args... args) const {
        if (state_->slots.empty()) return;
        auto snapshot = state_->slots;
        for (auto& slot : snapshot) {
            if (!slot->Live()) continue;
            try {
                slot->fn(args...);
            } catch (...) {
                Log::Exception(where, std::current_exception());
            }
        }
    }

    // A one-shot list (a load's completion, the end of a play): as InvokeLogged, and each handler is removed as
    // it is reached. Handlers added meanwhile stay for the next call.
    void InvokeOnce(std::string_view where, Args... args) {
        if (state_->slots.empty()) return;
        auto snapshot = state_->slots;
        for (auto& slot : snapshot) {
            if (!slot->Live()) continue;
            state_->Remove(slot->id);
            try {
                slot->fn(args...);
            } catch (...) {
                Log::Exception(where, std::current_exception());
            }
        }
    }

private:
    template <class F>
    std::shared_ptr<Slot> Insert(F&& fn, int order) {
        auto slot = std::make_shared<Slot>();
        slot->id = state_->nextId++;
        slot->order = order;
        slot->fn = std::function<void(Args...)>(std::forward<F>(fn));
        auto& slots = state_->slots;
        auto at = std::upper_bound(slots.begin(), slots.end(), order,
                                   [](int o, const std::shared_ptr<Slot>& s) { return o < s->order; });
        return *slots.insert(at, std::move(slot));
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
