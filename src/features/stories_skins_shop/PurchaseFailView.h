#pragma once
#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// The notice that a purchase failed: a message and one button, which hides it and raises ButtonCallback.
class PurchaseFailView : public ActionPopup {
public:
    // What the message tells: nothing was charged, or the payment was taken and its purchase is kept for the
    // store to deliver again.
    enum class Outcome { NotCharged, Kept };
    static constexpr const char* NotChargedId = "purchase_fail.content";
    static constexpr const char* KeptId = "purchase_fail.content_kept";

    // Hidden, over the whole of `parent`.
    static PurchaseFailView& Build(engine::SceneObject& parent);
    engine::Callback<>& ButtonCallback = ActionCallback;

    engine::tween::Sequence AnimateShow() override { return AnimateShow(Outcome::NotCharged); }
    engine::tween::Sequence AnimateShow(Outcome outcome);
    // It vanishes at once: input off and inactive as the hide starts; the fade and shrink run on behind.
    engine::tween::Sequence AnimateHide() override;
    // Hidden and inactive.
    void ImmediateHide();
    // Shown and not hidden since; the shows since it was built.
    bool IsShown() const { return _shown; }
    int ShowCount() const { return _shows; }
    // The message of the show that is up, or of the last one.
    Outcome ShownOutcome() const { return _outcome; }
    // The message is changed in place; the view stays as it is.
    void SetOutcome(Outcome outcome);

protected:
    void OnEnable() override { Localize(); }

private:
    bool _shown = false;
    int _shows = 0;
    Outcome _outcome = Outcome::NotCharged;
};

}  // namespace kinloom
