#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Owner.h"
#include "engine/Subscription.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"

namespace engine {

class Engine;

// A message type whose channel keeps its last message and hands it to each new subscriber at once:
//   struct SoundFlagChangedSignal { static constexpr bool Buffered = true; bool Value; };
template <class T>
inline constexpr bool IsBufferedMessage = requires { requires T::Buffered; };

// One typed publish/subscribe bus for the whole run. Publishing is synchronous, in subscription order, over
// a snapshot of the subscribers (a handler subscribed meanwhile waits for the next message, one disposed
// meanwhile is skipped); a message nobody listens to is dropped. The bus is a boundary: a throwing handler
// is logged and the others still run. Asynchronous channels (SubscribeAsync/PublishAsync) are a type's other
// kind: publishing starts every handler's task, each running to its first suspension, and returns.
class MessageBus {
public:
    MessageBus();
    explicit MessageBus(Engine&) : MessageBus() {}
    ~MessageBus();
    MessageBus(const MessageBus&) = delete;
    MessageBus& operator=(const MessageBus&) = delete;

    // The current engine's bus (the run's one).
    static MessageBus& Current();

    template <class T>
    void Publish(const T& message) {
        auto& ch = GetChannel<T, SyncFn<T>, T>();
        if constexpr (IsBufferedMessage<T>) ch.last = message;
        if (ch.handlers.empty()) return;
        auto snapshot = ch.handlers;
        for (auto& h : snapshot) Deliver(*h, [&](const SyncFn<T>& fn) { fn(message); });
    }
    // Starts every asynchronous handler of T (each runs until it first suspends) and returns without waiting.
    template <class T>
    void PublishAsync(const T& message, CancelToken token = {}) {
        auto& ch = GetChannel<Async<T>, AsyncFn<T>, T>();
        if (ch.handlers.empty()) return;
        auto snapshot = ch.handlers;
        for (auto& h : snapshot) Deliver(*h, [&](const AsyncFn<T>& fn) { fn(message, token).Forget(); });
    }
    template <class T>
    void PublishEmpty() {
        Publish(T{});
    }

    // The handler takes `const T&`. The subscription lasts until the handle is disposed (or dropped).
    template <class T, class F>
    Subscription Subscribe(F&& handler) {
        return Add<T, T, SyncFn<T>>(nullptr, std::forward<F>(handler));
    }
    // As above, and it also ends when `owner` ends.
    template <class T, OwnerLike O, class F>
    Subscription Subscribe(O&& owner, F&& handler) {
        return Add<T, T, SyncFn<T>>(&LifetimeOf(owner), std::forward<F>(handler));
    }
    // The handler is `Task<>(T message, CancelToken token)`. A capturing lambda must not be the coroutine
    // itself: let it return a member coroutine's task, `[this](T m, CancelToken t) { return OnToggle(m, t); }`.
    template <class T, class F>
    Subscription SubscribeAsync(F&& handler) {
        return Add<Async<T>, T, AsyncFn<T>>(nullptr, std::forward<F>(handler));
    }
    template <class T, OwnerLike O, class F>
    Subscription SubscribeAsync(O&& owner, F&& handler) {
        return Add<Async<T>, T, AsyncFn<T>>(&LifetimeOf(owner), std::forward<F>(handler));
    }

    // Plain and buffered subscribers of T, then asynchronous ones.
    template <class T>
    size_t SubscriberCount() const {
        return Count(typeid(T));
    }
    template <class T>
    size_t AsyncSubscriberCount() const {
        return Count(typeid(Async<T>));
    }
    // The kept message of a buffered channel, if one was published.
    template <class T>
        requires IsBufferedMessage<T>
    std::optional<T> Last() const {
        auto it = state_->channels.find(typeid(T));
        if (it == state_->channels.end()) return std::nullopt;
        return static_cast<const Channel<T, SyncFn<T>>&>(*it->second).last;
    }

private:
    struct ChannelBase {
        virtual ~ChannelBase() = default;
        virtual void Remove(uint64_t id) = 0;
        virtual size_t Count() const = 0;
    };
    template <class T>
    using SyncFn = std::function<void(const T&)>;
    template <class T>
    using AsyncFn = std::function<Task<>(T, CancelToken)>;
    template <class T>
    struct Async {};  // the key of T's asynchronous channel

    template <class Fn>
    struct Handler {
        uint64_t id = 0;
        Fn fn;
        bool owned = false;
        Lifetime::Weak owner;
        ScopedLifetimeHook hook;
        bool removed = false;
    };
    template <class T, class Fn>
    struct Channel : ChannelBase {
        std::vector<std::shared_ptr<Handler<Fn>>> handlers;
        std::optional<T> last;
        void Remove(uint64_t id) override {
            for (auto it = handlers.begin(); it != handlers.end(); ++it) {
                if ((*it)->id != id) continue;
                auto h = std::move(*it);  // a running handler stays alive in the publisher's snapshot
                handlers.erase(it);
                h->removed = true;
                h->hook.Reset();
                return;
            }
        }
        size_t Count() const override { return handlers.size(); }
    };
    struct State {
        uint64_t nextId = 1;
        std::unordered_map<std::type_index, std::unique_ptr<ChannelBase>> channels;
    };

    template <class Key, class Fn, class T>
    Channel<T, Fn>& GetChannel() {
        auto& slot = state_->channels[typeid(Key)];
        if (!slot) slot = std::make_unique<Channel<T, Fn>>();
        return static_cast<Channel<T, Fn>&>(*slot);
    }
    size_t Count(std::type_index key) const {
        auto it = state_->channels.find(key);
        return it == state_->channels.end() ? 0 : it->second->Count();
    }

    template <class Fn, class Call>
    static void Deliver(const Handler<Fn>& h, Call&& call) {
        if (h.removed || (h.owned && !h.owner.Alive())) return;
        try {
            call(h.fn);
        } catch (...) {
            Log::Exception("bus handler", std::current_exception());
        }
    }

    static Subscription MakeSubscription(const std::shared_ptr<State>& state, std::type_index type, uint64_t id);

    template <class Key, class T, class Fn, class F>
    Subscription Add(Lifetime* owner, F&& fn) {
        if (owner && owner->Ended()) return {};
        auto h = std::make_shared<Handler<Fn>>();
        h->id = state_->nextId++;
        h->fn = Fn(std::forward<F>(fn));
        Subscription sub = MakeSubscription(state_, typeid(Key), h->id);
        if (owner) {
            h->owned = true;
            h->owner = owner->GetWeak();
            std::weak_ptr<State> weak = state_;
            uint64_t id = h->id;
            h->hook = ScopedLifetimeHook(*owner, [weak, id] { RemoveHandler(weak, typeid(Key), id); });
        }
        auto& ch = GetChannel<Key, Fn, T>();
        ch.handlers.push_back(h);
        if constexpr (std::is_same_v<Key, T> && IsBufferedMessage<T>) {
            if (ch.last) {
                T copy = *ch.last;  // the handler may publish and replace the kept value
                Deliver(*h, [&](const Fn& f) { f(copy); });
            }
        }
        return sub;
    }

    static void RemoveHandler(const std::weak_ptr<State>& weak, std::type_index type, uint64_t id);

    std::shared_ptr<State> state_;
};

}  // namespace engine
