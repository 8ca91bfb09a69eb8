/*
 * Fills a row of places with buttons for the offers of one placement. The holder listens to
 * OfferService while it is enabled and, at each update, hands the offers in order to its
 * containers. A container loads the button template named in the offer's config and makes a new
 * button only when its offer changes. The button then takes its images and timer from the same
 * config, and a tap passes the offer to OfferPopupService.
 */
#include "liveops/OfferButtons.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/config/EventSchema.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"
#include "liveops/OfferService.h"
#include "liveops/ShopSlotViews.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "OFFER SYSTEM";

// Both kinds of offer keep their button config in a different place: a TLOData in its game offer,
// a COData in its group. Another kind, or a missing link, gives null.
std::shared_ptr<config::OfferButtonUI> ButtonUIOf(const OfferData& offer) {
    if (const auto* tlo = dynamic_cast<const TLOData*>(&offer)) return tlo->gameOffer ? tlo->gameOffer->ButtonUI.Get() : nullptr;
    if (const auto* co = dynamic_cast<const COData*>(&offer)) return co->group ? co->group->ButtonUI.Get() : nullptr;
    return nullptr;
}

void SetImage(engine::ui::Image* image, const sdk::liveops::AssetReference& reference) {
    // An unset reference leaves the image that the template came with.
    if (image && reference.IsSet()) UnnyObjectExtensions::LoadAndSetSprite(reference, image);
}

}  // namespace

// --- button ------------------------------------------------------------------------------------------------------

void OfferButton::Init(std::shared_ptr<OfferData> offerData, OfferPopupService& offerPopupService) {
    // The offer and the popup service are stored before the config is checked, so a button without
    // a config still opens its offer on a tap.
    _offerData = std::move(offerData);
    _buttonUI = _offerData ? ButtonUIOf(*_offerData) : nullptr;
    _popupService = &offerPopupService;
    GetSceneObject().GetTransform().SetLocalPosition({0, 0, 0});
    if (!_buttonUI) return;
    SetImage(_background.Get(), _buttonUI->Background);
    SetImage(_icon.Get(), _buttonUI->Icon);
    UpdateTimer();
    SetImage(_timerBackground.Get(), _buttonUI->TimerBackground);
}

// Reads _buttonUI unchecked, so it may run only after Init has found a config.
void OfferButton::UpdateTimer() {
    liveops::TimerView* timer = _timer.Get();
    if (!timer) return;
    if (!_buttonUI->TimerTitle.key.empty()) {
        // A title in place of the countdown: the view stays off the one-second tick.
        timer->SetEnabled(false);
        timer->GetSceneObject().SetActive(true);
        if (auto* text = timer->TimerText()) text->SetText(_buttonUI->TimerTitle.Value());
        return;
    }
    timer->SetEnabled(true);
    // The weak pointer keeps the timer from holding an ended offer alive; once the offer is gone
    // the time left reads 0. The clamp guards the narrowing: 3000000000 seconds become 2147483647
    // instead of wrapping to a negative number.
    timer->InitTimer([offer = std::weak_ptr<OfferData>(_offerData)]() -> int32_t {
        auto o = offer.lock();
        return o ? static_cast<int32_t>(std::clamp<int64_t>(o->GetSecondsLeft(), INT32_MIN, INT32_MAX)) : 0;
    }, [] {});
}

void OfferButton::OnEnable() {
    // Being enabled again must not add a second listener, or one tap would show the offer twice.
    if (_clicked.Connected()) return;
    if (auto* button = _button.Get()) _clicked = button->onClick.Add(*this, [this] { OnButtonClicked(); });
}

void OfferButton::OnButtonClicked() {
    // A tap before Init has run does nothing.
    if (_popupService && _offerData) _popupService->ShowOffer(_offerData, nullptr);
}

// --- container ---------------------------------------------------------------------------------------------------

void OfferButtonContainer::SetOfferData(std::shared_ptr<OfferData> offerData) {
    GetSceneObject().SetActive(offerData != nullptr);
    if (!offerData) {
        DestroyButton();
        _offerData = nullptr;
        return;
    }
    // The holder calls this at every offers update, so an equal offer must keep its button rather
    // than load it again.
    if (OfferDataExtension::IsEqual(offerData, _offerData)) return;
    _offerData = std::move(offerData);
    InstantiateButton();
}

