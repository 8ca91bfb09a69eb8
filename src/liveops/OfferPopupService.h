#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "liveops/OfferService.h"
#include "liveops/PurchaseService.h"

namespace kinloom {

class LiveOpsService;
class LiveOpsWindow;
namespace config {
struct PopupEventPlacement;
}

// Turns a placement request into offer popups shown one at a time (within the placement's frequency, per
// request and per session limits), and tells the caller once when the last has closed.
class OfferPopupService {
public:
    // With `purchases`, a time-limited offer's popup sells its store item (a buy line with its price).
    OfferPopupService(LiveOpsService& liveOps, OfferService& offers, PurchaseService* purchases = nullptr);
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // True when a popup is shown; otherwise onPopupsClosed has been called already. A request while one is
    // showing is refused the same way, so every caller hears back exactly once.
    bool ShowOffers(const std::string& eventPlacement, std::function<void()> onPopupsClosed);
    bool ShowOffer(std::shared_ptr<OfferData> offer, std::function<void()> onPopupClosed);
    bool IsPopupVisible() const;
    LiveOpsWindow* CurrentPopup() const;
    // Closes the current popup and goes on with the queue.
    void DestroyCurrentPopup();
    // Seed of the shuffle of equal priorities (tests fix it).
    uint64_t shuffleSeed = 0;

private:
    void InitPlacements();
    bool IsAvailable() const;
    bool FrequencyPasses(const std::string& placement);
    void Show(std::shared_ptr<OfferData> offer);
    void Closed();
    void Buy(const PurchaseRequest& request);

    LiveOpsService& liveOps_;
    OfferService& offers_;
    PurchaseService* purchases_;
    std::map<std::string, std::shared_ptr<config::PopupEventPlacement>> placements_;
    std::map<std::string, int> impressions_;
    std::map<std::string, int> sessionCounts_;
    OfferList queue_;
    std::function<void()> onClosed_;
    engine::Ref<LiveOpsWindow> current_;
    // The offer of the popup shown now.
    std::shared_ptr<OfferData> shown_;
    bool busy_ = false;
    // The shown offer was bought: its close is no abandon.
    bool bought_ = false;
    // A purchase from the shown popup waits for its answer.
    bool buying_ = false;
    uint64_t requests_ = 0;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
