#pragma once
#include "foundation/ui/MenuPopup.h"

namespace kinloom {

// The race offer of the old main menu: the join buttons raise JoinCallback and leave the hiding to the menu.
class RaceOfferPopup : public MenuPopup {
public:
    // Hidden, over the whole of `parent`.
    static RaceOfferPopup& Build(engine::SceneObject& parent);

    engine::Callback<>& JoinCallback = ActionCallback;
};

}  // namespace kinloom
