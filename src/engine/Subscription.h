/*
 * Holds one undo action and runs it at most once: on Dispose, on destruction or when another
 * handle is assigned over it. Moving passes the action on and leaves the source inactive.
 */
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// An RAII handle that undoes something (a bus subscription, a listener) when disposed or destroyed. Move-only.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
    // A moved-from std::function has an unspecified value, so the source is explicitly set to
    // null.
    Subscription(Subscription&& o) noexcept : dispose_(std::exchange(o.dispose_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Dispose();
            dispose_ = std::exchange(o.dispose_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose() noexcept {
        // The action is taken out before it runs, so a nested Dispose finds nothing to do.
        // Exceptions stop here because leaving a noexcept function would terminate the program.
        if (auto d = std::exchange(dispose_, nullptr)) {
            try {
                d();
            } catch (...) {
            }
        }
    }
    bool Active() const { return static_cast<bool>(dispose_); }

private:
    std::function<void()> dispose_;
};

}  // namespace engine
