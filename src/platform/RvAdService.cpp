#include "platform/RvAdService.h"

#include "app/signals/RvAdStartedSignal.h"
#include "engine/MessageBus.h"

namespace kinloom {

bool RvAdService::Show(const std::string& placement, std::function<void()> rewardCallback, std::function<void()> hiddenCallback,
                       const std::optional<sdk::analytics::Reward>& reward, const engine::Json& additionalData) {
    rvAdStarted->Publish(RvAdStartedSignal{});
    return manager.Show(placement, std::move(rewardCallback), std::move(hiddenCallback), reward, additionalData);
}

}  // namespace kinloom
