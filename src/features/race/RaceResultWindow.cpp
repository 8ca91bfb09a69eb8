/*
 * Builds the lobby's result card and plays it for one finished race. BuildInto lays a win panel
 * and a lose panel over each other in one frame and stores references to their parts; AnimateShow
 * then switches one panel on, fills it for the player's rank and returns the entrance with the
 * close button's growth at its end. Both close buttons lead to AnimateHide. Medals, rank ids and
 * rank labels are all picked by an index worked out from the rank, so the order in which BuildInto
 * pushes them matters.
 */
#include "features/race/RaceResultWindow.h"

#include <array>
#include <string>

#include "engine/Engine.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/race/RaceHandler.h"
#include "features/race/RaceViews.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
constexpr int kWinningRanks = 3;
constexpr float kButtonDelay = 0.5f;
constexpr float kButtonGrow = 0.4f;
// Ranks 4 and 5 of the shipped five racers.
constexpr int kLoseMedals = 2;
// Index i stands for rank i + 1 and pairs with kRankTexts[i]: BuildInto gives both to the same
// label.
const std::array<const char*, kWinningRanks> kRankIds{"race_result.win.rank1", "race_result.win.rank2", "race_result.win.rank3"};
const std::array<const char*, kWinningRanks> kRankTexts{"You won the 1st place!", "You won the 2nd place!", "You won the 3rd place!"};
}  // namespace

RaceResultWindow::RaceResultWindow() { entrance = {.from = {0, -160}, .to = {0, 0}}; }

void RaceResultWindow::Inject(engine::di::Resolver& resolver) {
    LobbyPopupWindow::Inject(resolver);
    // May stay null; AnimateShow then shows the result without ending a race.
    raceHandler = resolver.TryResolve<RaceHandler>();
}

void RaceResultWindow::Awake() {
    for (auto* b : {winCloseButton.Get(), loseCloseButton.Get()})
        if (b) b->onClick.Add(*this, [this] { AnimateHide(); });
}

tw::Sequence RaceResultWindow::AnimateShow(std::vector<SimpleGameItem> rewards, int playerRank, std::function<void()> onHide) {
    PlayerRank = playerRank;
    // The rank and the rewards come in as arguments, so nothing below has to read the race after
    // it has ended.
    if (raceHandler) raceHandler->EndRace();
    const bool win = playerRank >= 1 && playerRank <= kWinningRanks;
    if (auto* o = winPopup.Get()) o->SetActive(win);
    if (auto* o = losePopup.Get()) o->SetActive(!win);
    engine::ui::Button* close = (win ? winCloseButton : loseCloseButton).Get();
    // Shrunk to nothing before the entrance starts, so that the button is not visible until the
    // last tween grows it back to 1.
    if (close) close->GetSceneObject().GetTransform().SetLocalScale(0.f);
    // An index that matches no medal, such as -1, switches them all off.
    auto showOnly = [](const std::vector<engine::Ref<engine::SceneObject>>& medals, int index) {
        for (size_t i = 0; i < medals.size(); ++i)
            if (auto* o = medals[i].Get()) o->SetActive(static_cast<int>(i) == index);
    };
    showOnly(winMedals, win ? playerRank - 1 : -1);
    // Rank 4 gives 4 - 1 - 3 = 0 and rank 5 gives 1. Rank 6 gives 2, past the two medals built, so
    // none shows. A rank of 0 or less counts as a loss and gives a negative index, again with no
    // medal.
    showOnly(loseMedals, win ? -1 : playerRank - 1 - kWinningRanks);
    if (win) {
        // The index and the cast both rely on BuildInto, which pushes one TextLocalizable per
        // winning rank, in rank order.
        auto* label = static_cast<TextLocalizable*>(rankTexts[playerRank - 1].Get());
        if (auto* t = description.Get(); t && label) {
            label->_uiText = t;
            t->SetText(label->_origTextValue);  // kept where no translation runs
            if (localizer) label->Localize(*localizer);
            else label->Localize();
        }
        // Runs over the views, not the rewards: with two rewards and three views the third is
        // switched off, and a fourth reward would have no view to show it.
        for (size_t i = 0; i < rewardItems.size(); ++i) {
            SimpleGameItemView* view = rewardItems[i].Get();
            if (!view) continue;
            if (i < rewards.size()) view->SetUp(rewards[i]);
            view->SetActive(i < rewards.size());
        }
    } else if (auto* t = loseRank.Get()) {
        t->SetText(IntExtension::GetRankString(playerRank));
    }
    // The losing card does not fly in: it is in place at once and only fades in.
    const PopupLook::Entrance flight = entrance;
    // Start and end are both the resting place and the move and scale take no time, which leaves
    // the fade with its usual duration. The override lasts for the Enter call only; putting the
    // old entrance back lets a later win on the same window fly in again.
    if (!win) entrance = {.fadeDuration = flight.fadeDuration, .from = flight.to, .to = flight.to, .moveDuration = 0, .scaleDuration = 0};
    tw::Sequence s = Enter(std::move(onHide));
    entrance = flight;
    // Appended after whatever Enter queued: the card arrives, half a second passes, then the
    // button grows for 0.4 seconds.
    s.AppendInterval(kButtonDelay);
    if (close) s.Append(tw::Scale(close->GetSceneObject().GetTransform(), 1, kButtonGrow).SetEase(tw::Ease::OutBack));
    return s;
}

