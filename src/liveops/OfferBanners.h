#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "foundation/localisation/Language.h"
#include "liveops/BaseOfferBannerHolder.h"

namespace engine {
class Lifetime;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class HorizontalLayoutGroup;
class ScrollSnap;
class ScrollView;
class Toggle;
}  // namespace engine::ui

namespace kinloom {

class SlotView;
class TLOData;

// An inline panel of a time-limited offer: its store item as a shop slot.
class OfferBanner : public engine::Component {
public:
    engine::Ref<SlotView> _slotView;
    // Again at each language change.
    void Init(std::shared_ptr<TLOData> tloData);

private:
    std::shared_ptr<TLOData> _tloData;
    engine::Callback<Language>::Connection _languageChanged;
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
    // Counts the loads, so a banner arriving for an offer no longer shown is dropped.
    uint64_t _load = 0;
};

// One page of the swipeable banners.
class ScrollOfferBannerPage {
public:
    void Setup(int index, std::shared_ptr<kinloom::OfferData> offerData, engine::Lifetime& owner, engine::ui::HorizontalLayoutGroup& layoutGroup);
    // Drops the banner of an offer that has ended.
    void UpdatePage(const kinloom::OfferService& offerService);
    void RemoveBanner();
    void Clean();
    // The viewport less the layout's inner margins.
    static void Resize(engine::RectTransform& banner, const engine::ui::HorizontalLayoutGroup& layoutGroup);
    const std::shared_ptr<kinloom::OfferData>& OfferData() const { return _offerData; }
    OfferBanner* Banner() const { return _offerBanner.Get(); }

private:
    std::shared_ptr<kinloom::OfferData> _offerData;
    engine::Ref<OfferBanner> _offerBanner;
    int _index = 0;
    uint64_t _load = 0;
};

// One dot per page; the lit one is the page in view.
class ScrollOfferBannerPagination : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Toggle>> _toggles;
    void SetChildCount(int count);
    void SetSelected(int index);
};

// Up to five banners as pages to swipe through, with their dots.
class ScrollOfferBannerHolder : public BaseOfferBannerHolder {
public:
    static constexpr int kPages = 5;
    // Pages of `size` for `placement` on `screen`, centred at `pos` from `anchor`, with their dots at the bottom.
    static ScrollOfferBannerHolder& Build(engine::SceneObject& screen, std::string placement, engine::Vec2 anchor,
                                          engine::Vec2 pos, engine::Vec2 size);
    uint64_t shuffleSeed = 0;
    engine::Ref<engine::ui::HorizontalLayoutGroup> _layoutGroup;
    engine::Ref<engine::ui::ScrollView> _scrollRect;
    engine::Ref<engine::ui::ScrollSnap> _scrollSnap;
    engine::Ref<ScrollOfferBannerPagination> _pagination;

    void UpdatePagination(int count);
    void OnItemSelected(int index);
    const std::array<ScrollOfferBannerPage, kPages>& Pages() const { return _pages; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void SetupBanners(const Offers& offers) override;
    void UpdateBanners(const Offers& offers) override;
    void Clean() override;

private:
    // `shown` on the first pages, then `offers` not among them in the shuffled order, up to the last page.
    void LayPages(std::vector<std::shared_ptr<OfferData>> shown, const Offers& offers);

    std::array<ScrollOfferBannerPage, kPages> _pages;
    uint64_t _setups = 0;
    engine::Callback<int>::Connection _selected;
};

}  // namespace kinloom
