#pragma once
#include <functional>

#include "engine/DateTime.h"
#include "foundation/ui/MenuPopup.h"

namespace kinloom {

// The old main menu's offer to play today's daily challenge; its play button raises PlayCallback.
class DailyChallengeOfferPopup : public MenuPopup {
public:
    // Hidden, over the whole of `parent`.
    static DailyChallengeOfferPopup& Build(engine::SceneObject& parent);

    // The date the offer was shown for.
    engine::DateTime DateTime;
    engine::Callback<>& PlayCallback = ActionCallback;

    engine::tween::Sequence AnimateShow(const engine::DateTime& date, std::function<void()> onHide);
    using MenuPopup::AnimateShow;
    void HideImmediate() { ImmediateHide(); }
};

}  // namespace kinloom
