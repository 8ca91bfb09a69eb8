/*
 * Shows time-limited offers as inline banners, either a single one or up to five pages to swipe
 * through. A holder orders the offers it is given through OfferService's seeded shuffle, picks
 * those to show and has LoadOfferBanner make each banner, which comes back through a callback
 * because its asset may arrive later. The single holder and the pages each count their loads, and
 * a callback whose number is out of date destroys its banner instead of showing it. Updates keep
 * the offers that are still active and fill the room left by those that ended.
 */
#include "liveops/OfferBanners.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ViewBuilder.h"
#include "engine/ui/Image.h"
#include "engine/render/Sprite.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "foundation/config/EventSchema.h"
#include "foundation/localisation/Localizable.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferService.h"
#include "liveops/ShopSlotViews.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

// Fills the slot from the offer. Without a slot or an offer it returns before storing anything, so
// an earlier offer stays in place.
void OfferBanner::Init(std::shared_ptr<TLOData> tloData) {
    SlotView* slot = _slotView.Get();
    if (!slot || !tloData) return;
    _tloData = tloData;
    // The callback below calls Init again, so this check keeps the banner to one subscription
    // however often Init runs.
    if (!_languageChanged.Connected())
        _languageChanged = Localizable::FollowLanguage(*this, [this] {
            if (_tloData) Init(_tloData);
        });
    // Read before tloData is moved away on the next line. The local pointer also keeps the config
    // object alive during that call, which takes it as a plain pointer.
    auto bannerUI = tloData->gameOffer ? tloData->gameOffer->BannerUI.Get() : nullptr;
    slot->InitTLOView(std::move(tloData), bannerUI.get());
}

void LoadOfferBanner(engine::Lifetime& owner, const std::shared_ptr<OfferData>& offer, engine::Transform* parent,
                     std::function<void(OfferBanner*)> made) {
    // Only a TLOData offer has a banner config here. For another kind the cast gives null, and the
    // error below shows "?" in place of its id.
    auto tlo = std::dynamic_pointer_cast<TLOData>(offer);
    auto bannerUI = tlo && tlo->gameOffer ? tlo->gameOffer->BannerUI.Get() : nullptr;
    const std::string asset = bannerUI ? bannerUI->Asset.name : std::string();
    sdk::liveops::ConfigService::Instance().Views().Load(
        owner, asset, [tlo, asset, parent = engine::Ref<engine::Transform>(parent), made = std::move(made)](sdk::liveops::ViewAssetLoader::Template view) {
            // The parent is held as a Ref because it may be destroyed while the asset loads; then
            // nothing is instantiated.
            engine::SceneObject* object = view && view->IsValid() && parent.Get() ? engine::Instantiate(*view, parent.Get()) : nullptr;
            OfferBanner* banner = object ? object->GetComponent<OfferBanner>() : nullptr;
            if (!banner) {
                engine::Log::Error("OFFER SYSTEM", "Offer banner template \"" + asset + "\" of " +
                                                       (tlo ? tlo->GetOfferUnnyId() : std::string("?")) + " not found");
                // A template without an OfferBanner component has still been instantiated, so its
                // object must go or it would stay under the parent with nothing holding it.
                if (object) engine::Destroy(*object);
            }
            made(banner);
            if (banner) banner->Init(tlo);
        });
}

// Loads the banner of the first offer in the shuffled order. An empty list, or the same offer in
// front again, changes nothing and starts no load.
void SingleOfferBannerHolder::SetupBanners(const Offers& offers) {
    // The growing count gives each setup another seed: with shuffleSeed 10 the first setup uses 10
    // and the second 11, so a fixed shuffleSeed repeats the same series.
    const OfferList ordered = OfferService::RandomizeOrderByPriority(offers, shuffleSeed + _setups++);
    if (ordered.empty() || OfferDataExtension::IsEqual(ordered.front(), _offerData)) return;
    _offerData = ordered.front();
    DestroyBanner();
    // The number this load must still match when its banner arrives; a later setup or Clean raises
    // _load past it.
    const uint64_t load = ++_load;
    LoadOfferBanner(GetLifetime(), _offerData, _content.Get(), [this, load](OfferBanner* banner) {
        if (load != _load) {
            // Cleaned or set up again since: this banner is not the one shown.
            if (banner) engine::Destroy(banner->GetSceneObject());
            return;
        }
        DestroyBanner();
        _offerBanner = banner;
        // The banner fills the area it is made in.
        if (auto* rect = banner ? banner->GetSceneObject().GetRectTransform() : nullptr) {
            // With the anchors in opposite corners the size delta counts from the parent's size,
            // so zero keeps the banner as large as its parent even when that is resized.
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetPivot({0.5f, 0.5f});
            rect->SetAnchoredPosition({0, 0});
            rect->SetSizeDelta({0, 0});
        }
    });
}

