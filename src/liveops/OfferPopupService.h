#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "liveops/OfferPlacementFrequencyTracker.h"
#include "liveops/OfferPlacementSessionLimitTracker.h"
#include "liveops/OfferService.h"
#include "sdk/liveops/ViewAssetLoader.h"

namespace kinloom {

class LiveOpsService;
class BaseOfferPopup;
class OfferPopupContainer;
namespace config {
struct PopupEventPlacement;
}

// Turns a placement request into offer popups shown one at a time in the scene's popup container (within
// the placement's frequency, per request and per session limits), and tells the caller once when the last
// has closed.
class OfferPopupService {
public:
    // The source under which an offer impression is tracked.
    struct SourceTypes {
        static constexpr const char* POPUP = "popup";
        static constexpr const char* SHOP = "shop";
    };
    using PlacementMap = std::map<std::string, std::shared_ptr<config::PopupEventPlacement>>;

    OfferPopupService(LiveOpsService& liveOps, OfferService& offers);
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // True when popups are being shown; otherwise onPopupsClosed has been called already. A request while
    // another runs (its popup loading or on screen) is refused the same way, so every caller hears back
    // exactly once.
    bool ShowOffers(const std::string& eventPlacement, std::function<void()> onPopupsClosed);
    // Exactly this offer, without placement limits.
    bool ShowOffer(std::shared_ptr<OfferData> offerData, std::function<void()> onPopupClosed);
    bool ShowOfferByUnnyId(const std::string& offerUnnyId, std::function<void()> onPopupClosed);
    bool ShowEventByUnnyId(const std::string& eventUnnyId, std::function<void()> onPopupClosed);
    // Closes the current popup and goes on with the queue.
    void DestroyCurrentPopup();
    bool IsPopupVisible() const;
    // From an accepted request or direct show until its callback: also while its popup is still loading.
    bool IsRequestRunning() const { return _running; }
    BaseOfferPopup* CurrentPopup() const;
    const PlacementMap& PopupPlacements() const { return _popupPlacements; }
    void SetOfferPopupContainer(OfferPopupContainer* container);
    OfferPopupContainer* GetOfferPopupContainer() const;
    // Raised when a popup has been made and initialised (callers add their own lines to it).
    engine::Callback<BaseOfferPopup&> OnPopupShown;

    // From the popups and containers when they are destroyed.
    void PopupGone(const BaseOfferPopup& popup);
    void ContainerGone(const OfferPopupContainer& container);

    // Seed of the shuffle of equal priorities (tests fix it).
    uint64_t shuffleSeed = 0;

private:
    void Init();
    bool IsAvailable() const;
    bool Refuse(std::function<void()>& callback);
    void Show(std::shared_ptr<OfferData> offer);
    void PopupLoaded(uint64_t load, std::shared_ptr<OfferData> offer, sdk::liveops::ViewAssetLoader::Template view);
    void ShowNextOrFinish();
    void Finish();
    void RefreshCurrentPopup();
    bool ShowFirst(const std::function<bool(const OfferData&)>& matches, std::function<void()> onPopupClosed);

    std::function<void()> _onPopupsClosed;
    LiveOpsService& _balancyService;
    OfferService& _offerService;
    PlacementMap _popupPlacements;
    OfferPlacementFrequencyTracker _frequencyTracker;
    OfferPlacementSessionLimitTracker _sessionLimitTracker;
    OfferList _offersSequence;
    engine::Ref<OfferPopupContainer> _offerPopupContainer;
    engine::Ref<BaseOfferPopup> _currentPopup;
    // A request runs from its first popup's load to its callback: no other starts meanwhile.
    bool _running = false;
    // Counts template loads, so one that arrives after its request ended is dropped.
    uint64_t _load = 0;
    bool _loading = false;
    uint64_t _requests = 0;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
