#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "gameplay/PlainGameplayEntrancer.h"

namespace kinloom {

class Level;
class ZoomSliderView;

// The daily challenge's entrance: the plain kind, except that the camera keeps the whole tree's zoom (within
// the loop's limits, and no closer than the first sublevel needs) while it moves onto the first sublevel, so the
// player can pan over the rest.
class DailyChallengeGameplayEntrancer : public PlainGameplayEntrancer {
public:
    // The loop; its zoom limits are read through ICamOrthoLimits.
    engine::Ref<engine::Component> _gameplayManager;
    engine::Ref<ZoomSliderView> _zoomSliderView;

    void ConfigureInitialView() override;
    engine::tween::Sequence AnimateEntrance() override;
    void SetZoomSlider(float orthoSize);

protected:
    // The level kind the loop plays; any other is logged and gets no entrance.
    virtual bool IsLevelKind(const Level& level) const;
    virtual const char* KindName() const { return "daily challenge"; }
    // The story graph also docks the tray for the whole tree before the entrance.
    virtual bool DocksInInitialView() const { return false; }
};

}  // namespace kinloom
