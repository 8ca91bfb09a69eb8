#pragma once
#include "engine/Lifetime.h"
#include "engine/Log.h"

namespace kinloom {

// An adapter or service handed to a live-ops service: kept with its owner's lifetime, so a call after the
// owner ended finds nothing instead of a dangling pointer.
template <class T>
class Held {
public:
    Held() = default;
    Held(T* object, engine::Lifetime& owner) : object_(object), owner_(owner.GetWeak()) {}
    T* Get() const { return object_ && owner_.Alive() ? object_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

private:
    T* object_ = nullptr;
    engine::Lifetime::Weak owner_;
};

}  // namespace kinloom
