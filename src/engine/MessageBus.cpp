#include "engine/MessageBus.h"

#include "engine/Engine.h"

namespace engine {

MessageBus::MessageBus() : state_(std::make_shared<State>()) {}

MessageBus::~MessageBus() = default;

MessageBus& MessageBus::Current() { return Engine::Current().Module<MessageBus>(); }

void MessageBus::RemoveHandler(const std::weak_ptr<State>& weak, std::type_index type, uint64_t id) {
    auto state = weak.lock();
    if (!state) return;
    auto it = state->channels.find(type);
    if (it != state->channels.end()) it->second->Remove(id);
}

Subscription MessageBus::MakeSubscription(const std::shared_ptr<State>& state, std::type_index type, uint64_t id) {
    std::weak_ptr<State> weak = state;
    return Subscription([weak, type, id] { RemoveHandler(weak, type, id); });
}

}  // namespace engine
