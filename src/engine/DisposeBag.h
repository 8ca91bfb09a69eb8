#pragma once
#include <utility>
#include <vector>

#include "engine/Subscription.h"

namespace engine {

// Collects subscriptions and disposes them together (newest first), at Dispose() or when it is destroyed.
class DisposeBag {
public:
    DisposeBag() = default;
    DisposeBag(const DisposeBag&) = delete;
    DisposeBag& operator=(const DisposeBag&) = delete;
    ~DisposeBag() { Dispose(); }

    void Add(Subscription s) { items_.push_back(std::move(s)); }
    DisposeBag& operator+=(Subscription s) { Add(std::move(s)); return *this; }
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
