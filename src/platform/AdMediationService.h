#pragma once
#include "platform/AdMediationManager.h"

namespace kinloom {

// The newer generation's start of the advertisement mediation SDK, by the start-up (not by the container):
// once, then InitializedCallback when the SDK is up. The same start as the old generation's.
class AdMediationService : public AdMediationManager {};

}  // namespace kinloom
