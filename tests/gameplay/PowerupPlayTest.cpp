/*
 * Plays rounds in the gameplay scene and checks the power-up bar against the wallet, the slots,
 * the clues and the counted events. Each test starts the core, prepares wallet, level or progress,
 * and only then calls Open(), so the scene is built from that state. After that it presses, taps
 * or drags, and steps frames so that animations finish before results are read. Arming, refusing,
 * cancelling and spending are told apart by reading the armed power-up together with the currency
 * left.
 */
#include <gtest/gtest.h>

#include "game/GameCurrencyManager.h"
#include "game/GamePowerupManager.h"
#include "gameplay/BoosterService.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/HintItem.h"
#include "gameplay/HintView.h"
#include "gameplay/PowerupButton.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/PowerupUnlockPopup.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ViewBuilder.h"
#include "level/model/HintData.h"

using namespace kinloom;

namespace {

class PowerupPlayTest : public gameplaytest::GameplaySceneTest {
protected:
    // Dereferences the found object without a check, so it is for use after Open(), as the tests
    // do.
    PowerupManager& Bar() { return *Find<PowerupManager>(); }
    GameCurrencyManager& Wallet() { return *Root().CurrencyManager(); }
    // Presses the button object itself instead of a screen point, so arming does not depend on
    // where the bar lies in the layout.
    void Arm(PowerupType type) {
        Bar().GetPowerupButton(type)->_idleButton->Press();
        Step();
    }
    // A press and release at a world point, as a tap.
    void TapAt(engine::Vec3 at) {
        Do(&engine::InputScript::Press, at);
        Do(&engine::InputScript::Release, at);
    }
    // A world point no interface covers in this run's layout (the clue panel or the bar may lie over a slot).
    bool Uncovered(engine::Vec3 at) {
        // The raycast works in screen coordinates, so the world point goes through the camera
        // first; an empty hit list means a tap there reaches the board.
        const engine::Vec3 screen = camera->WorldToScreenPoint(at);
        return engine::ui::EventSystem::Current().RaycastAll({screen.x, screen.y}).empty();
    }
    // On any slot of the level, the filled ones too.
    bool AnySolveIcon() {
        for (auto& s : Lvl().PersonSlots())
            if (s && s->IsSolveShow()) return true;
        return false;
    }
    bool AnyClueSelectable() {
        // Items switched off themselves are skipped, so a leftover selectable state on a hidden
        // clue does not count.
        for (auto& item : Find<HintView>()->HintItems())
            if (item && item->GetSceneObject().IsActiveSelf() && item->IsSelectable()) return true;
        return false;
    }
};

TEST_F(PowerupPlayTest, AnArmedSolveFillsOnlyASlotTheTrayCanFillAndSpendsOneSolve) {
    StartCore();
    // Two, so that spending once leaves 1, which differs both from nothing spent and from
    // everything spent.
    Wallet().SetSolveCurrency(2, false);
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    Open();
    Arm(PowerupType::Solve);
    ASSERT_EQ(Bar().ActivePowerup(), PowerupType::Solve);
    Step(30);
    // An armed Solve marks slots and leaves clues alone; the eraser test expects the exact
    // opposite.
    EXPECT_TRUE(AnySolveIcon());
    EXPECT_FALSE(AnyClueSelectable());

    // Empty ground, then a puttable slot whose person is not in the tray: Solve stays armed, nothing is spent.
    TapAt({40, 40, 0});
    Person* cardInTray = nullptr;
    // Takes the first tray card whose own slot is uncovered, since the final tap on that slot must
    // reach the board and not the interface.
    for (auto& person : Tray().DrawerPersons())
        if (!cardInTray && person && Uncovered(SlotOf(person->ID())->GetTransform().GetPosition())) cardInTray = person.Get();
    ASSERT_NE(cardInTray, nullptr);
    Person& card = *cardInTray;
    PersonSlot& target = *SlotOf(card.ID());
    PersonSlot* other = nullptr;
    // Any uncovered puttable slot except the target will do; the loop does not stop early, so the
    // last match is kept.
    for (auto& s : Lvl().GetPuttableSlots())
        if (s && s.Get() != &target && Uncovered(s->GetTransform().GetPosition())) other = s.Get();
    ASSERT_NE(other, nullptr);
    // The accepted persons are kept so the slot can be emptied for one tap and then restored. With
    // an empty list no tray card fits it, which gives the refused case on any level layout.
    const auto accepted = other->PossiblePersons();
    other->SetPossiblePersons({});
    TapAt(other->GetTransform().GetPosition());
    other->SetPossiblePersons(accepted);
    Step(30);
    EXPECT_EQ(Bar().ActivePowerup(), PowerupType::Solve);
    EXPECT_EQ(Wallet().SolveCurrency(), 2);
    EXPECT_EQ(Count("UseSolve"), 0);

    // The same slot under a popup or a button: the press is the UI's.
    engine::SceneObject& canvas = Bar().GetSceneObject().GetTransform().GetParent()->GetSceneObject();
    engine::ui::ViewBuilder cover(canvas);
    cover.Image("Cover", engine::Color::White().WithAlpha(0.5f)).Stretch();
    TapAt(target.GetTransform().GetPosition());
    Step(30);
    EXPECT_EQ(Bar().ActivePowerup(), PowerupType::Solve) << "a press on the UI";
    EXPECT_EQ(Wallet().SolveCurrency(), 2) << "a press on the UI";
    // The cover is removed and a frame is run before the same point is tapped again, so the cover
    // is what differs between the refused tap and the accepted one.
    engine::Destroy(cover.Last());
    Step();

    // A slot the tray can fill: the card flies there and is placed as a right drop.
    TapAt(target.GetTransform().GetPosition());
    // Leaves time for the card's flight; the checks below need the finished placement, with the
    // wallet going from 2 to 1.
    Step(90);
    EXPECT_FALSE(Bar().ActivePowerup().has_value());
    EXPECT_EQ(Wallet().SolveCurrency(), 1);
    EXPECT_EQ(Count("UseSolve"), 1);
    EXPECT_EQ(card.Slot().Get(), &target);
    EXPECT_FALSE(Tray().HasPerson(card));
    EXPECT_FALSE(AnySolveIcon());
}

// One board serves both halves: the drag that cancels Solve also places F1, and M1 is then placed
// beside it, so the eraser meets one answered clue and one open clue.
TEST_F(PowerupPlayTest, AnEraserPassesOverAnAnsweredClueAndADragDisarms) {
    StartCore();
    Wallet().SetSolveCurrency(1, false);
    Wallet().SetEraserCurrency(1, false);
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    Open();

    // Looks only in the tray, so it throws for a card already placed; there is no Person to return
    // a reference to in that case.
    const auto card = [&](const std::string& id) -> Person& {
        for (auto& p : Tray().DrawerPersons())
            if (p->ID() == id) return *p;
        throw std::runtime_error("no card " + id);
    };
    Arm(PowerupType::Solve);
    Drag(card("F1"), *SlotOf("F1"));
    EXPECT_FALSE(Bar().ActivePowerup().has_value()) << "starting to drag a card disarms";
    EXPECT_EQ(Wallet().SolveCurrency(), 1);

    // "F1 is M1's wife" is answered; "M2 is F1's son" stays open.
    Drag(card("M1"), *SlotOf("M1"));
    Sublevel& stage = *Lvl().ActiveSublevel();
    // Returns the first achieved hint, or null while none is; the loop below compares against it
    // to find the item showing that same hint.
    const auto answered = [&]() -> std::shared_ptr<HintData> {
        for (const auto& h : stage.Hints())
            if (h->IsAchieved()) return h;
        return nullptr;
    };
    ASSERT_NE(answered(), nullptr);
    Arm(PowerupType::Eraser);
    Step(30);
    EXPECT_TRUE(AnyClueSelectable());
    EXPECT_FALSE(AnySolveIcon());
    HintItem* done = nullptr;
    HintItem* open = nullptr;
    for (auto& item : Find<HintView>()->HintItems()) {
        if (!item || !item->Data()) continue;
        if (item->Data() == answered()) done = item.Get();
        else if (!item->Data()->IsAchieved() && item->GetSceneObject().IsActiveInHierarchy()) open = item.Get();
    }
    ASSERT_NE(done, nullptr);
    ASSERT_NE(open, nullptr);
    // Calls the bar's handler directly, past the item's own button, so it is the bar that has to
    // turn the answered clue down: the eraser stays armed and the count stays 1.
    Bar().OnHintItemClicked(*done);
    EXPECT_EQ(Bar().ActivePowerup(), PowerupType::Eraser);
    EXPECT_EQ(Wallet().EraserCurrency(), 1);

    // The open clue goes through its real button, and the count drops from 1 to 0.
    open->_button->Press();
    Step(90);
    EXPECT_FALSE(Bar().ActivePowerup().has_value());
    EXPECT_EQ(Wallet().EraserCurrency(), 0);
    EXPECT_EQ(Count("UseEraser"), 1);
}

TEST_F(PowerupPlayTest, TheAllowanceComesBackWithARetry) {
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kOneSublevel));
    Open();
    EXPECT_EQ(BoosterService::GetRVsLeft(GameItemType::Hint), 2);
    // Called as many times as the allowance of 2, so a retry that gave back only one would not
    // reach the final 2.
    BoosterService::DecreaseAdWatch(GameItemType::Hint);
    BoosterService::DecreaseAdWatch(GameItemType::Hint);
    manager->Retry();
    EXPECT_EQ(BoosterService::GetRVsLeft(GameItemType::Hint), 2);
}

