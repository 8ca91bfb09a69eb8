#pragma once

namespace kinloom {

// The progress of a town-collect event, as far as a purchase marks it premium; the caller saves the event
// record.
class TownCollectEventProgressData {
public:
    bool PremiumPurchased = false;
    void SetPremiumPurchased() { PremiumPurchased = true; }
};

}  // namespace kinloom
