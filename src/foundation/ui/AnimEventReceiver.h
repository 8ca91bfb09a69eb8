#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"

namespace kinloom {

// Relays the named events of the clips that the object's animator plays.
class AnimEventReceiver : public engine::Component {
public:
    engine::Callback<const std::string&> EventCallback;

    void ReceiveAnimEvent(const std::string& eventName) { EventCallback.Invoke(eventName); }

protected:
    void Awake() override;
};

}  // namespace kinloom