// Level 4 unlocks Solve: its popup joins the entrance, and claiming it grants one.
TEST_F(PowerupPlayTest, TheLevelThatUnlocksSolveShowsItsPopupInTheEntrance) {
    StartCore();
    // Level and empty wallet are set before Open(), because the entrance decides on the popup;
    // starting from 0 makes the later 1 the claim's own grant.
    Root().ProgressManager()->SetLevelNumber(4, false);
    Wallet().SetSolveCurrency(0, false);
    Open();
    auto* popup = Find<PowerupUnlockPopup>();
    ASSERT_NE(popup, nullptr);
    // Ends as soon as the popup is fully opaque and fails if the limit of 120 runs out, so the
    // claim button is pressed on a popup that is completely shown.
    EXPECT_TRUE(StepUntil([&] { return popup->_canvasGroup->GetAlpha() >= 1; }, 120));
    popup->_claimButton->Press();
    Step();
    EXPECT_EQ(Wallet().SolveCurrency(), 1);
    // Null after the claim: level 4 has no unlock left to present, so it is not offered twice.
    EXPECT_EQ(Root().PowerupManager()->GetUnlockedPowerup(ProgressionMode::Normal, GameplayMode::Default, 4), nullptr);
    Step(90);
    EXPECT_TRUE(Bar().GetPowerupButton(PowerupType::Solve)->IconImage()->GetSceneObject().IsActiveSelf());
}

}  // namespace
