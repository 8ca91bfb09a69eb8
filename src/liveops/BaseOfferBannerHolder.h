#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace kinloom {

class OfferData;
class OfferService;

// A place in a view where banner offers of one placement may show. While enabled it follows the offer
// service: its area is on exactly while the placement has banner offers. It sits on the screen, not on the
// area it switches, so an offer arriving while the area is off still shows at once.
class BaseOfferBannerHolder : public engine::Component {
public:
    using Offers = std::vector<std::shared_ptr<OfferData>>;

    std::string placementName;
    // Switched on only while the placement has banner offers.
    engine::Ref<engine::SceneObject> _parent;
    // Where a banner is created.
    engine::Ref<engine::Transform> _content;

    // A single-banner holder for the banners of `placement`, made in `area`; the holder sits on the area's
    // parent.
    static BaseOfferBannerHolder& AddTo(engine::SceneObject& area, std::string placement);

    const std::string& PlacementName() const { return placementName; }
    engine::SceneObject* Area() const { return _parent.Get(); }
    // The screen wants banners here: on, they are set up now and follow the offers; off, the area goes.
    void SetShown(bool shown);
    // The offer service has at least one banner offer for this placement.
    bool HasOffersToDisplay() const;
    void SetupBanners();
    void UpdateBanners();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The variants' banners; the holder itself only switches its area.
    virtual void SetupBanners(const Offers&) {}
    virtual void UpdateBanners(const Offers&) {}
    virtual void Clean() {}

private:
    // The area follows the list; the list when it is not empty.
    bool TakeOffers(Offers& offers) const;
    void Follow();
    void SwitchArea(bool on) const;

    engine::Callback<>::Connection _offersUpdated;
    engine::Callback<>::Connection _initialized;
};

}  // namespace kinloom
