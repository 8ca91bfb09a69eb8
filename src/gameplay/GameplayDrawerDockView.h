#pragma once
#include "engine/Ref.h"
#include "gameplay/GroupView.h"

namespace engine {
class RectTransform;
}

namespace kinloom {

// The dock behind the tray of cards: it fades with the tray and sits just above it for the camera's size.
class GameplayDrawerDockView : public GroupView {
public:
    // The tray's height, in world units.
    float _drawerHeight = 2.2f;
    // How far the tray rises while the bottom banner shows, as a fraction of the 1280-high reference (the
    // level arranger's banner offset).
    float _bannerOffset = 0.08f;
    engine::Ref<engine::RectTransform> _hintRectTransform;
    // Where the tray stands above the screen's bottom, as a fraction of the 1280-high reference (the level
    // arranger's bottom gap), and the camera size past which the tray keeps its size on screen (the arranger's
    // `_readableOrthoSize`, 0: never).
    float _bottomGapPct = 0;
    float _readableOrthoSize = 0;

    engine::tween::Tween AnimateShow(float duration) { return AnimateShowGroup(duration); }
    engine::tween::Tween AnimateHide(float duration) { return AnimateHideGroup(duration); }
    void ImmediateHide() { ImmediateHideGroup(); }
    // Anchored y = tray height in UI pixels at that size + the clue panel's top anchor x 1280, the bottom gap
    // and the banner offset while the banner shows; x stays.
    void RepositionDock(float orthoSize);
};

}  // namespace kinloom
