/*
 * Keeps a banner area in step with the offers of one placement. Enabling the holder leads to
 * Follow, which either waits for the live-ops system or subscribes to offer updates and sets the
 * banners up at once. Each update reads the offers again, switches the area and passes a non-empty
 * list to the variant's virtual overload.
 */
#include "liveops/BaseOfferBannerHolder.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferBanners.h"
#include "liveops/OfferService.h"

namespace kinloom {

BaseOfferBannerHolder& BaseOfferBannerHolder::AddTo(engine::SceneObject& area, std::string placement) {
    engine::Transform* parent = area.GetTransform().GetParent();
    engine::SceneObject& screen = parent ? parent->GetSceneObject() : area;
    area.SetActive(false);
    auto& holder = screen.AddComponent<SingleOfferBannerHolder>();
    // Off until it knows its placement and area, should the screen be open already.
    holder.SetEnabled(false);
    holder.placementName = std::move(placement);
    holder._parent = &area;
    holder._content = &area.GetTransform();
    holder.SetEnabled(true);
    return holder;
}

// Can be asked before live-ops has started: a service that is not there yet counts as no offers.
bool BaseOfferBannerHolder::HasOffersToDisplay() const {
    const auto* service = LiveOpsSystem::FindIfInitialized<OfferService>();
    return service && !service->GetBannerOffers(placementName).empty();
}

// An empty list turns the area off and returns false, so the variants' overloads are not called
// with nothing to show.
bool BaseOfferBannerHolder::TakeOffers(Offers& offers) const {
    offers = LiveOpsSystem::Get<OfferService>().GetBannerOffers(placementName);
    SwitchArea(!offers.empty());
    return !offers.empty();
}

void BaseOfferBannerHolder::SwitchArea(bool on) const {
    if (auto* area = _parent.Get()) area->SetActive(on);
}

void BaseOfferBannerHolder::SetupBanners() {
    Offers offers;
    if (TakeOffers(offers)) SetupBanners(offers);
}

void BaseOfferBannerHolder::UpdateBanners() {
    Offers offers;
    if (TakeOffers(offers)) UpdateBanners(offers);
}

void BaseOfferBannerHolder::SetShown(bool shown) {
    if (!shown) {
        // Switching the area off separately covers a holder that was already disabled, for which
        // OnDisable does not run again.
        SetEnabled(false);
        SwitchArea(false);
    } else if (!IsEnabled()) {
        SetEnabled(true);
    } else if (IsActiveAndEnabled()) {
        // Already on and active, so no OnEnable will come; following again refreshes the banners.
        // On an inactive screen nothing is done here, as OnEnable runs when the screen opens.
        Follow();
    }
}

void BaseOfferBannerHolder::Follow() {
    if (!LiveOpsSystem::IfInitialized()) {
        // Nothing to follow yet: once the offers exist, if the screen is still open.
        SwitchArea(false);
        auto* system = engine::Engine::CurrentModule<LiveOpsSystem>();
        // Follow can run several times before the system is ready; the check keeps it to one
        // subscription. OnDisable leaves this one connected, which is why the callback tests the
        // holder's state first.
        if (system && !_initialized.Connected())
            _initialized = system->OnInitialized.Add(*this, [this] {
                if (IsActiveAndEnabled()) Follow();
            });
        return;
    }
    if (!_offersUpdated.Connected())
        _offersUpdated = LiveOpsSystem::Get<OfferService>().OnOffersUpdated.Add(*this, [this] { UpdateBanners(); });
    SetupBanners();
}

void BaseOfferBannerHolder::OnEnable() {
    Follow();
}

void BaseOfferBannerHolder::OnDisable() {
    _offersUpdated.Disconnect();
    Clean();
    SwitchArea(false);
}

}  // namespace kinloom
