#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Lifetime.h"
#include "engine/Log.h"

namespace engine {

// How one long-lived thing refers to another it does not own (a service, a manager, a storage): a pointer and
// the lifetime it lives by, read as null once that lifetime has ended. A call through an empty or dead handle
// does nothing and says so in the log, once per handle, so a grant that finds no receiver never vanishes
// unseen.
template <class T>
class WeakHandle {
public:
    WeakHandle() = default;
    // A target with a lifetime of its own; nullptr makes an empty handle.
    template <class U>
        requires HasLifetime<U> && std::is_convertible_v<U*, T*>
    WeakHandle(U* target) {
        if (target) *this = WeakHandle(*target, target->GetLifetime());
    }
    template <class U>
        requires HasLifetime<U> && std::is_convertible_v<U*, T*>
    WeakHandle(U& target) : WeakHandle(&target) {}
    // A target that lives as long as `lifetime` (an entry of a table that its manager owns, say).
    WeakHandle(T& target, Lifetime& lifetime) : target_(&target), alive_(lifetime.GetWeak()) {}
    WeakHandle(std::nullptr_t) {}

    // The target, or nullptr when there is none or it has ended. Use it at once: never keep the pointer.
    T* Get() const { return target_ && alive_.Alive() ? target_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // A target was given (it may have ended since).
    bool IsSet() const { return target_ != nullptr; }
    void Reset() { *this = WeakHandle(); }

    // Runs `fn(target)` and returns true when the target lives; otherwise logs `what` (once per handle) and
    // returns false. `what` is a text, or a function making it, called only when the log line is written.
    template <class W, class F>
        requires std::is_convertible_v<W, std::string_view> || std::is_invocable_r_v<std::string, W>
    bool Call(W&& what, F&& fn) const {
        if (T* t = Get()) {
            fn(*t);
            return true;
        }
        if (!warned_) {
            warned_ = true;
            std::string text;
            if constexpr (std::is_convertible_v<W, std::string_view>) text = std::string_view(what);
            else text = what();
            Log::Warning(text + (target_ ? ": its receiver has ended; ignored" : ": nothing receives it; ignored"));
        }
        return false;
    }

private:
    T* target_ = nullptr;
    Lifetime::Weak alive_;
    mutable bool warned_ = false;
};

}  // namespace engine
