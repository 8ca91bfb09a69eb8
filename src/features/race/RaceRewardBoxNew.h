#pragma once
#include <array>
#include <string>
#include <vector>

#include "features/stories_skins_shop/SimpleGameItem.h"
#include "game/GameItem.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

// The balloon over a reward box that lists the box's reward; it pops in and out on taps.
class RewardBaloonNew : public engine::Component {
public:
    float showDuration = 0.3f;
    float hideDuration = 0.3f;
    bool hideOnStart = true;
    std::vector<engine::Ref<SimpleGameItemView>> itemViews;

    engine::tween::Tween AnimateShow();
    engine::tween::Tween AnimateHide();
    // Item view i shows reward i; the views past the rewards are switched off.
    void UpdateRewardView(const std::vector<SimpleGameItem>& rewards);
    // The reward of one rank: by default every kind it holds, one item view each.
    virtual void UpdateRewardView(const GameItem& reward);
    bool IsShow() const { return isShow; }

protected:
    void Awake() override;

private:
    bool isShow = true;
};

// The old menu's balloon: one row per amount kind, coins, hammers, solve, eraser and freeze in that order, each
// shown only above 0.
class RewardBalloon : public RewardBaloonNew {
public:
    static constexpr size_t kRowCount = 5;
    std::array<engine::Ref<engine::SceneObject>, kRowCount> rows;
    std::array<engine::Ref<engine::ui::Text>, kRowCount> rowTexts;
    std::string _qtyFormat = "{0}";
    // Hidden at once when the view starts; off, it starts shown.
    bool& _isHideOnStart = hideOnStart;

    using RewardBaloonNew::UpdateRewardView;
    void UpdateRewardView(const GameItem& reward) override;
};

// The prize of one rank: a face while it can still be won, another once a racer has taken it, and its balloon.
class RaceRewardBoxNew : public engine::Component {
public:
    engine::Ref<engine::SceneObject> activeObject;
    engine::Ref<engine::SceneObject> takenObject;
    std::vector<engine::Ref<engine::ui::Button>> buttons;
    engine::Ref<RewardBaloonNew> balloon;
    engine::Callback<RaceRewardBoxNew&> ClickedCallback;

    void SetTakenActive(bool isTaken);
    bool IsTaken() const;
    void ToggleRewardBalloon();
    // The balloon closed at once, then filled with `reward`.
    void Fill(const GameItem& reward);

    // A tap on one box of a row: its balloon toggles, every other one closes.
    static void OnBoxClicked(const std::vector<engine::Ref<RaceRewardBoxNew>>& boxes, RaceRewardBoxNew& clicked);
    // A box of `size` under `parent`, its face a medal of rank `rank`; its balloon holds up to `items` rewards,
    // or with `amountRows` is the old menu's balloon of amount rows.
    static RaceRewardBoxNew& Build(engine::SceneObject& parent, int rank, engine::Vec2 size, int items = 1, bool amountRows = false);

protected:
    void Awake() override;
};

// The old menu's prize boxes are the same component, built with a balloon of amount rows.
using RaceRewardBox = RaceRewardBoxNew;

}  // namespace kinloom
