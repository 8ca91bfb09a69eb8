#pragma once
#include <string>

namespace kinloom {

// An ad manager's unit ids and pre-bid slot ids for Android and iOS, from the platform settings' "ads"
// section: <Kind>UnitAndroid, <Kind>UnitIos, <Kind>PrebidSlotAndroid, <Kind>PrebidSlotIos.
struct AdUnitIds {
    std::string android;
    std::string ios;
    std::string androidSlot;
    std::string iosSlot;

    static AdUnitIds FromSettings(const std::string& kind);
    // One id of the "ads" section; a missing one is logged and read as empty (a manager without its unit is
    // never ready).
    static std::string Setting(const std::string& key);
    bool IsOwn(const std::string& unitId) const { return !unitId.empty() && (unitId == android || unitId == ios); }
};

}  // namespace kinloom
