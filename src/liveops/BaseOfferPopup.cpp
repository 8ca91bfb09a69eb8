/*
 * Takes an offer popup from opening to its end. Init stores the offer and both services, reports
 * the impression and starts the appear animation; Start then sizes the popup to the screen. The
 * close button reports an abandon and asks the popup service to destroy the popup. Until Init has
 * run the service pointers are null and closing does nothing.
 */
#include "liveops/BaseOfferPopup.h"

#include <cctype>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Button.h"
#include "foundation/localisation/L10NData.h"
#include "liveops/OfferPopupService.h"
#include "liveops/OfferService.h"
#include "liveops/OffersTracking.h"
#include "liveops/ShopMirror.h"
#include "liveops/ShopWindow.h"

namespace kinloom {

void BaseOfferPopup::Awake() {
    if (auto* button = _closeButton.Get()) _closeClicked = button->onClick.Add(*this, [this] { CloseOffer(); });
}

void BaseOfferPopup::Start() {
    // Filled by now, so the card has its height.
    ShopMirror::Follow(GetSceneObject());
    engine::RectTransform* card = _card.Get();
    engine::Canvas* canvas = GetSceneObject().GetComponentInParent<engine::Canvas>();
    // The popup may sit under a nested canvas, while the fit is made on the root one.
    if (canvas) canvas = canvas->RootCanvas();
    if (!card || !canvas) return;
    // The layout has to be rebuilt now, or GetSize below could read a size from before the content
    // was filled in.
    engine::ui::LayoutRebuilder::ForceRebuild(*card);
    constexpr float kMargin = 24;
    // The margin counts on both sides: a card of 600 by 900 asks for 648 by 948.
    ShopWindow::FitToScreen(*canvas, card->GetSize() + engine::Vec2{2 * kMargin, 2 * kMargin});
}

void BaseOfferPopup::Init(std::shared_ptr<kinloom::OfferData> offerData, kinloom::OfferService& offerService,
                          kinloom::OfferPopupService& offerPopupService) {
    OfferData = std::move(offerData);
    OfferService = &offerService;
    OfferPopupService = &offerPopupService;
    if (OfferData) offerService.Tracking().TrackOfferImpression(*OfferData, kinloom::OfferPopupService::SourceTypes::POPUP);
    if (auto* appear = _popupAppearAnimation.Get()) appear->Animate(GetSceneObject().GetTransform(), nullptr);
    else engine::Log::Error("OFFER SYSTEM", GetSceneObject().GetName() + " has no appear animation");
}

// Only this path counts as an abandon; ClosePopup alone ends the popup without reporting one.
// Tracking comes first, while the popup and its offer still exist.
void BaseOfferPopup::CloseOffer() {
    if (OfferService && OfferData) OfferService->Tracking().TrackOfferAbandoned(*OfferData);
    ClosePopup();
}

void BaseOfferPopup::ClosePopup() {
    if (OfferPopupService) OfferPopupService->DestroyCurrentPopup();
}

std::string BaseOfferPopup::LocalizedOfferName(const kinloom::OfferData& offer) {
    const std::string name = offer.GetOfferName();
    // An empty name is returned as it is, since its id would be the bare prefix.
    return name.empty() ? name : L10NData(OfferNameId(name), name).GetRunningTranslateValue();
}

std::string BaseOfferPopup::OfferNameId(const std::string& name) {
    std::string id = "offers.name.";
    // "Big Sale" becomes "offers.name.big_sale". The cast to unsigned char is needed because
    // tolower is undefined for negative values, which a plain char may hold.
    for (char c : name) id += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id;
}

void BaseOfferPopup::OnDestroy() {
    // Gone some other way (its scene ended): the request still ends.
    if (OfferPopupService) OfferPopupService->PopupGone(*this);
}

}  // namespace kinloom
