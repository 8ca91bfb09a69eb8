#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/EngineObject.h"

namespace engine {

// Thrown when a dead Ref is dereferenced; the engine's boundaries catch and log it.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

namespace detail {
[[noreturn]] void ThrowMissingReference(const std::type_info& type);
}

// A handle to a scene object or a component. It reads null once the object is gone, compares by identity, and
// stays non-null between Destroy() and the destroy phase (IsDestroying() tells).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            ptr_ = object;
            state_ = static_cast<const EngineObject*>(object)->GetRefState();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.Get()), state_(other.state_) {}

    T* Get() const { return state_ && state_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsDestroying() const { return state_ && state_->alive && state_->destroying; }
    // Alive and not being destroyed.
    bool IsUsable() const { return state_ && state_->alive && !state_->destroying; }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() { ptr_ = nullptr; state_.reset(); }
    // Identity for hashing and ordering (the same for every Ref to one object).
    const void* Identity() const { return state_.get(); }

    // Identity: two Refs to one object are equal, dead or not. A dead Ref also equals nullptr.
    template <class U>
    bool operator==(const Ref<U>& o) const { return state_ == o.state_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    template <class U>
    friend class Ref;

    T& Checked() const {
        T* p = Get();
        if (!p) detail::ThrowMissingReference(typeid(T));
        return *p;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<const RefState> state_;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.Identity()); }
};
