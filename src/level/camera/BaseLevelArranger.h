#pragma once
#include "engine/Bounds.h"
#include "engine/Component.h"
#include "level/camera/LevelCamSetting.h"

namespace kinloom {

class Level;
class PersonDrawer;
class Sublevel;

// Computes where the orthographic camera stands and how far it zooms out so that a level's (or a sublevel's)
// slots fit inside the screen minus the margins the interface covers, and docks a sublevel's tray for a
// setting. Distances are world pixels (100 per unit); UI pixels are of a 1280-high reference screen, and one UI
// pixel is o / 6.4 world pixels at orthographic size o.
class BaseLevelArranger : public engine::Component {
public:
    // Screen margins on the four sides, in the unit of the field that holds them.
    class RectGap {
    public:
        RectGap() = default;
        RectGap(float left, float right, float top, float bottom) : _left(left), _right(right), _top(top), _bottom(bottom) {}
        float Left() const { return _left; }
        float Right() const { return _right; }
        float Top() const { return _top; }
        float Bottom() const { return _bottom; }
        void AddBottom(float value) { _bottom += value; }

        float _left = 0;
        float _right = 0;
        float _top = 0;
        float _bottom = 0;
    };

    // The setting that shows the whole tree.
    LevelCamSetting GetLevelCamSetting(const Level& level) const;
    // The setting that frames one sublevel; the same for the same sublevel and banner state.
    LevelCamSetting GetLevelCamSetting(const Level& level, const Sublevel& sublevel) const;
    // The sublevel at a size chosen elsewhere: centred in its band; where it is taller than the band at that
    // size, it stands on the band's bottom, clear of the tray, and runs up into the top margin instead.
    LevelCamSetting GetLevelCamSetting(const Level& level, const Sublevel& sublevel, float orthoSize) const;

    // The first size of min, min + step, ... (added in single precision) at which the box fits inside the
    // margins, or the first one not below max when none fits.
    float GetOrthoSize(const engine::Bounds& bounds, float minOrthoSize, float maxOrthoSize, float stepOrthoSize,
                       const RectGap& rectGapWorldPx, const RectGap& rectGapUIPx, const RectGap& rectGapUIPct) const;
    // How far the camera moves up from the box centre (world units) so that the centre shows in the middle of
    // the band between the bottom and top margins.
    static float GetCenterTranslateY(float orthoSize, const RectGap& rectGapWorldPx, const RectGap& rectGapUIPx,
                                     const RectGap& rectGapUIPct);
    // Screen width / screen height.
    float GetAspectRatio() const;
    // The sublevel margins in percent, with the banner's strip while it shows.
    RectGap SublevelGapPct() const;

    // Docks the tray under the setting and remembers both, so a later margin change can dock it again.
    virtual void ArrangePersonDrawer(PersonDrawer& drawer, const LevelCamSetting& camSetting) = 0;
    // Moves and sizes the tray for the setting without remembering it.
    virtual void RepositionPersonDrawer(PersonDrawer& drawer, const LevelCamSetting& camSetting) = 0;

    float _minOrthoSize = 8;
    float _maxOrthoSize = 30;
    float _personDrawerOffset = 0.385f;
    // Extra bottom gap, a fraction of the reference height, while the bottom banner shows.
    float levelBannerOffset = 0.08f;
    RectGap _levelRectGapWorldPx;
    RectGap _levelRectGapUIPx;
    RectGap _levelRectGapUIPct;
    RectGap _sublevelRectGapWorldPx;
    RectGap _sublevelRectGapUIPx;
    RectGap _sublevelRectGapUIPct;

    // The whole-level search always ends at this size, whatever _maxOrthoSize says.
    static constexpr float kLevelMaxOrthoSize = 30;
    static constexpr float kOrthoSizeStep = 0.1f;
    // UI pixels of the reference screen's height, and the size at which one UI pixel is one world pixel.
    static constexpr float kReferenceHeight = 1280;
    static constexpr float kReferenceOrthoSize = 6.4f;
};

}  // namespace kinloom