// The offer on show stays while it is active, even if one that would sort before it has come. Once
// it has ended, Clean runs before the new setup, so an empty list leaves no banner behind.
void SingleOfferBannerHolder::UpdateBanners(const Offers& offers) {
    if (_offerData && LiveOpsSystem::Get<OfferService>().IsOfferActive(*_offerData)) return;
    Clean();
    // An offer that came while the window is open shows now, not only when the window opens again.
    SetupBanners(offers);
}

void SingleOfferBannerHolder::Clean() {
    // Puts a load still on its way out of date, so its banner cannot appear after the cleaning.
    ++_load;
    DestroyBanner();
    _offerData = nullptr;
}

void SingleOfferBannerHolder::DestroyBanner() {
    if (OfferBanner* banner = _offerBanner.Get()) engine::Destroy(banner->GetSceneObject());
    _offerBanner = {};
}

}  // namespace kinloom

namespace kinloom {

// --- pages -------------------------------------------------------------------------------------------------------

void ScrollOfferBannerPage::Setup(int index, std::shared_ptr<kinloom::OfferData> offerData, engine::Lifetime& owner,
                                  engine::ui::HorizontalLayoutGroup& layoutGroup) {
    // Stored ahead of the early returns, since the load callback reads _index only when the banner
    // arrives.
    _index = index;
    if (!offerData) {
        Clean();
        return;
    }
    // An equal offer keeps its banner, or the load already running for it, so laying the pages
    // again does not rebuild them.
    if (OfferDataExtension::IsEqual(offerData, _offerData)) return;
    _offerData = std::move(offerData);
    RemoveBanner();
    const uint64_t load = ++_load;
    auto group = engine::Ref<engine::ui::HorizontalLayoutGroup>(&layoutGroup);
    // The callback holds the page as a plain pointer. LayPages passes the holder's lifetime as
    // owner, and the pages are part of that holder, so the load ends with them. The layout group
    // is a separate object and is therefore held as a Ref.
    LoadOfferBanner(owner, _offerData, &layoutGroup.GetSceneObject().GetTransform(), [this, load, group](OfferBanner* banner) {
        if (!banner) return;
        if (load != _load || !group.Get()) {
            // The page has another offer by now.
            engine::Destroy(banner->GetSceneObject());
            return;
        }
        RemoveBanner();
        _offerBanner = banner;
        if (auto* rect = banner->GetSceneObject().GetRectTransform()) Resize(*rect, *group.Get());
        banner->GetSceneObject().GetTransform().SetSiblingIndex(_index);
    });
}

// Leaves OfferData() null once the offer has ended, which is how UpdateBanners sees that the page
// is free.
void ScrollOfferBannerPage::UpdatePage(const OfferService& offerService) {
    if (!_offerData || !offerService.IsOfferActive(*_offerData)) Clean();
}

// Drops only the banner; the offer and the load number stay, unlike in Clean.
void ScrollOfferBannerPage::RemoveBanner() {
    if (OfferBanner* banner = _offerBanner.Get()) engine::Destroy(banner->GetSceneObject());
    _offerBanner = {};
}

void ScrollOfferBannerPage::Clean() {
    ++_load;
    RemoveBanner();
    _offerData = nullptr;
}

// The viewport is the parent of the layout group. Without one the banner keeps the size of its
// template.
void ScrollOfferBannerPage::Resize(engine::RectTransform& banner, const engine::ui::HorizontalLayoutGroup& layoutGroup) {
    const engine::Transform* parent = layoutGroup.GetSceneObject().GetTransform().GetParent();
    const auto* viewport = parent ? parent->GetSceneObject().GetRectTransform() : nullptr;
    if (!viewport) return;
    const engine::Vec2 size = viewport->GetSize();
    const auto& padding = layoutGroup.GetPadding();
    // For example, a 600 by 300 viewport with paddings adding up to 20 across and 26 down gives a
    // banner of 580 by 274.
    banner.SetSizeDelta({size.x - padding.Horizontal(), size.y - padding.Vertical()});
    // The page's layout takes the same size.
    auto* element = banner.GetSceneObject().GetComponent<engine::ui::LayoutElement>();
    if (!element) element = &banner.GetSceneObject().AddComponent<engine::ui::LayoutElement>();
    element->SetPreferredWidth(size.x - padding.Horizontal());
    element->SetPreferredHeight(size.y - padding.Vertical());
}

// --- pagination --------------------------------------------------------------------------------------------------

void ScrollOfferBannerPagination::SetChildCount(int count) {
    // With a count of 3, dots 0 to 2 are on and dots 3 and 4 are off.
    for (size_t i = 0; i < _toggles.size(); ++i)
        if (auto* dot = _toggles[i].Get()) dot->GetSceneObject().SetActive(static_cast<int>(i) < count);
}

void ScrollOfferBannerPagination::SetSelected(int index) {
    // Set without notifying, as the dots follow the page and must not act as if they had been
    // tapped.
    for (size_t i = 0; i < _toggles.size(); ++i)
        if (auto* dot = _toggles[i].Get()) dot->SetIsOnWithoutNotify(static_cast<int>(i) == index);
}

// --- scrolling holder --------------------------------------------------------------------------------------------

ScrollOfferBannerHolder& ScrollOfferBannerHolder::Build(engine::SceneObject& screen, std::string placement, engine::Vec2 anchor,
                                                        engine::Vec2 pos, engine::Vec2 size) {
    namespace ui = engine::ui;
    // kDotsHeight is both the bottom padding of the pages and the strip for the dots, whose row
    // sits half of it, 11, above the edge. The row is 5 * (14 + 10) = 120 wide.
    constexpr float kDot = 14, kDotsHeight = 22;
    auto& holder = screen.AddComponent<ScrollOfferBannerHolder>();
    // Off until its pages are built, should the screen be open already.
    holder.SetEnabled(false);
    holder.placementName = std::move(placement);
    ui::ViewBuilder b(screen);
    b.Panel("OfferPages").Anchor(anchor).Pos(pos).Size(size).Active(false).Bind(holder._parent);
    holder._content = &b.Last().GetTransform();
    b.Panel("Scroll").Stretch();
    // Clear, yet it catches the pointer for the swipes.
    b.Last().AddComponent<ui::Image>().SetColor(engine::Color::Clear());
    auto& scroll = b.Last().AddComponent<ui::ScrollView>();
    scroll.SetVertical(false).SetViewport(b.Last().GetRectTransform());
    holder._scrollRect = &scroll;
    auto& snap = b.Last().AddComponent<ui::ScrollSnap>();
    snap.SetScrollView(&scroll);
    holder._scrollSnap = &snap;
    // Tied to the left edge at full height; the width follows the pages, so the row grows to the
    // right as banners arrive.
    b.Row("Content").Anchor({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size({0, 0}).Fit(true, false).Padded({10, 10, 4, kDotsHeight});
    scroll.SetContent(b.Last().GetRectTransform());
    holder._layoutGroup = b.Get<ui::HorizontalLayoutGroup>();
    // Closes Content and then Scroll, so the dots are made beside the scroll view and do not move
    // with the pages.
    b.End();
    b.End();
    // Over the pages' bottom margin.
    b.Row("Dots", 10).Anchor({0.5f, 0}).Pos({0, kDotsHeight / 2}).Size({kPages * (kDot + 10), kDot});
    auto& dots = b.Last().AddComponent<ScrollOfferBannerPagination>();
    holder._pagination = &dots;
    for (int i = 0; i < kPages; ++i) {
        b.Panel("Dot" + std::to_string(i), engine::Sprite::Shape("shape/circle"), engine::Color::FromBytes(214, 196, 176)).Width(kDot).Height(kDot);
        auto& toggle = b.Last().AddComponent<ui::Toggle>();
        toggle.SetInteractable(false);
        b.Panel("Lit", engine::Sprite::Shape("shape/circle"), engine::Color::FromBytes(232, 120, 150)).Stretch().RaycastTarget(false);
        toggle.SetCheckGraphic(b.Get<ui::Image>());
        b.End();
        b.End();
        // Added in page order: the position in _toggles is the page index that SetSelected
        // compares with.
        dots._toggles.push_back(&toggle);
    }
    b.End();
    b.End();
    // On an open screen this runs OnEnable, which needs the scroll view, the snap and the dots set
    // above.
    holder.SetEnabled(true);
    return holder;
}

void ScrollOfferBannerHolder::OnEnable() {
    BaseOfferBannerHolder::OnEnable();
    if (auto* scroll = _scrollRect.Get()) scroll->SetHorizontalNormalizedPosition(0);
    if (auto* snap = _scrollSnap.Get()) {
        // The listener is added after this jump, so the first dot is lit by the direct call at the
        // end.
        snap->GoTo(0, true);
        _selected = snap->onItemSelected.Add(*this, [this](int index) { OnItemSelected(index); });
    }
    OnItemSelected(0);
}

void ScrollOfferBannerHolder::OnDisable() {
    BaseOfferBannerHolder::OnDisable();
    // OnEnable connects anew each time the holder switches on.
    _selected.Disconnect();
}

void ScrollOfferBannerHolder::SetupBanners(const Offers& offers) {
    LayPages({}, offers);
}

// With pages A, B, C, when B has ended and D has come, kept is A, C and the pages become A, C, D.
// The first page keeps its banner, while the second loads C and the third D.
void ScrollOfferBannerHolder::UpdateBanners(const Offers& offers) {
    const auto& service = LiveOpsSystem::Get<OfferService>();
    OfferList kept;
    for (auto& page : _pages) {
        page.UpdatePage(service);
        if (page.OfferData()) kept.push_back(page.OfferData());
    }
    // Pages still shown keep their order; offers that came since fill the pages left.
    LayPages(std::move(kept), offers);
}

void ScrollOfferBannerHolder::LayPages(OfferList shown, const Offers& offers) {
    for (const auto& offer : OfferService::RandomizeOrderByPriority(offers, shuffleSeed + _setups++)) {
        if (static_cast<int>(shown.size()) >= kPages) break;
        // An offer kept from before is usually among the offers too, and must not take a second
        // page.
        const bool onPage = std::any_of(shown.begin(), shown.end(), [&](const auto& s) { return OfferDataExtension::IsEqual(s, offer); });
        if (!onPage) shown.push_back(offer);
    }
    const int count = static_cast<int>(shown.size());
    // A lone page has nothing to swipe to, so it must not give way to a drag.
    if (auto* scroll = _scrollRect.Get())
        scroll->SetMovementType(count < 2 ? engine::ui::MovementType::Clamped : engine::ui::MovementType::Elastic);
    // Pages from count on get a null offer, which cleans them.
    if (auto* group = _layoutGroup.Get())
        for (int i = 0; i < kPages; ++i) _pages[i].Setup(i, i < count ? shown[i] : nullptr, GetLifetime(), *group);
    UpdatePagination(count);
}

void ScrollOfferBannerHolder::Clean() {
    for (auto& page : _pages) page.Clean();
}

void ScrollOfferBannerHolder::UpdatePagination(int count) {
    ScrollOfferBannerPagination* pagination = _pagination.Get();
    if (!pagination) return;
    // A single page needs no dots, so the whole row is hidden.
    pagination->GetSceneObject().SetActive(count > 1);
    pagination->SetChildCount(count);
}

void ScrollOfferBannerHolder::OnItemSelected(int index) {
    ScrollOfferBannerPagination* pagination = _pagination.Get();
    // An index without a dot is ignored; passed on, it would turn every dot off.
    if (pagination && index >= 0 && index < static_cast<int>(pagination->_toggles.size())) pagination->SetSelected(index);
}

}  // namespace kinloom
