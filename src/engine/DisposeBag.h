#pragma once
#include <concepts>
#include <utility>
#include <vector>

#include "engine/Subscription.h"

namespace engine {

// Collects subscriptions and disposes them together (newest first), at Dispose() or when it is destroyed.
// A callback connection put in it is removed then too (unless its owner ended first).
class DisposeBag {
public:
    DisposeBag() = default;
    DisposeBag(const DisposeBag&) = delete;
    DisposeBag& operator=(const DisposeBag&) = delete;
    ~DisposeBag() { Dispose(); }

    void Add(Subscription s) { items_.push_back(std::move(s)); }
    template <class Connection>
        requires requires(const Connection& c) {
            { c.Scoped() } -> std::same_as<Subscription>;
        }
    void Add(const Connection& connection) {
        Add(connection.Scoped());
    }
    template <class T>
    DisposeBag& operator+=(T&& item) {
        Add(std::forward<T>(item));
        return *this;
    }
    void Dispose() noexcept {
        while (!items_.empty()) {
            auto s = std::move(items_.back());
            items_.pop_back();
            s.Dispose();
        }
    }
    size_t Count() const { return items_.size(); }

private:
    std::vector<Subscription> items_;
};

}  // namespace engine
