#pragma once
#include <functional>
#include <vector>

#include "foundation/ui/MenuPopup.h"

namespace engine {
class Particles;
}

namespace kinloom {

class RaceData;
class RaceRewardBoxNew;
using RaceRewardBox = RaceRewardBoxNew;

// The race offer of the old main menu: locked, it tells the level the race opens at; unlocked, the one join
// button of the race's price raises JoinCallback, leaving the hiding to the menu, over one prize box per
// rewarded rank.
class RaceOfferPopup : public MenuPopup {
public:
    // Hidden, over the whole of `parent`.
    static RaceOfferPopup& Build(engine::SceneObject& parent);
    RaceOfferPopup() {
        _entrance = PopupLook::Entrance{.from = {0, -120}, .to = {0, 0}};
        _hideDuration = 0.45f;
    }

    // The free join is the popup's own action button.
    engine::Callback<>& JoinCallback = ActionCallback;
    engine::Ref<engine::ui::Button> _coinJoinButton;
    engine::Ref<engine::ui::Text> _coinCostText;
    engine::Ref<engine::ui::Button> _adsJoinButton;
    engine::Ref<engine::SceneObject> _lockedGroup;
    engine::Ref<engine::SceneObject> _unlockedGroup;
    // Rank 1 first.
    std::vector<engine::Ref<RaceRewardBox>> _rewardBoxes;
    engine::Ref<engine::Particles> _particles;

    bool IsLocked() const { return _isLocked; }
    // The join button the race's price shows, or null when none is shown.
    engine::ui::Button* JoinButton() const;

    engine::tween::Sequence AnimateShowLocked(int unlockLevelNumber, std::function<void()> onHide);
    engine::tween::Sequence AnimateShowUnlocked(const RaceData& race, int levelNumber, std::function<void()> onHide);
    engine::tween::Sequence AnimateShow(std::function<void()> onHide);
    engine::tween::Sequence AnimateShow() override { return AnimateShow(nullptr); }
    engine::tween::Sequence AnimateHide() override;
    void Localize() override;

protected:
    void Start() override;

private:
    void ShowDescription();

    bool _isLocked = false;
    int _descLevel = 0;
};

}  // namespace kinloom
