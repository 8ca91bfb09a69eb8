/*
 * Looks the messaging object up among the current engine's modules.
 */
#include "sdk/notifications/PushMessaging.h"

#include "engine/Engine.h"

namespace sdk::notifications {

PushMessaging& PushMessaging::Current() { return engine::Engine::Current().Module<PushMessaging>(); }

}  // namespace sdk::notifications
