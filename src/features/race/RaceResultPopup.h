#pragma once
#include <array>
#include <functional>
#include <optional>

#include "foundation/ui/MenuPopup.h"
#include "game/GameItem.h"

namespace kinloom {

class RewardAnimUtil;

// The finished race on the old main menu: ranks 1 to 3 win, with the rank's medal, the reward's rows and its
// coins and hammers flying into the counters; a later rank sees its medal only. The view's close button grows
// in last.
class RaceResultPopup : public MenuPopup {
public:
    // The reward rows in order: coins, hammers, solve, eraser.
    static constexpr size_t kRowCount = 4;

    // Hidden, over the whole of `parent`.
    static RaceResultPopup& Build(engine::SceneObject& parent);
    RaceResultPopup() {
        _actionCloses = true;
        _entrance = PopupLook::Entrance{.from = {0, -160}, .to = {0, 0}};
        _hideDuration = 0.45f;
    }

    engine::Ref<RewardAnimUtil> _rewardAnimUtil;
    engine::Ref<engine::SceneObject> _winPanel;
    engine::Ref<engine::SceneObject> _losePanel;
    // Win medal i for rank i + 1, lose medal i for rank i + 4.
    std::vector<engine::Ref<engine::SceneObject>> _winMedals;
    std::vector<engine::Ref<engine::SceneObject>> _loseMedals;
    std::array<engine::Ref<engine::SceneObject>, kRowCount> _rewardRows;
    std::array<engine::Ref<engine::ui::Text>, kRowCount> _rewardRowTexts;
    std::optional<GameItem> Reward;
    int Rank = 0;
    int ToHardCurrency = 0;
    int ToTownCurrency = 0;

    bool IsWin() const { return Rank >= 1 && Rank <= 3; }
    engine::tween::Sequence AnimateShow(std::optional<GameItem> reward, int rank, int toHardCurrency, int toTownCurrency,
                                        std::function<void()> onHide);
    using MenuPopup::AnimateShow;
    engine::tween::Sequence AnimateHide() override;
    void Localize() override;

private:
    void ShowRankText();
    engine::tween::Sequence AnimateWin();
    engine::tween::Sequence AnimateLose();

    // The burst and the flight, each made when it starts; the next show completes them.
    engine::tween::Sequence _flight;
    engine::tween::Sequence _landing;
};

}  // namespace kinloom
