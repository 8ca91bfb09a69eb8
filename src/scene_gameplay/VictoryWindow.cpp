/*
 * Shows the result of a won level, its rewards and the offer to double them. AnimateShow stores
 * the result, resets the views and plays the entrance; AnimateShowButton then brings in the
 * buttons, which stay at scale zero until it runs. DoubleReward and HaveDoubleRewards read the
 * stored result, so they depend on an earlier AnimateShow. Clicks go to the general handler, and
 * the window changes only what is displayed.
 */
#include "scene_gameplay/VictoryWindow.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/PopupLook.h"
#include "liveops/BaseOfferBannerHolder.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "game/EconomyDataService.h"
#include "scene_gameplay/GeneralHandler.h"

namespace kinloom {

namespace tw = engine::tween;

void VictoryWindow::Awake() {
    if (auto* b = _actionButton.Get()) b->onClick.Add(*this, [this] {
        if (generalHandler) generalHandler->OnVictoryActionClicked();
    });
    if (auto* b = _doubleButton.Get()) b->onClick.Add(*this, [this] {
        if (generalHandler) generalHandler->OnWinDoubleClicked();
    });
}

// Tells whether the double button is worth showing. With level coins not doubled, a reward of
// coins alone gives false, while coins plus another item pass; a daily challenge must also be
// allowed by its own setting.
bool VictoryWindow::HaveDoubleRewards() const {
    const auto& rewards = _currentData.Rewards;
    // Needed because all_of is true for an empty list, which would otherwise pass as coins only.
    if (rewards.empty()) return false;
    const bool coinsOnly = std::all_of(rewards.begin(), rewards.end(), [](const SimpleGameItem& i) { return i.Type == GameItemType::Coin; });
    if (!EconomyDataService::CanDoubleLevelCoins() && coinsOnly) return false;
    if (_currentData.Mode == GameplayMode::DailyChallenge) return EconomyDataService::CanDoubleDailyChallengeRewards();
    return true;
}

engine::Task<> VictoryWindow::AnimateShow(WinResultData data) {
    GetSceneObject().SetActive(true);
    // Stored first, since HaveDoubleRewards and the reward rows below read it.
    _currentData = std::move(data);
    EndShowHide();
    // The note that coins are left out shows only when level coins cannot be doubled.
    if (auto* o = doubleHammers.Get()) o->SetActive(!EconomyDataService::CanDoubleLevelCoins());
    SetOfferArea(false);

    const bool hasReward = _currentData.HasReward();
    if (auto* bar = _rewardBarRectTransform.Get()) {
        // Flat in height only, so the bar later unfolds vertically at full width.
        bar->SetLocalScale({1, 0, 1});
        bar->GetSceneObject().SetActive(hasReward);
    }
    // Rows and rewards are matched by index. With three rows and two rewards the third row is
    // hidden; rewards beyond the last row are not displayed.
    for (size_t i = 0; i < rewardViews.size(); ++i) {
        SimpleGameItemView* row = rewardViews[i].Get();
        if (!row) continue;
        const bool shown = i < _currentData.Rewards.size();
        if (shown) row->SetUp(_currentData.Rewards[i]);
        row->GetSceneObject().SetActive(shown);
    }
    // DoubleReward switches the button off, so each new show has to switch it on again.
    if (auto* b = _doubleButton.Get()) b->SetInteractable(true);
    if (auto* block = _doubleContentRectTransform.Get()) {
        block->GetSceneObject().SetActive(HaveDoubleRewards());
        block->SetLocalScale({0, 0, 0});
    }
    if (auto* b = _actionButton.Get()) b->GetTransform().SetLocalScale({0, 0, 0});

    tw::Sequence s = tw::MakeSequence(*this);
    s.AppendCallback(*this, [this] {
        PlayClip("Victory");
        SetInput(true);
    });
    s.Append(Fade(1, _showDuration));
    // Joined to the fade, so the ribbon unfolds during it, after its own delay.
    if (auto* ribbon = _topRibbonTransform.Get()) s.Join(ScaleYFromZero(*ribbon, _showDuration).SetDelay(_topDelayDuration));
    s.AppendCallback(*this, [this] {
        if (auto* confetti = _confettiGO.Get()) confetti->SetActive(true);
        PlayClip("Confetti");
    });
    // The area is on only while HasOffers is asked, then off again until the sequence reaches the
    // callback that reveals it.
    SetOfferArea(true);
    const bool offers = HasOffers();
    SetOfferArea(false);
    if (offers) {
        s.AppendCallback(*this, [this] { SetOfferArea(true); });
        if (auto* area = offerArea.Get())
            if (auto* rect = area->Area() ? area->Area()->GetRectTransform() : nullptr) s.Append(ScaleFromZero(*rect, 0.65f, tw::DefaultOvershoot));
    }
    if (hasReward)
        if (auto* bar = _rewardBarRectTransform.Get()) {
            // Joined, so with offers the bar opens together with the offer area instead of after
            // it.
            s.Join(tw::Scale(*bar, 1, _barShowDuration).SetEase(tw::Ease::OutBack));
            s.AppendInterval(0.3f);
        }
    _showHideTween = s;
    // The caller goes on only after the entrance has ended, which keeps the buttons out until
    // then.
    co_await s;
}

// The double button comes first and the continue button follows after a delay; when there is
// nothing to double, the continue button comes at once.
tw::Tween VictoryWindow::AnimateShowButton() {
    tw::Sequence s = tw::MakeSequence(*this);
    if (HaveDoubleRewards())
        if (auto* block = _doubleContentRectTransform.Get()) {
            s.Append(tw::Scale(*block, 1, _buttonShowDuration).SetEase(tw::Ease::OutBack, 2.2f));
            s.AppendInterval(_actionButtonShowDelay);
        }
    if (auto* b = _actionButton.Get()) s.Append(tw::Scale(b->GetTransform(), 1, _buttonShowDuration));
    return s;
}

// Updates the rows to the doubled amounts; nothing is granted here. With doubleCoins false, 50
// coins stay at 50 while another item with a count of 1 shows 2.
void VictoryWindow::DoubleReward(bool doubleCoins) {
    // Switched off at once, so the shrinking button takes no second click.
    if (auto* b = _doubleButton.Get()) b->SetInteractable(false);
    if (auto* block = _doubleContentRectTransform.Get()) {
        tw::SizeDelta(*block, {0, 0}, 0.5f);
        tw::Scale(*block, 0, 0.5f);
    }
    for (size_t i = 0; i < rewardViews.size() && i < _currentData.Rewards.size(); ++i) {
        SimpleGameItemView* row = rewardViews[i].Get();
        const SimpleGameItem& item = _currentData.Rewards[i];
        if (!row || (item.Type == GameItemType::Coin && !doubleCoins)) continue;
        // The stored rewards keep their single counts, so a repeated call shows the same doubled
        // amount and not four times it.
        row->SetUp(SimpleGameItem(item.Type, item.Count * 2, item.Target, item.StringTarget));
    }
}

void VictoryWindow::Build(engine::SceneObject& root) {
    auto& window = root.AddComponent<VictoryWindow>();
    engine::ui::ViewBuilder b(root);
    BuildFrame(b, window);
    b.Panel("Confetti").Stretch().Active(false);
    // Last is the object made most recently, so it has to be read before the pieces are added.
    window._confettiGO = &b.Last();
    // The pieces spread from 0.1 to 0.87 of the width, in three repeating heights of 0.86, 0.81
    // and 0.76.
    for (int i = 0; i < 8; ++i)
        b.Image("Piece" + std::to_string(i), engine::Sprite::Emoji(i % 2 ? "🎉" : "🎊"))
            .Anchor({0.1f + 0.11f * static_cast<float>(i), 0.86f - 0.05f * static_cast<float>(i % 3)})
            .Size({72, 72})
            .RaycastTarget(false);
    b.End();

    b.Panel("TopRibbon", engine::Sprite::Shape("shape/rounded?r=36"), PopupLook::Mark).Anchor({0.5f, 0.5f}).Pos({0, 360}).Size({560, 130});
    // Taken before the title is made, which then becomes Last and receives the translation.
    window._topRibbonTransform = b.Last().GetRectTransform();
    b.Text("Title", "Level Complete!", 58).Stretch().Color(PopupLook::Ink).RaycastTarget(false);
    b.Get<engine::ui::Text>()->SetBold(true);
    Translate(window, b.Last(), "victory.title", "Level Complete!");
    b.End();
    b.Image("Trophy", engine::Sprite::Emoji("🏆")).Anchor({0.5f, 0.5f}).Pos({0, 170}).Size({200, 200}).RaycastTarget(false);

    b.Panel("RewardBar", engine::Sprite::Shape("shape/rounded?r=28"), PopupLook::Card).Anchor({0.5f, 0.5f}).Pos({0, -20}).Size({560, 120})
        .Horizontal(24, {}, engine::ui::TextAnchor::MiddleCenter);
    window._rewardBarRectTransform = b.Last().GetRectTransform();
    // Three rows set the limit of rewards that can be displayed; AnimateShow hides the unused
    // ones.
    for (int i = 0; i < 3; ++i) {
        b.Panel("Reward" + std::to_string(i)).Width(150).Height(96);
        auto& view = b.Last().AddComponent<SimpleGameItemView>();
        b.Image("Icon", engine::Sprite::Emoji("🪙")).Anchor({0, 0.5f}).Pos({40, 0}).Size({64, 64}).RaycastTarget(false).Bind(view.gameItemIcon);
        b.Text("Amount", "0", 38).Anchor({0, 0}, {1, 1}).Stretch({76, 0, 0, 0}).Color(PopupLook::Ink).RaycastTarget(false).Bind(view.amount);
        b.End();
        // Pushed in the order of creation, since the index links a row to its reward.
        window.rewardViews.push_back(&view);
    }
    b.End();

    b.Panel("DoubleContent").Anchor({0.5f, 0.5f}).Pos({0, -200}).Size({420, 110});
    window._doubleContentRectTransform = b.Last().GetRectTransform();
    b.Button("DoubleButton", "🎬 x2").Stretch().Color(PopupLook::Mark).Bind(window._doubleButton);
    b.Text("DoubleHammers", "no coins", 22).Anchor({0.5f, 0}).Pos({0, -16}).Size({400, 30}).Color(PopupLook::Card).RaycastTarget(false);
    window.doubleHammers = &b.Last();
    b.End();
    b.Button("ActionButton", "Continue").Anchor({0.5f, 0.5f}).Pos({0, -340}).Size({360, 110}).Color(PopupLook::Accent).Bind(window._actionButton);
    TranslateLabel(window, b.Last(), "general.continue", "Continue");
    BuildOfferArea(b, window, "victory", 120);
}

}  // namespace kinloom
