#pragma once
#include <functional>

#include "foundation/ui/MenuPopup.h"

namespace kinloom {

class RaceData;

// The race offer of the old main menu: locked, it tells the level the race opens at; unlocked, its join
// button names the price and raises JoinCallback, leaving the hiding to the menu.
class RaceOfferPopup : public MenuPopup {
public:
    // Hidden, over the whole of `parent`.
    static RaceOfferPopup& Build(engine::SceneObject& parent);

    engine::Callback<>& JoinCallback = ActionCallback;
    bool IsLocked() const { return _isLocked; }

    engine::tween::Sequence AnimateShowLocked(int unlockLevelNumber, std::function<void()> onHide);
    engine::tween::Sequence AnimateShowUnlocked(const RaceData& race, int levelNumber, std::function<void()> onHide);
    using MenuPopup::AnimateShow;

private:
    bool _isLocked = false;
};

}  // namespace kinloom
