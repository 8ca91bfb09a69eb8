/*
 * Tells the player that a purchase failed, in one of two wordings. AnimateShow picks the wording
 * through SetOutcome before the view appears, and both hides switch the object off at once. Build
 * starts with the not-charged text, which matches the initial _outcome.
 */
#include "features/stories_skins_shop/PurchaseFailView.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "foundation/localisation/TextLocalizable.h"

namespace kinloom {

namespace {
constexpr const char* kNotCharged = "The purchase did not go through. Nothing was charged.";
constexpr const char* kKept = "Your purchase is kept and will be delivered";
}  // namespace

void PurchaseFailView::SetOutcome(Outcome outcome) {
    _outcome = outcome;
    const bool kept = outcome == Outcome::Kept;
    // The content label is found by the text it writes to; the other labels keep their own
    // translations.
    for (auto& ref : _localizables) {
        auto* label = dynamic_cast<TextLocalizable*>(ref.Get());
        if (!label || label->_uiText.Get() != _contentText.Get()) continue;
        label->_overrideL10NId = kept ? KeptId : NotChargedId;
        label->_origTextValue = kept ? kKept : kNotCharged;
    }
    // Without a localiser the English text stands.
    SetContentText(kept ? kKept : kNotCharged);
    // Comes after the English text, so that a translation can replace it.
    Localize();
}

engine::tween::Sequence PurchaseFailView::AnimateShow(Outcome outcome) {
    SetOutcome(outcome);
    _shown = true;
    ++_shows;
    return Show(true);
}

engine::tween::Sequence PurchaseFailView::AnimateHide() {
    _shown = false;
    // The base starts its hide while the object is still active; only then is it switched off.
    engine::tween::Sequence s = Hide(false);
    SetGroupInput(false);
    GetSceneObject().SetActive(false);
    return s;
}

void PurchaseFailView::ImmediateHide() {
    _shown = false;
    FadePopup::ImmediateHide();
    GetSceneObject().SetActive(false);
}

PurchaseFailView& PurchaseFailView::Build(engine::SceneObject& parent) {
    auto& view = MakeActionPopup<PurchaseFailView>(parent, {"PurchaseFailView", "⚠️", "purchase_fail.title", "Purchase failed", NotChargedId,
                                                            kNotCharged, "purchase_fail.button", "OK"});
    // One way out: its button.
    if (auto* close = view._closeButton.Get()) close->GetSceneObject().SetActive(false);
    // Cleared so that later code finds no close button to use.
    view._closeButton = nullptr;
    return view;
}

}  // namespace kinloom
