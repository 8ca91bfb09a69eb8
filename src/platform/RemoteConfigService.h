#pragma once
#include "platform/BaseRemoteConfigManager.h"

namespace kinloom {

// The newer generation's remote-configuration client: started once by the start-up (not by the container);
// fetch and activation run on their own. The same client as the old generation's.
class RemoteConfigService : public BaseRemoteConfigManager {};

}  // namespace kinloom