RaceResultWindow& RaceResultWindow::BuildInto(engine::SceneObject& root) {
    auto& window = root.AddComponent<RaceResultWindow>();
    engine::ui::ViewBuilder b(root);
    BuildFrame(b, window, {620, 760});
    const auto center = engine::ui::TextAnchor::MiddleCenter;
    const engine::Color closeColour = PopupLook::Accent;

    b.Panel("Win").Stretch();
    window.winPopup = &b.Last();
    // The medals share one spot, so more than one switched on would overlap; AnimateShow leaves at
    // most one on.
    for (size_t i = 0; i < RaceMedals.size(); ++i) {
        b.Text("Medal" + std::to_string(i + 1), RaceMedals[i], 130).Anchor({0.5f, 1}).Pos({0, -120}).Size({200, 170}).Align(center);
        window.winMedals.push_back(&b.Last());
    }
    b.Text("Title", "Race over", 50).Anchor({0.5f, 1}).Pos({0, -250}).Size({540, 70}).Color(PopupLook::Ink).Align(center);
    b.Get<engine::ui::Text>()->SetBold(true);
    Translate(b, window, "race_result.title");
    b.Text("Desc", kRankTexts[0], 34).Anchor({0.5f, 1}).Pos({0, -320}).Size({540, 60}).Color(PopupLook::Ink).Align(center).Bind(window.description);
    // One label per rank, each moved onto the description when its rank shows.
    for (int i = 0; i < kWinningRanks; ++i) {
        auto& label = b.Last().AddComponent<TextLocalizable>();
        label.autoInit = false;
        label._overrideL10NId = kRankIds[i];
        label._origTextValue = kRankTexts[i];
        window.rankTexts.push_back(&label);
    }
    b.Row("Rewards", 20).Anchor({0.5f, 0.5f}).Pos({0, -70}).Size({540, 170});
    b.With<engine::ui::HorizontalLayoutGroup>([](engine::ui::HorizontalLayoutGroup& g) { g.SetChildAlignment(engine::ui::TextAnchor::MiddleCenter); });
    // Kept as a reference because the reward items are instantiated under the row after the
    // builder has closed it.
    engine::SceneObject& row = b.Last();
    b.End();
    // Without the prefab the row stays empty and so does rewardItems; a win then shows its medal
    // and text without rewards.
    if (const engine::Prefab* item = engine::Engine::Current().GetRegistry().FindPrefab(PurchaseSuccessView::SmallItemKey))
        for (int i = 0; i < 3; ++i)
            if (engine::SceneObject* made = engine::Instantiate(*item, &row, "Reward" + std::to_string(i)))
                window.rewardItems.push_back(made->GetComponent<SimpleGameItemView>());
    b.Button("Close", "OK").Anchor({0.5f, 0}).Pos({0, 90}).Size({300, 100}).Color(closeColour).Bind(window.winCloseButton);
    Translate(b, window, "race_result.button");
    b.End();

    b.Panel("Lose").Stretch();
    window.losePopup = &b.Last();
    for (int i = 0; i < kLoseMedals; ++i) {
        // Named by rank, so i = 0 makes "Medal4". The losing medals look the same; only the rank
        // text below them tells the places apart.
        b.Text("Medal" + std::to_string(i + kWinningRanks + 1), "\U0001F3C5", 130).Anchor({0.5f, 1}).Pos({0, -140}).Size({200, 170})
            .Align(center);
        window.loseMedals.push_back(&b.Last());
    }
    // Overwritten with the real rank at each losing show.
    b.Text("Rank", "4th", 60).Anchor({0.5f, 1}).Pos({0, -290}).Size({540, 80}).Color(PopupLook::Ink).Align(center).Bind(window.loseRank);
    b.Get<engine::ui::Text>()->SetBold(true);
    b.Text("Desc", "So close! Try again in the next race.", 32).Anchor({0.5f, 1}).Pos({0, -380}).Size({540, 60}).Color(PopupLook::Ink).Align(center);
    Translate(b, window, "race_result.lose");
    b.Button("Close", "OK").Anchor({0.5f, 0}).Pos({0, 90}).Size({300, 100}).Color(closeColour).Bind(window.loseCloseButton);
    Translate(b, window, "race_result.button");
    b.End();
    b.End();
    return window;
}

}  // namespace kinloom
