/*
 * Turns ad formats, ad records and errors into text; an AdInfo first becomes a JSON object, and
 * its string is the dump of that object.
 */
#include "sdk/ads/AdTypes.h"

#include <nlohmann/json.hpp>

namespace sdk::ads {

const char* FormatLabel(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::Banner: return "BANNER";
    }
    // Reached only by a value outside the enumerators, so a caller still gets a non-null string.
    return "";
}

engine::Json AdInfo::ToJson() const {
    return {{"adUnitIdentifier", AdUnitIdentifier}, {"adFormat", AdFormat},   {"networkName", NetworkName},
            {"networkPlacement", NetworkPlacement}, {"placement", Placement}, {"revenue", Revenue}};
}

std::string AdInfo::ToString() const { return engine::json::Dump(ToJson()); }

std::string ErrorInfo::ToString() const { return std::to_string(Code) + " " + Message; }

}  // namespace sdk::ads
