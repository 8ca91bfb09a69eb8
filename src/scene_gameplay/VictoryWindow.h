#pragma once
#include <vector>

#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "gameplay/WinResultData.h"
#include "scene_gameplay/GameplayWindow.h"

namespace engine::ui {
class Button;
}

namespace kinloom {

class SimpleGameItemView;

// The window after a won level: the ribbon, confetti, the rows of what the level paid, the double button (a
// rewarded advertisement grants the rewards again) and the continue button back to the lobby.
class VictoryWindow : public GameplayWindow {
public:
    static constexpr const char* kKey = "VictoryWindow";

    engine::Ref<engine::SceneObject> _confettiGO;
    engine::Ref<engine::RectTransform> _topRibbonTransform;
    float _topDelayDuration = 0.35f;
    engine::Ref<engine::RectTransform> _rewardBarRectTransform;
    float _barShowDuration = 0.4f;
    std::vector<engine::Ref<SimpleGameItemView>> rewardViews;
    engine::Ref<engine::ui::Button> _doubleButton;
    float _actionButtonShowDelay = 0.8f;
    engine::Ref<engine::ui::Button> _actionButton;
    engine::Ref<engine::RectTransform> _doubleContentRectTransform;
    float _buttonShowDuration = 0.45f;
    float _showDuration = 0.6f;
    float _hideDuration = 0.6f;
    // Shown when the double reward leaves the coins out.
    engine::Ref<engine::SceneObject> doubleHammers;

    engine::Task<> AnimateShow(WinResultData data);
    engine::tween::Tween AnimateShowButton();
    void DoubleReward(bool doubleCoins);
    bool HaveDoubleRewards() const;
    const WinResultData& CurrentData() const { return _currentData; }

    static void Build(engine::SceneObject& root);

protected:
    void Awake() override;

private:
    WinResultData _currentData;
};

}  // namespace kinloom
