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

    float _drawerHeight = 2;
    float _drawerContentTranslateY = 0.2f;
    float _minusWidth = 0;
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
