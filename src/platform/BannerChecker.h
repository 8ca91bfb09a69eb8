#pragma once

namespace kinloom {

// The background refresh of the banner's height. Buying no-ads stops it for the run.
class BannerChecker {
public:
    static void Stop();
    static bool IsStopped();
};

}  // namespace kinloom
