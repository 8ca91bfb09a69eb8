#include "platform/AdUnitIds.h"

#include "sdk/core/PlatformSettings.h"

namespace kinloom {

AdUnitIds AdUnitIds::FromSettings(const std::string& kind) {
    auto& s = sdk::PlatformSettings::Current();
    return {s.Get("ads", kind + "UnitAndroid"), s.Get("ads", kind + "UnitIos"), s.Get("ads", kind + "PrebidSlotAndroid"),
            s.Get("ads", kind + "PrebidSlotIos")};
}

}  // namespace kinloom
