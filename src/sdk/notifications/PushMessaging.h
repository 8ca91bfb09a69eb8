#pragma once
#include <string>

#include "engine/Callback.h"

namespace engine {
class Engine;
}

namespace sdk::notifications {

struct PushMessage {
    std::string from;
    std::string title;
    std::string body;
};

// The push messaging of the mobile analytics SDK, worked locally: nothing arrives unless handed in (tools and
// tests do); subscribers hear each token and message in the frame they are handed.
class PushMessaging {
public:
    explicit PushMessaging(engine::Engine&) {}
    static PushMessaging& Current();

    engine::Callback<const std::string&> OnTokenReceived;
    engine::Callback<const PushMessage&> OnMessageReceived;

    void ReceiveToken(const std::string& token) { OnTokenReceived.Invoke(token); }
    void ReceiveMessage(const PushMessage& message) { OnMessageReceived.Invoke(message); }
};

}  // namespace sdk::notifications
