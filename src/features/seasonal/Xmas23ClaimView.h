#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/events/CalendarGiftPanel.h"
#include "foundation/localisation/L10NData.h"
#include "game/GameItem.h"

namespace engine {
class RectTransform;
class SceneObject;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// A snowman milestone's gift: the box flies from the bar into the middle, opens on a tap and shows the
// Christmas skin inside, to use now or keep. It only animates and reports; the builder grants.
class Xmas23ClaimView : public CalendarGiftPanel {
public:
    static constexpr const char* AnimParamBoxOpen = AnimParamIsOpen;
    static constexpr const char* AnimNameBoxIdle = AnimNameIdle;

    engine::Ref<Localizable> _rewardLabelLocalizable;
    std::vector<engine::Ref<engine::SceneObject>> _skinGOs;
    L10NData _xmasFrameL10N{"christmas_event23.frame.title", "Xmas Frame", "UI"};
    L10NData _xmasBackgroundL10N{"christmas_event23.background.title", "Xmas Background", "UI"};
    L10NData _xmasPanelL10N{"christmas_event23.panel.title", "Xmas Panel", "UI"};
    std::vector<engine::Ref<engine::RectTransform>> _rebuildRewardRectTransforms;
    float _canvasFadeDuration = 0.3f;
    float _prepareDuration = 0.5f;
    float _textFadeInDuration = 1;
    float _rewardShowDuration = 0.4f;
    engine::Ref<engine::ui::Image> _dummyRewardBox;
    engine::Ref<engine::RectTransform> _refRewardBoxRectTransform;

    int RewardIndex = -1;
    GameItem ItemReward;
    engine::Callback<int, GameItem> RequestOpenCallback;
    engine::Callback<GameItem> UseCallback;
    engine::Callback<GameItem> LaterCallback;
    // The kind of a skin id; the old root's skin catalogue when unset.
    std::function<int(const std::string& skinId)> skinKindOf;

    engine::tween::Sequence AnimateShow(int rewardIndex, const GameItem& reward, engine::ui::Image* refImage);
    engine::tween::Sequence AnimateOpen();
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();

    // The gift's name as the reveal will show it.
    const std::string& RewardName() const { return _rewardName; }

protected:
    void Awake() override;
    void OnDestroy() override;
    std::string OpenedGiftName() const override { return _rewardName; }

private:
    int SkinKind(const std::string& skinId) const;

    std::string _rewardName;
    engine::Ref<engine::SceneObject> _flyingBox;
};

}  // namespace kinloom
