#pragma once

namespace kinloom {

// The banner was shown or hidden.
struct BannerShowChangedSignal {
    explicit BannerShowChangedSignal(bool active) : Active(active) {}

    bool Active;
};

}  // namespace kinloom
