#pragma once
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "level/camera/BaseLevelArranger.h"

namespace kinloom {

// Docks the tray along the bottom of the screen, as wide as the screen, and docks it again when the bottom
// banner comes or goes.
class BottomLevelArranger : public BaseLevelArranger {
public:
    void ArrangePersonDrawer(PersonDrawer& drawer, const LevelCamSetting& camSetting) override;
    void RepositionPersonDrawer(PersonDrawer& drawer, const LevelCamSetting& camSetting) override;
    // Docks the tray last arranged again one frame later, if it and this arranger still exist then.
    void RefreshBottomOffset(bool banner);

    // The tray's width in world units for a setting.
    float DrawerWidth(const LevelCamSetting& camSetting) const;
    // How much the tray is scaled up at that camera size: 1 up to `_readableOrthoSize`, then as much as the
    // camera zooms out past it.
    float DrawerScale(float orthoSize) const;

    float _drawerHeight = 2;
    float _drawerContentTranslateY = 0.2f;
    float _minusWidth = 0;
    // Past this camera size the tray keeps the size on screen it has at it, so its cards stay readable on
    // boards the camera frames from far out; 0 leaves the tray its world size at every camera size.
    float _readableOrthoSize = 0;
    engine::Ref<PersonDrawer> drawer;
    LevelCamSetting camSetting;
    bool isBannerVisible = false;

protected:
    void Awake() override;

private:
    bool arranged_ = false;
    engine::Task<> RedockNextFrame(bool banner);
};

}  // namespace kinloom
