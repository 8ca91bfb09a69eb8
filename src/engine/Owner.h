#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Lifetime.h"

namespace engine {

// "Owner" parameters take a Lifetime or anything that has one (a component, a scene object, a DI scope), by
// reference or by pointer.
template <class T>
    requires HasLifetime<T> || std::same_as<T, Lifetime>
Lifetime& LifetimeOf(T* owner) {
    return LifetimeOf(*owner);
}
template <class T>
concept OwnerLike = requires(std::remove_reference_t<T>& t) {
    { LifetimeOf(t) } -> std::same_as<Lifetime&>;
};

// A hook on an owner's lifetime that is removed again when this handle goes first. Move-only.
class ScopedLifetimeHook {
public:
    ScopedLifetimeHook() = default;
    ScopedLifetimeHook(Lifetime& lifetime, std::function<void()> hook)
        : lifetime_(&lifetime), weak_(lifetime.GetWeak()), id_(lifetime.AddHook(std::move(hook))) {}
    ScopedLifetimeHook(ScopedLifetimeHook&& o) noexcept
        : lifetime_(std::exchange(o.lifetime_, nullptr)), weak_(std::move(o.weak_)), id_(std::exchange(o.id_, 0)) {}
    ScopedLifetimeHook& operator=(ScopedLifetimeHook&& o) noexcept {
        if (this != &o) {
            Reset();
            lifetime_ = std::exchange(o.lifetime_, nullptr);
            weak_ = std::move(o.weak_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    ~ScopedLifetimeHook() { Reset(); }

    // A lifetime that has not ended still exists (it ends in its destructor at the latest), so the raw
    // pointer is safe to use while the weak handle reads alive.
    void Reset() noexcept {
        if (lifetime_ && id_ && weak_.Alive()) lifetime_->RemoveHook(id_);
        lifetime_ = nullptr;
        id_ = 0;
    }
    bool OwnerAlive() const { return weak_.Alive(); }

private:
    Lifetime* lifetime_ = nullptr;
    Lifetime::Weak weak_;
    uint64_t id_ = 0;
};

}  // namespace engine
