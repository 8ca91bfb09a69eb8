#pragma once

namespace kinloom {

// The advertisement mediation SDK is ready; the ad services start their logic.
struct AdMediationInitializedSignal {};

}  // namespace kinloom
