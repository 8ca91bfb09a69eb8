/*
 * Builds an ad manager's four ids by adding fixed suffixes to its kind and reading each key from
 * the settings.
 */
#include "platform/AdUnitIds.h"

#include "engine/Log.h"
#include "sdk/core/PlatformSettings.h"

namespace kinloom {

AdUnitIds AdUnitIds::FromSettings(const std::string& kind) {
    // The values follow the struct's member order; "Banner" reads "BannerUnitAndroid" first.
    return {Setting(kind + "UnitAndroid"), Setting(kind + "UnitIos"), Setting(kind + "PrebidSlotAndroid"),
            Setting(kind + "PrebidSlotIos")};
}

std::string AdUnitIds::Setting(const std::string& key) {
    std::string value = sdk::PlatformSettings::Current().Get("ads", key);
    if (value.empty()) engine::Log::Warning("Ads", "No \"" + key + "\" in platform_settings.json: its ads never show");
    return value;
}

}  // namespace kinloom
