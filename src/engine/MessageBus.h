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

namespace engine {

class Engine;

// A message type whose channel keeps its last message and hands it to each new subscriber at once:
//   struct SoundFlagChangedSignal { static constexpr bool Buffered = true; bool Value; };
template <class T>
inline constexpr bool IsBufferedMessage = requires { requires T::Buffered; };

// One typed publish/subscribe bus for the whole run. Publishing is synchronous, in subscription order, over
// a snapshot of the subscribers (a handler subscribed meanwhile waits for the next message, one disposed
// meanwhile is skipped); a message nobody listens to is dropped. The bus is a boundary: a throwing handler
// is logged and the others still run.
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
        Channel<T>& ch = GetChannel<T>();
        if constexpr (IsBufferedMessage<T>) ch.last = message;
        if (ch.handlers.empty()) return;
        auto snapshot = ch.handlers;
        for (auto& h : snapshot) Deliver(*h, message);
    }
    template <class T>
    void PublishEmpty() {
        Publish(T{});
    }

    // The handler takes `const T&`. The subscription lasts until the handle is disposed (or dropped).
    template <class T, class F>
    Subscription Subscribe(F&& handler) {
        return Add<T>(nullptr, std::forward<F>(handler));
    }
    // As above, and it also ends when `owner` ends.
    template <class T, OwnerLike O, class F>
    Subscription Subscribe(O&& owner, F&& handler) {
        return Add<T>(&LifetimeOf(owner), std::forward<F>(handler));
    }

    template <class T>
    size_t SubscriberCount() const {
        auto it = state_->channels.find(typeid(T));
        return it == state_->channels.end() ? 0 : it->second->Count();
    }
    // The kept message of a buffered channel, if one was published.
    template <class T>
        requires IsBufferedMessage<T>
    std::optional<T> Last() const {
        auto it = state_->channels.find(typeid(T));
        if (it == state_->channels.end()) return std::nullopt;
        return static_cast<const Channel<T>&>(*it->second).last;
    }

private:
    struct ChannelBase {
        virtual ~ChannelBase() = default;
        virtual void Remove(uint64_t id) = 0;
        virtual size_t Count() const = 0;
    };
    template <class T>
    struct Handler {
        uint64_t id = 0;
        std::function<void(const T&)> fn;
        bool owned = false;
        Lifetime::Weak owner;
        ScopedLifetimeHook hook;
        bool removed = false;
    };
    template <class T>
    struct Channel : ChannelBase {
        std::vector<std::shared_ptr<Handler<T>>> handlers;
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

    template <class T>
    Channel<T>& GetChannel() {
        auto& slot = state_->channels[typeid(T)];
        if (!slot) slot = std::make_unique<Channel<T>>();
        return static_cast<Channel<T>&>(*slot);
    }

    template <class T>
    static void Deliver(const Handler<T>& h, const T& message) {
        if (h.removed || (h.owned && !h.owner.Alive())) return;
        try {
            h.fn(message);
        } catch (...) {
            Log::Exception("bus handler", std::current_exception());
        }
    }

    static Subscription MakeSubscription(const std::shared_ptr<State>& state, std::type_index type, uint64_t id);

    template <class T, class F>
    Subscription Add(Lifetime* owner, F&& fn) {
        if (owner && owner->Ended()) return {};
        auto h = std::make_shared<Handler<T>>();
        h->id = state_->nextId++;
        h->fn = std::function<void(const T&)>(std::forward<F>(fn));
        Subscription sub = MakeSubscription(state_, typeid(T), h->id);
        if (owner) {
            h->owned = true;
            h->owner = owner->GetWeak();
            std::weak_ptr<State> weak = state_;
            uint64_t id = h->id;
            h->hook = ScopedLifetimeHook(*owner, [weak, id] { RemoveHandler(weak, typeid(T), id); });
        }
        Channel<T>& ch = GetChannel<T>();
        ch.handlers.push_back(h);
        if constexpr (IsBufferedMessage<T>) {
            if (ch.last) {
                T copy = *ch.last;  // the handler may publish and replace the kept value
                Deliver(*h, copy);
            }
        }
        return sub;
    }

    static void RemoveHandler(const std::weak_ptr<State>& weak, std::type_index type, uint64_t id);

    std::shared_ptr<State> state_;
};

}  // namespace engine
