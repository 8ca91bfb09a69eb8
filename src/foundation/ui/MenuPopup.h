#pragma once
#include <functional>
#include <optional>

#include "engine/Callback.h"
#include "foundation/ui/ActionPopup.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

// A popup of the old main menu: its show raises ShowCallback and keeps a hide callback, which runs after each
// later hide until the next show replaces it. The action button leaves the hiding to the menu; the close
// button hides it, then raises CloseCallback.
class MenuPopup : public ActionPopup {
public:
    MenuPopup() {
        _hidesOnButtons = false;
        _hidesOnClose = true;
    }

    engine::Callback<> ShowCallback;
    bool IsShow() const { return _isShow; }

    engine::tween::Sequence AnimateShow(std::function<void()> onHide);
    engine::tween::Sequence AnimateShow() override { return AnimateShow(nullptr); }
    engine::tween::Sequence AnimateHide() override;
    // Hidden at once, as at the menu's start (no hide callback is kept yet).
    void CompleteHide() { AnimateHide().Complete(); }

protected:
    void Start() override;
    // A popup with only a way out: its action button closes it like the close button.
    bool _actionCloses = false;
    // A popup whose card moves in from below its place as it grows, and only fades out; without, it grows and
    // shrinks in place. `_entranceMovesCard` off: the card stays as it is, only the popup fades in.
    std::optional<PopupLook::Entrance> _entrance;
    bool _entranceMovesCard = true;

private:
    bool _isShow = false;
    std::function<void()> _onHide;
};

}  // namespace kinloom
