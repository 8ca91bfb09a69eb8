#pragma once
#include <string>

#include "engine/Json.h"

namespace sdk::ads {

enum class AdFormat { Interstitial, Rewarded, Banner };
// "INTER", "REWARDED", "BANNER": the format as ad info records name it.
const char* FormatLabel(AdFormat format);

// The mediation SDK's description of one impression (or of the ad a failure concerns).
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    double Revenue = 0;  // USD
    engine::Json ToJson() const;
    std::string ToString() const;
};

struct ErrorInfo {
    enum Code {
        NoFill = 204,
        NotInitialized = -1,
        NotReady = -2,
        DisplayFailed = -3,
        AlreadyShowing = -4,
    };
    int Code = 0;
    std::string Message;
    std::string ToString() const;
};

// What a rewarded ad pays (the mediation SDK's own record; the game decides the real reward).
struct AdReward {
    std::string Label = "reward";
    int Amount = 1;
};

}  // namespace sdk::ads
