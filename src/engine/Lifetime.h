#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine {

// What anything that can call back later is tied to. Components, scene objects and DI scopes each own one;
// when it ends, the hooks registered on it run (newest first), so tweens, task frames, callback connections
// and subscriptions tied to it die with their owner. A LifetimeWeak can be kept by whoever must later ask
// whether the owner is still there, without keeping it alive.
class Lifetime {
    struct State {
        bool ended = false;
        uint64_t nextId = 1;
        std::vector<std::pair<uint64_t, std::function<void()>>> hooks;
    };

public:
    class Weak {
    public:
        Weak() = default;
        bool Alive() const { auto s = state_.lock(); return s && !s->ended; }
        bool operator==(const Weak& o) const { return !state_.owner_before(o.state_) && !o.state_.owner_before(state_); }

    private:
        friend class Lifetime;
        explicit Weak(std::weak_ptr<State> s) : state_(std::move(s)) {}
        std::weak_ptr<State> state_;
    };

    Lifetime() : state_(std::make_shared<State>()) {}
    ~Lifetime() { End(); }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    bool Ended() const { return state_->ended; }
    Weak GetWeak() const { return Weak(state_); }

    // Runs `hook` when this lifetime ends; at once if it already has. Returns an id for RemoveHook.
    uint64_t AddHook(std::function<void()> hook) {
        if (state_->ended) {
            hook();
            return 0;
        }
        uint64_t id = state_->nextId++;
        state_->hooks.emplace_back(id, std::move(hook));
        return id;
    }
    void RemoveHook(uint64_t id) {
        auto& h = state_->hooks;
        for (auto it = h.begin(); it != h.end(); ++it)
            if (it->first == id) { h.erase(it); return; }
    }

    // Ends once: the hooks run newest first; a hook added while ending runs too. Never throws.
    void End() noexcept {
        if (state_->ended) return;
        state_->ended = true;
        while (!state_->hooks.empty()) {
            auto hook = std::move(state_->hooks.back().second);
            state_->hooks.pop_back();
            try {
                hook();
            } catch (const std::exception& e) {
                Log::Exception("lifetime end", e);
            } catch (...) {
                Log::Error("[Exception] lifetime end: unknown exception");
            }
        }
    }

private:
    std::shared_ptr<State> state_;
};

// Ends `lifetime` when it is destroyed. Declared as the last member of a class, it ends the class's tasks and
// callbacks before any of its members goes, also when `lifetime` belongs to a base (whose destructor would run
// only after the members are gone).
class EndsLifetimeFirst {
public:
    explicit EndsLifetimeFirst(Lifetime& lifetime) : lifetime_(lifetime) {}
    ~EndsLifetimeFirst() { lifetime_.End(); }
    EndsLifetimeFirst(const EndsLifetimeFirst&) = delete;
    EndsLifetimeFirst& operator=(const EndsLifetimeFirst&) = delete;

private:
    Lifetime& lifetime_;
};

// Anything that can own callbacks, tasks and tweens: components, scene objects, DI scopes and services that
// expose the lifetime they live by. APIs taking an "owner" accept any of these or a Lifetime itself.
template <class T>
concept HasLifetime = requires(T& t) {
    { t.GetLifetime() } -> std::same_as<Lifetime&>;
};

inline Lifetime& LifetimeOf(Lifetime& lifetime) { return lifetime; }
template <HasLifetime T>
Lifetime& LifetimeOf(T& owner) {
    return owner.GetLifetime();
}

}  // namespace engine
