#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Owner.h"

namespace engine {

// The old generation's multicast callback field. Handlers are tied to an owner and dropped when it ends.
// Invoking walks a snapshot, so handlers added meanwhile wait for the next invoke and handlers removed
// meanwhile (also by their owner ending) are skipped.
template <class... Args>
class Callback {
    struct Slot {
        uint64_t id = 0;
        std::function<void(Args...)> fn;
        Lifetime::Weak owner;
        ScopedLifetimeHook hook;
        bool removed = false;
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
    // Names one handler; removing through it after the handler is gone does nothing.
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

    template <OwnerLike O, class F>
    Connection Add(O&& owner, F&& fn) {
        Lifetime& life = LifetimeOf(owner);
        if (life.Ended()) return {};
        auto slot = std::make_shared<Slot>();
        slot->id = state_->nextId++;
        slot->fn = std::function<void(Args...)>(std::forward<F>(fn));
        slot->owner = life.GetWeak();
        std::weak_ptr<State> weak = state_;
        uint64_t id = slot->id;
        slot->hook = ScopedLifetimeHook(life, [weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
        state_->slots.push_back(std::move(slot));
        return Connection(state_, id);
    }

    void Remove(Connection& connection) { connection.Disconnect(); }
    void Clear() {
        while (!state_->slots.empty()) state_->Remove(state_->slots.back()->id);
    }
    size_t Count() const { return state_->slots.size(); }
    bool Empty() const { return state_->slots.empty(); }

    // In the order added. A throwing handler stops the later ones; the exception goes to the caller.
    void Invoke(Args... args) const {
        auto snapshot = state_->slots;
        for (auto& slot : snapshot)
            if (!slot->removed && slot->owner.Alive()) slot->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    // As Invoke, but each handler's exception is logged and the later handlers still run.
    void InvokeCatching(Args... args) const {
        auto snapshot = state_->slots;
        for (auto& slot : snapshot) {
            if (slot->removed || !slot->owner.Alive()) continue;
            try {
                slot->fn(args...);
            } catch (...) {
                Log::Exception("callback handler", std::current_exception());
            }
        }
    }

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
