#pragma once
#include <string>

#include "engine/Component.h"

namespace kinloom {

// A place in a view where banner offers of one placement may show.
class BaseOfferBannerHolder : public engine::Component {
public:
    std::string placementName;
    // The offer service has at least one banner offer for this placement.
    bool HasOffersToDisplay() const;
};

}  // namespace kinloom
