/*
 * Creates the bus with an empty channel table and looks up the current engine's bus.
 */
#include "engine/MessageBus.h"

#include "engine/Engine.h"

namespace engine {

MessageBus::MessageBus() : state_(std::make_shared<State>()) {}

MessageBus::~MessageBus() = default;

MessageBus& MessageBus::Current() { return Engine::Current().Module<MessageBus>(); }

}  // namespace engine
