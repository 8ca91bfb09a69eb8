#pragma once
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "sdk/liveops/LiveOpsTypes.h"

namespace engine::ui {
class Image;
}

namespace kinloom {

namespace config {
struct OfferTLO;
struct OfferCO;
}  // namespace config
class LiveOpsService;
class EventService;
class OffersTracking;

// An active offer of one of the game's two kinds.
class OfferData {
public:
    virtual ~OfferData() = default;
    virtual std::string GetInstanceID() const = 0;
    virtual int GetMissionStep() const { return -1; }
    virtual int GetPriority() const = 0;
    virtual std::string GetOfferUnnyId() const = 0;
    virtual std::string GetGameEventId() const = 0;
    virtual std::string GetOfferName() const = 0;
    // The popup's asset name ("" for none).
    virtual std::string GetPopupAssetName() const = 0;
    virtual bool HasPopupUI() const = 0;
    virtual bool HasButtonUI() const = 0;
    virtual bool HasShopSlotUI() const = 0;
    virtual bool HasBannerUI() const = 0;
    virtual int64_t GetSecondsLeft() const = 0;
};

// A time-limited offer.
class TLOData : public OfferData {
public:
    TLOData(sdk::liveops::ActiveOffer active, std::shared_ptr<config::OfferTLO> offer);
    std::string GetInstanceID() const override { return active.instanceId; }
    int GetPriority() const override;
    std::string GetOfferUnnyId() const override;
    std::string GetGameEventId() const override;
    std::string GetOfferName() const override;
    std::string GetPopupAssetName() const override;
    bool HasPopupUI() const override;
    bool HasButtonUI() const override;
    bool HasShopSlotUI() const override;
    bool HasBannerUI() const override;
    int64_t GetSecondsLeft() const override;
    // The store item it sells.
    std::string StoreItemId() const;

    sdk::liveops::ActiveOffer active;
    std::shared_ptr<config::OfferTLO> gameOffer;
};

// A chain offer: a group of store items bought one after another.
class COData : public OfferData {
public:
    COData(sdk::liveops::ActiveOfferGroup active, std::shared_ptr<config::OfferCO> group);
    std::string GetInstanceID() const override { return active.instanceId; }
    int GetMissionStep() const override;
    int GetPriority() const override;
    std::string GetOfferUnnyId() const override;
    std::string GetGameEventId() const override;
    std::string GetOfferName() const override;
    std::string GetPopupAssetName() const override;
    bool HasPopupUI() const override;
    bool HasButtonUI() const override;
    bool HasShopSlotUI() const override;
    bool HasBannerUI() const override { return false; }
    int64_t GetSecondsLeft() const override;

    sdk::liveops::ActiveOfferGroup active;
    std::shared_ptr<config::OfferCO> group;
};

using OfferList = std::vector<std::shared_ptr<OfferData>>;

// The active offers by display kind and placement, rebuilt whenever the service's offers change.
class OfferService {
public:
    OfferService(LiveOpsService& liveOps, EventService& events);
    ~OfferService();
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void UpdateOffers();
    engine::Callback<> OnOffersUpdated;
    // Where the offers' mission reports go.
    EventService& Events() const { return events_; }
    // The mission counters of the offers, loaded with the service.
    OffersTracking& Tracking() { return *tracking_; }

    OfferList AllOffers, PopupOffers, ButtonOffers, ShopSlotOffers, BannerOffers;
    std::map<std::string, OfferList> popupPlacements, buttonPlacements, bannerPlacements;

    OfferList GetButtonOffers(const std::string& placement) const;
    OfferList GetBannerOffers(const std::string& placement) const;
    // Asked of the service each time.
    bool IsOfferActive(const OfferData& offer) const;
    bool IsOfferActive(const std::string& unnyId) const;
    bool IsEventActive(const std::string& unnyId) const;
    // Equal priorities keep their place among the others and are shuffled among themselves.
    static OfferList RandomizeOrderByPriority(const OfferList& offers, uint64_t seed);

private:
    // False (logged once per offer) when the offer names a store item or game event the configuration lacks.
    bool IsComplete(const OfferData& offer, const std::vector<std::string>& storeItems);

    LiveOpsService& liveOps_;
    EventService& events_;
    std::unique_ptr<OffersTracking> tracking_;
    std::set<std::string> incomplete_;
    engine::Lifetime lifetime_;
};

struct OfferDataExtension {
    // Both present and the same activation.
    static bool IsEqual(const OfferData* a, const OfferData* b) {
        return a && b && a->GetInstanceID() == b->GetInstanceID();
    }
    static bool IsEqual(const std::shared_ptr<OfferData>& a, const std::shared_ptr<OfferData>& b) {
        return IsEqual(a.get(), b.get());
    }
};

struct UnnyObjectExtensions {
    // Loads the sprite of a configuration asset ("<atlas>/<sprite>") and, when it arrives while the image still
    // exists and is not empty, switches the image's object on with it. Without a reference or an image nothing
    // happens.
    static void LoadAndSetSprite(const sdk::liveops::AssetReference& assetReference, engine::ui::Image* image);
};

}  // namespace kinloom
