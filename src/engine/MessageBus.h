#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Callback.h"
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
        auto& ch = GetChannel<T, SyncHandlers<T>, T>();
        if constexpr (IsBufferedMessage<T>) ch.last = message;
        ch.handlers.InvokeLogged(kWhere, message);
    }
    // Starts every asynchronous handler of T (each runs until it first suspends) and returns without waiting.
    template <class T>
    void PublishAsync(const T& message, CancelToken token = {}) {
        GetChannel<Async<T>, AsyncHandlers<T>, T>().handlers.InvokeLogged(kWhere, message, token);
    }
    template <class T>
    void PublishEmpty() {
        Publish(T{});
    }

    // The handler takes `const T&`. The subscription lasts until the handle is disposed (or dropped).
    template <class T, class F>
    Subscription Subscribe(F&& handler) {
        return AddSync<T>(nullptr, std::forward<F>(handler));
    }
    // As above, and it also ends when `owner` ends.
    template <class T, OwnerLike O, class F>
    Subscription Subscribe(O&& owner, F&& handler) {
        return AddSync<T>(&LifetimeOf(owner), std::forward<F>(handler));
    }
    // The handler is `Task<>(T message, CancelToken token)`. A capturing lambda must not be the coroutine
    // itself: let it return a member coroutine's task, `[this](T m, CancelToken t) { return OnToggle(m, t); }`.
    template <class T, class F>
    Subscription SubscribeAsync(F&& handler) {
        return AddAsync<T>(nullptr, std::forward<F>(handler));
    }
    template <class T, OwnerLike O, class F>
    Subscription SubscribeAsync(O&& owner, F&& handler) {
        return AddAsync<T>(&LifetimeOf(owner), std::forward<F>(handler));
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
        return static_cast<const Channel<T, SyncHandlers<T>>&>(*it->second).last;
    }

private:
    static constexpr std::string_view kWhere = "bus handler";

    struct ChannelBase {
        virtual ~ChannelBase() = default;
        virtual size_t Count() const = 0;
    };
    template <class T>
    using SyncHandlers = Callback<const T&>;
    template <class T>
    using AsyncHandlers = Callback<const T&, CancelToken>;
    template <class T>
    struct Async {};  // the key of T's asynchronous channel

    template <class T, class Handlers>
    struct Channel : ChannelBase {
        Handlers handlers;
        std::optional<T> last;
        size_t Count() const override { return handlers.Count(); }
    };
    struct State {
        std::unordered_map<std::type_index, std::unique_ptr<ChannelBase>> channels;
    };

    template <class Key, class Handlers, class T>
    Channel<T, Handlers>& GetChannel() {
        auto& slot = state_->channels[typeid(Key)];
        if (!slot) slot = std::make_unique<Channel<T, Handlers>>();
        return static_cast<Channel<T, Handlers>&>(*slot);
    }
    size_t Count(std::type_index key) const {
        auto it = state_->channels.find(key);
        return it == state_->channels.end() ? 0 : it->second->Count();
    }

    // Owned: until the owner ends or the handle goes; otherwise until the handle goes.
    template <class C, class F>
    static Subscription Connect(C& handlers, Lifetime* owner, F&& fn) {
        if (!owner) return handlers.Subscribe(std::forward<F>(fn));
        return handlers.Add(*owner, std::forward<F>(fn)).Scoped();
    }

    template <class T, class F>
    Subscription AddSync(Lifetime* owner, F&& fn) {
        if (owner && owner->Ended()) return {};
        auto& ch = GetChannel<T, SyncHandlers<T>, T>();
        if constexpr (IsBufferedMessage<T>) {
            // The new handler alone gets the kept message at once.
            auto handler = std::make_shared<std::function<void(const T&)>>(std::forward<F>(fn));
            Subscription sub = Connect(ch.handlers, owner, [handler](const T& m) { (*handler)(m); });
            if (ch.last) {
                T copy = *ch.last;  // the handler may publish and replace the kept value
                try {
                    (*handler)(copy);
                } catch (...) {
                    Log::Exception(kWhere, std::current_exception());
                }
            }
            return sub;
        } else {
            return Connect(ch.handlers, owner, std::forward<F>(fn));
        }
    }
    template <class T, class F>
    Subscription AddAsync(Lifetime* owner, F&& fn) {
        if (owner && owner->Ended()) return {};
        auto& ch = GetChannel<Async<T>, AsyncHandlers<T>, T>();
        std::function<Task<>(T, CancelToken)> start(std::forward<F>(fn));
        return Connect(ch.handlers, owner,
                       [start = std::move(start)](const T& m, CancelToken t) { start(m, t).Forget(); });
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
