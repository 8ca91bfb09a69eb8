#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "liveops/BaseOfferBannerHolder.h"

namespace engine {
class Lifetime;
class SceneObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class HorizontalLayoutGroup;
class ScrollView;
class Toggle;
}  // namespace engine::ui

namespace kinloom {

class ScrollSnap;
class SlotView;
class TLOData;

// An inline panel of a time-limited offer: its store item as a shop slot.
class OfferBanner : public engine::Component {
public:
    engine::Ref<SlotView> _slotView;
    void Init(std::shared_ptr<TLOData> tloData);
};

// Makes the banner of `offer` under `parent` once its asset arrives, for as long as `owner` lives; `made`
// gets the banner, or nothing (logged) when the asset is not found.
void LoadOfferBanner(engine::Lifetime& owner, const std::shared_ptr<OfferData>& offer, engine::Transform* parent,
                     std::function<void(OfferBanner*)> made);

// One banner, of the lowest priority (equal priorities drawn by the seeded shuffle).
class SingleOfferBannerHolder : public BaseOfferBannerHolder {
public:
    // Seed of the shuffle of equal priorities (tests fix it).
    uint64_t shuffleSeed = 0;
    OfferBanner* Banner() const { return _offerBanner.Get(); }
    const std::shared_ptr<OfferData>& Offer() const { return _offerData; }

protected:
    void SetupBanners(const Offers& offers) override;
    void UpdateBanners(const Offers& offers) override;
    void Clean() override;

private:
    void DestroyBanner();

    std::shared_ptr<OfferData> _offerData;
    engine::Ref<OfferBanner> _offerBanner;
    uint64_t _setups = 0;
};

}  // namespace kinloom