// Needs _offerData to be set. The old button goes at once, so the place is empty until the new
// asset arrives.
void OfferButtonContainer::InstantiateButton() {
    DestroyButton();
    auto buttonUI = ButtonUIOf(*_offerData);
    const std::string asset = buttonUI ? buttonUI->Asset.name : std::string();
    // The container's lifetime ends the load: an asset that arrives after it went is dropped.
    sdk::liveops::ConfigService::Instance().Views().Load(GetLifetime(), asset, [this, asset](sdk::liveops::ViewAssetLoader::Template view) {
        // SetOfferData may have cleared the offer while the asset was loading.
        if (!_offerData) return;
        engine::SceneObject* made = view && view->IsValid() ? engine::Instantiate(*view, &GetSceneObject()) : nullptr;
        OfferButton* button = made ? made->GetComponent<OfferButton>() : nullptr;
        if (!button) {
            engine::Log::Error(kTag, "Offer button template \"" + asset + "\" of " + _offerData->GetOfferUnnyId() + " not found");
            if (made) engine::Destroy(*made);
            return;
        }
        // Another load may have put its button here in the meantime; without this both would stay
        // in the place.
        DestroyButton();
        _offerButton = button;
        auto* popups = LiveOpsSystem::FindIfInitialized<OfferPopupService>();
        // Without an initialized popup service the button stays as its template made it.
        if (popups) button->Init(_offerData, *popups);
    });
}

void OfferButtonContainer::DestroyButton() {
    if (OfferButton* button = _offerButton.Get()) engine::Destroy(button->GetSceneObject());
    _offerButton = {};
}

// --- holder ------------------------------------------------------------------------------------------------------

void OfferButtonHolder::OnEnable() {
    _offerService = &LiveOpsSystem::Get<OfferService>();
    _offersUpdated = _offerService->OnOffersUpdated.Add(*this, [this] { UpdateButtonContainers(); });
    // The event tells only of later updates, so the offers already there are fetched here.
    UpdateButtonContainers();
}

void OfferButtonHolder::OnDisable() {
    _offersUpdated.Disconnect();
    // With no service set, UpdateButtonContainers returns at once.
    _offerService = nullptr;
}

OfferButtonHolder& OfferButtonHolder::BuildRow(engine::SceneObject& parent, std::string placement, int count,
                                               engine::Vec2 anchor, engine::Vec2 pos) {
    constexpr float kSize = 110, kSpacing = 24;
    auto& column = engine::SceneObject::CreateUI("OfferButtons", &parent);
    // Filled when it switches on, with its places made.
    column.SetActive(false);
    engine::ui::ViewBuilder b(column);
    b.Root().GetRectTransform()->SetAnchors(anchor, anchor);
    b.Root().GetRectTransform()->SetPivot({0.5f, 1});
    b.Root().GetRectTransform()->SetAnchoredPosition(pos);
    // Three places take 3 * 110 + 2 * 24 = 378, with their centres at 55, 189 and 323 from the
    // left edge.
    const float width = count * kSize + (count - 1) * kSpacing;
    b.Root().GetRectTransform()->SetSizeDelta({width, kSize});
    auto& holder = column.AddComponent<OfferButtonHolder>();
    holder._placementName = std::move(placement);
    for (int i = 0; i < count; ++i) {
        // Pivot in the middle: a button is put at local position zero, so it sits centred in its place.
        b.Panel("Place" + std::to_string(i)).Anchor({0, 1}).Pivot({0.5f, 0.5f}).Pos({i * (kSize + kSpacing) + kSize / 2, -kSize / 2}).Size({kSize, kSize}).Active(false);
        holder._buttonContainers.push_back(&b.Last().AddComponent<OfferButtonContainer>());
        b.End();
    }
    // Switching on runs OnEnable under an active parent, and that needs the placement name and the
    // containers set above.
    column.SetActive(true);
    return holder;
}

// Places beyond the offers get null and switch off; offers beyond the places are not shown. With 3
// places and 2 offers, the third place is hidden.
void OfferButtonHolder::UpdateButtonContainers() {
    if (!_offerService) return;
    const OfferList offers = _offerService->GetButtonOffers(_placementName);
    for (size_t i = 0; i < _buttonContainers.size(); ++i)
        if (OfferButtonContainer* container = _buttonContainers[i].Get())
            container->SetOfferData(i < offers.size() ? offers[i] : nullptr);
}

}  // namespace kinloom
