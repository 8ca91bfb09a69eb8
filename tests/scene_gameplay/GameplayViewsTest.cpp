/*
 * Builds the gameplay header, regular view, couple view and level background through GameplayViews
 * and checks what they show once state is pushed into them. The base fixture builds the header and
 * the regular view on first use and keeps one of each per test, so a test body may reach them in
 * either order. Tests push a value, run frames with Step, then read texts, active flags, fill
 * amounts, positions or sprites; several also check an animation's duration before it has run. A
 * second fixture registers the header in a UIRoot and adds the wallet, progress and shop services,
 * so the header handler is driven by direct calls and by signals on the message bus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/CurrencyService.h"
#include "app/GameDataHolder.h"
#include "app/GameState.h"
#include "app/HapticService.h"
#include "app/ProgressService.h"
#include "app/ShopService.h"
#include "app/signals/CurrencyChangedSignal.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/SimpleBackgroundSkin.h"
#include "features/stories_skins_shop/SimplePanelSkin.h"
#include "features/stories_skins_shop/SkinPanel.h"
#include "foundation/ui/FadeInOutLooper.h"
#include "game/CurrencyView.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/FloatingText.h"
#include "gameplay/LifeView.h"
#include "gameplay/PowerupDescPanel.h"
#include "gameplay/modes/GameplayTimerBox.h"
#include "level/model/HintData.h"
#include "lobby/ShopHeader.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/CoupleGameplayView.h"
#include "scene_gameplay/EffectView.h"
#include "scene_gameplay/GameplayPanelSkin.h"
#include "scene_gameplay/GameplayRunner.h"
#include "scene_gameplay/GameplayViews.h"
#include "scene_gameplay/IngameHeaderArea.h"
#include "scene_gameplay/IngameHeaderHandler.h"
#include "scene_gameplay/LevelBackground.h"
#include "scene_gameplay/LevelStatsView.h"
#include "scene_gameplay/LevelViewNew.h"
#include "scene_gameplay/ProgressView.h"
#include "scene_gameplay/RegularGameplayView.h"
#include "gameplay/UiCanvasFixture.h"

using namespace kinloom;

namespace {

// The gameplay scene's views as the scene builds them, on one overlay canvas.
class SceneGameplayViewsTest : public gameplaytest::UiCanvasFixture {
protected:
    // Built on the first call and returned from then on, so a test and its helpers share one view.
    // Hints() goes through here and can be the call that builds it.
    RegularGameplayView& Regular() {
        if (!regular_) regular_ = &GameplayViews::BuildRegularView(Canvas());
        return *regular_;
    }
    BottomHintViewNew& Hints() { return *Regular().hintView; }
    // Independent of Regular(): a test that touches only the header leaves no regular view on the
    // canvas.
    IngameHeaderArea& Header() {
        if (!header_) header_ = &GameplayViews::BuildHeader(Canvas());
        return *header_;
    }

    // Texts are numbered from zero and `achieved` holds indexes into the same list: Clues(3, {0})
    // gives Clue 0 answered, Clue 1 and Clue 2 open. An index has to be below `count`.
    static HintList Clues(int count, std::initializer_list<int> achieved = {}) {
        HintList list;
        for (int i = 0; i < count; ++i) {
            auto hint = std::make_shared<HintData>();
            hint->SetFormattedHint("Clue " + std::to_string(i));
            list.push_back(hint);
        }
        for (int i : achieved) list[i]->SetIsAchieved(true);
        return list;
    }
    int ShownRows() {
        int n = 0;
        // The row's own flag is added as 0 or 1, so rows kept as spares but switched off do not
        // count.
        for (const auto& row : Hints().HintItems()) n += row->GetSceneObject().IsActiveSelf();
        return n;
    }
    std::string TimeText() { return Header().levelStatsView->timerBox->Timer()->_timeText->GetText(); }

    // Null until the first Regular() or Header() call. Both are borrowed pointers; the fixture
    // does not delete the views.
    RegularGameplayView* regular_ = nullptr;
    IngameHeaderArea* header_ = nullptr;
};

TEST_F(SceneGameplayViewsTest, TheClueListShowsTheCluesStillOpenAndMakesRowsForALongSublevel) {
    // The number of rows the scene starts with is read, not assumed, so the longer list below
    // exceeds it whatever the builder makes.
    const int rows = static_cast<int>(Hints().HintItems().size());
    int clicked = 0;
    // Added before the extra rows exist. The press at the end lands on one of those rows, so it
    // proves that late rows reach a handler registered earlier.
    Regular().HintClickedCallback.Add(Regular(), [&](HintItemNew&) { ++clicked; });
    Step();

    // Clue 0 is answered, so three clues leave two rows, and the first row still showing is Clue
    // 1.
    const HintList some = Clues(3, {0});
    Regular().SetHints(some);
    EXPECT_EQ(ShownRows(), 2) << "spare rows and the answered clue are hidden";
    EXPECT_EQ(Hints().FirstClueText()->GetText(), "Clue 1") << "the first row still showing";

    // More clues than the scene made rows for: every clue gets a row, and the new rows reach the handlers.
    const HintList many = Clues(rows + 2);
    Regular().SetHints(many);
    // Stops the test on a mismatch, since the checks below take the last row to be the last
    // clue's.
    ASSERT_EQ(static_cast<int>(Hints().HintItems().size()), rows + 2);
    EXPECT_EQ(ShownRows(), rows + 2);
    EXPECT_EQ(Hints().HintItems().back()->DataText(), many.back()->FormattedText());
    Step();
    HintItemNew& last = *Hints().HintItems().back();
    // Picking is switched on and given 30 frames before the press, so the tap lands on a row that
    // is open to be picked.
    Regular().AnimateHintsSelectable(true);
    Step(30);
    last._button->Press();
    EXPECT_EQ(clicked, 1);
    // Nothing in the longer list is answered, so the first clue is Clue 0 again; the row hidden by
    // the shorter list has come back.
    EXPECT_EQ(Hints().FirstClueText()->GetText(), "Clue 0");
}

TEST_F(SceneGameplayViewsTest, CompletedCluesFoldTogetherAndOnlyShownRowsTurnSelectable) {
    // Clue 2 is answered, so the rows of clues 0 and 1 are the ones left to fold or to pick.
    const HintList clues = Clues(3, {2});
    Regular().SetHints(clues);
    Step();
    auto unshown = std::make_shared<HintData>();
    unshown->SetFormattedHint("Not on any row");
    // A clue that no row shows is skipped, and with nothing else to fold the animation has no
    // length.
    EXPECT_FLOAT_EQ(Regular().AnimateHideHints(HintList{unshown}).Duration(), 0);
    // The clue without a row sits between two that have one and adds no time: the two shown rows
    // alone give 0.3 + 0.4 + 0.5 = 1.2 s.
    EXPECT_NEAR(Regular().AnimateHideHints(HintList{clues[0], unshown, clues[1]}).Duration(), 0.3f + 0.4f + 0.5f, 1e-3f);
    // 75 frames have to outlast those 1.2 s. The two folded rows are then hidden, and the answered
    // clue's row was hidden from the start, which makes zero.
    Step(75);
    EXPECT_EQ(ShownRows(), 0);

    // A new list brings the folded rows back, so the selectable check starts from two open rows.
    Regular().SetHints(Clues(3, {2}));
    Step();
    EXPECT_NEAR(Regular().AnimateHintsSelectable(true).Duration(), 0.3f, 1e-4f);
    // Asked again with no frame in between: a row counts as selectable from the moment the
    // animation is made, not from its end, so a repeated call has nothing left to animate.
    EXPECT_FLOAT_EQ(Regular().AnimateHintsSelectable(true).Duration(), 0) << "already selectable";
    Step(30);
    const auto& items = Hints().HintItems();
    EXPECT_TRUE(items[0]->IsSelectable());
    EXPECT_TRUE(items[1]->IsSelectable());
    EXPECT_FALSE(items[2]->IsSelectable()) << "the answered clue's row stays out of the pick";
}

TEST_F(SceneGameplayViewsTest, TheBottomListsPaddingMakesRoomForTheBanner) {
    // Going on, off and on again shows that the padding is set and not added to. The third pass
    // has to give the same 150 as the first.
    for (auto [banner, padding] : {std::pair{true, 150.f}, {false, 45.f}, {true, 150.f}}) {
        Hints().HandleBannerEnabled(banner);
        EXPECT_FLOAT_EQ(Hints()._contentVerticalGroup->GetPadding().bottom, padding) << banner;
    }
}

TEST_F(SceneGameplayViewsTest, TheLevelViewPlacesANodePerBoundaryAndLightsWhatTheFillReaches) {
    LevelViewNew& view = *Header().levelView;
    Step();
    // Level 7 with three sublevels: the labels read 7 and 8, and the two inner boundaries sit at
    // 1/3 and 2/3 of the bar. The end of the bar is the finish, which is not counted among the
    // nodes.
    view.ResetView(7, 3);
    EXPECT_EQ(view._levelFromText->GetText(), "7");
    EXPECT_EQ(view._levelToText->GetText(), "8");
    ASSERT_EQ(view.ShownNodeCount(), 2);
    EXPECT_FLOAT_EQ(view._contentNodeRects[0]->GetAnchorMin().x, 1 / 3.f);
    EXPECT_FLOAT_EQ(view._contentNodeRects[1]->GetAnchorMax().x, 2 / 3.f);
    // The time follows the distance the fill travels: from 0 to 1/3 at 1.5 bar lengths a second is
    // about 0.22 s.
    EXPECT_NEAR(view.AnimateSublevelComplete(1, 3).Duration(), (1 / 3.f) / 1.5f, 1e-3f);
    EXPECT_FALSE(view.IsNodeReached(0)) << "lit when the fill arrives";
    Step(20);
    EXPECT_NEAR(view.BarFill(), 1 / 3.f, 1e-4f);
    EXPECT_TRUE(view.IsNodeReached(0));
    // The fill stops at 1/3, exactly on the first node, so the node at 2/3 and the finish have to
    // stay unlit.
    EXPECT_FALSE(view.IsNodeReached(1));
    EXPECT_FALSE(view.IsFinishReached());
    // Completing sublevel 3 goes straight from 1/3 to the full bar, twice the first distance, and
    // so gets more frames.
    view.AnimateSublevelComplete(3, 3);
    Step(40);
    EXPECT_FLOAT_EQ(view.BarFill(), 1);
    EXPECT_TRUE(view.IsFinishReached());

    // One sublevel: no boundary node, and its completion lights only the finish.
    view.ResetView(7, 1);
    EXPECT_EQ(view.ShownNodeCount(), 0);
    EXPECT_FALSE(view.IsFinishReached()) << "a reset puts every node back";
    view.AnimateSublevelComplete(1, 1);
    Step(40);
    EXPECT_FLOAT_EQ(view.BarFill(), 1);
    EXPECT_TRUE(view.IsFinishReached());
    // Asks about nodes that are not shown as well, because a node left lit while hidden would
    // appear lit when a longer level uses it again.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(view.IsNodeReached(i)) << i;

    // Boundaries are one fewer than sublevels, which would make -1 here; the view has to settle on
    // no nodes, as it does for a single sublevel.
    view.ResetView(7, 0);
    EXPECT_EQ(view.ShownNodeCount(), 0) << "the couple level's header";
}

TEST_F(SceneGameplayViewsTest, TheStatBoxesFollowTheLevelsLivesAndTimer) {
    // `lives` and `timer` describe the level's state; `hearts`, `stars` and `box` are the three
    // boxes expected to show for it.
    struct Case {
        const char* level;
        std::optional<LevelStatsType> lives;
        bool timer;
        bool hearts, stars, box;
    };
    const Case cases[] = {
        {"main level with lives", LevelStatsType::Lifes, false, true, false, false},
        {"hard node", LevelStatsType::Lifes, true, true, false, true},
        {"generated time, wrong moves cost seconds", std::nullopt, true, false, false, true},
        {"story", LevelStatsType::Stars, false, false, true, false},
        {"couple level", std::nullopt, false, false, false, false},
    };
    LevelStatsView& stats = *Header().levelStatsView;
    for (const Case& c : cases) {
        // The state is new for each case but the stats view is shared, so a case also checks that
        // boxes shown by the one before are put away. The couple level, for instance, follows the
        // story that left the stars on.
        GameState state;
        // An empty optional is how the state says that the level has no lives or no timer, so it
        // is filled only when the case asks for it.
        if (c.lives) state.Lifes.emplace(*c.lives, 3, 3);
        // 75 seconds are one minute and 15 seconds, hence the 1:15 expected below.
        if (c.timer) state.Timer.emplace(75, 30, std::nullopt);
        Header().SetLevelStatsView(state);
        EXPECT_EQ(stats.lifes->GetSceneObject().IsActiveSelf(), c.hearts) << c.level;
        EXPECT_EQ(stats.stars->GetSceneObject().IsActiveSelf(), c.stars) << c.level;
        EXPECT_EQ(stats.timerBox->GetSceneObject().IsActiveSelf(), c.box) << c.level;
        if (c.timer) {
            EXPECT_EQ(TimeText(), "1:15") << c.level;
        }
    }

    // Part seconds round up: 12.2 shows as 0:13, so a second that has only begun to run still
    // counts as a whole one.
    Header().SetTimer(12.2f);
    Header().SetDanger(true);
    EXPECT_EQ(TimeText(), "0:13");
    EXPECT_EQ(stats.timerBox->Timer()->_timeText->GetColor(), stats.timerBox->Timer()->_dangerTextColor);

    Header().SetLevelViewState(false);
    EXPECT_FALSE(Header().levelView->GetSceneObject().IsActiveSelf());
    // The text takes the two whole numbers, while the fill is their quotient, 4 / 9 or about
    // 0.444. An integer division would leave the bar empty.
    Header().SetProgressBar(4, 9);
    EXPECT_EQ(Header().progressView->goalText->GetText(), "4/9");
    EXPECT_FLOAT_EQ(Header().progressView->fill->GetFillAmount(), 4 / 9.f);
    EXPECT_TRUE(Header().progressView->GetSceneObject().IsActiveSelf());
}

TEST_F(SceneGameplayViewsTest, AHeartLostBreaksOnlyInTheBoxOfItsKind) {
    LevelStatsView& stats = *Header().levelStatsView;
    // Both boxes start at 3, so the one that must not react has a known value to keep.
    stats.lifes->SetLife(3);
    stats.stars->SetLife(3);
    // The first argument is the number left after the loss, not the number lost: 3 becomes 2.
    auto change = Header().AnimateLifeChange(2, LevelStatsType::Stars);
    Step(40);
    EXPECT_TRUE(change.IsDone());
    EXPECT_EQ(stats.stars->ShownLife(), 2);
    EXPECT_EQ(stats.lifes->ShownLife(), 3);
}

TEST_F(SceneGameplayViewsTest, TheRunnerShowsTimeFreezeAndLivesOnTheHeaderAndTheRegularView) {
    UIRoot& root = engine::SceneObject::Create("UIRoot").AddComponent<UIRoot>();
    // The runner is given only the root, so both views have to be in its window slots before an
    // operation is handled.
    root.gameWindows.IngameHeader.window = &Header();
    root.gameWindows.RegularView.window = &Regular();
    GameDataHolder holder;
    holder.State = std::make_shared<GameState>();
    holder.State->Lifes.emplace(LevelStatsType::Lifes, 3, 3);
    // Declared before the runner that takes it. Locals end in reverse order, so the runner is gone
    // before the lifetime and the holder it was given.
    engine::Lifetime scope;
    GameplayRunner runner(holder, &root, scope);
    LevelStatsView& stats = *Header().levelStatsView;
    // The box is set to 3 by hand, so the removal at the end has a heart to take away.
    stats.lifes->SetLife(3);
    Step();

    // One tick reaches two views: the header's clock shows the time, and 12.2 s is low enough to
    // put the warning on the regular view.
    runner.HandleTimeOperation(TimeHolder::TimeOperation::Tick(12.2f));
    EXPECT_EQ(TimeText(), "0:13");
    EXPECT_TRUE(Regular().effectView->IsDangerViewOn());
    // The second value is the share of the freeze still left. A half fills the bar to 0.5 and
    // shows the frost; zero, further down, takes the frost off both the regular view and the timer
    // box.
    runner.HandleTimeOperation(TimeHolder::TimeOperation::Freeze(12.2f, 0.5f));
    EXPECT_FLOAT_EQ(stats.timerBox->_freezeBar->GetFillAmount(), 0.5f);
    EXPECT_TRUE(Regular().effectView->freezeEffect->IsActiveSelf());
    runner.HandleTimeOperation(TimeHolder::TimeOperation::Freeze(12.2f, 0));
    EXPECT_FALSE(Regular().effectView->freezeEffect->IsActiveSelf());
    EXPECT_FALSE(stats.timerBox->_freezeDecor->IsActiveSelf());
    // 40 s left is outside the low time range, so the warning must be off without a separate call
    // to clear it.
    runner.HandleTimeOperation(TimeHolder::TimeOperation::Tick(40));
    EXPECT_FALSE(Regular().effectView->IsDangerViewOn());

    // As in the header's own call, 2 is the number of lives that remain.
    runner.HandleLifeOperation(LifeHolder::LifesOperation::LifeRemoved(2));
    Step(40);
    EXPECT_EQ(stats.lifes->ShownLife(), 2);
}

TEST_F(SceneGameplayViewsTest, TheTimerBoxsFreezeBarShowsItsFrostWhileFreezeIsLeft) {
    GameplayTimerBox& box = *Header().levelStatsView->timerBox;
    // The frost goes on, off and on again. The last value is tiny on purpose: 0.01 still counts as
    // freeze left and must not be rounded down to none.
    for (float pct : {0.6f, 0.f, 0.01f}) {
        box.UpdateFreezeBar(pct);
        EXPECT_FLOAT_EQ(box._freezeBar->GetFillAmount(), pct);
        EXPECT_EQ(box._freezeDecor->IsActiveSelf(), pct > 0) << pct;
    }
    // A negative time means there is no time to show, so a dash stands in place of a clock.
    box.Timer()->SetTime(-1);
    EXPECT_EQ(TimeText(), "-");

    SkinPanel skin;
    skin._bgColor = engine::Color::FromBytes(10, 20, 30);
    box.ApplySkin(skin);
    EXPECT_EQ(box._backgroundImage->GetColor(), skin._bgColor);
    // Read after the first skin, so the comparison covers only what the second one does once the
    // background image is gone.
    const engine::Color before = box._freezeBar->GetColor();
    // With the image reference emptied, applying a skin has to pass over it and leave the freeze
    // bar's colour alone.
    box._backgroundImage = {};
    box.ApplySkin(SkinPanel{});
    EXPECT_EQ(box._freezeBar->GetColor(), before) << "nothing else takes the colour";
}

// The header handler over the wallet, the level number and the shop, with the header in the registry.
class IngameHeaderHandlerTest : public SceneGameplayViewsTest {
protected:
    // The members declared further down already exist when this body runs, so root and progress
    // can be used here.
    IngameHeaderHandlerTest() {
        root.gameWindows.IngameHeader.window = &Header();
        progress.SetLevelNumber(1, false);
    }
    // Made on first use so that a test can set the wallet or the level before Initialize runs. The
    // order matters: the handler is registered first, so the injection into the header can find
    // it, and the header is injected before the handler starts to work on it.
    IngameHeaderHandler& Handler() {
        if (!handler) {
            handler = std::make_unique<IngameHeaderHandler>(&root, currency, engine::MessageBus::Current(), progress, &shop);
            scope.RegisterInstance(*handler);
            scope.InjectInto(Header());
            handler->Initialize();
        }
        return *handler;
    }

    UIRoot& root = engine::SceneObject::Create("UIRoot").AddComponent<UIRoot>();
    // Ahead of the shop, which takes the wallet and the root in its constructor; members are built
    // in the order they are declared.
    CurrencyService currency{engine::MessageBus::Current(), nullptr, nullptr, nullptr};
    ProgressService progress{engine::MessageBus::Current()};
    ShopService shop{&root, currency, engine::MessageBus::Current(), nullptr};
    std::unique_ptr<IngameHeaderHandler> handler;
    // Declared last and so destroyed first, before the handler registered in it.
    engine::di::LifetimeScope scope{"Gameplay", nullptr};
};

TEST_F(IngameHeaderHandlerTest, TheSettingsButtonWaitsForLevelTwo) {
    // One handler serves all three levels, so the button must follow the current number at each
    // InitializeHeaderView call. Level 40 shows that the rule is a minimum and not a match on two.
    for (auto [level, shown] : {std::pair{1, false}, {2, true}, {40, true}}) {
        progress.SetLevelNumber(level, false);
        Handler().InitializeHeaderView();
        EXPECT_EQ(Header().settingsBtn->GetSceneObject().IsActiveSelf(), shown) << level;
    }
}

TEST_F(IngameHeaderHandlerTest, CoinsShowAtOnceThenCountToEachCoinChangeAndTheirButtonOpensTheShop) {
    // Set before the first Handler() call: the starting 120 is checked with no frame run, so it
    // has to be put in without counting.
    currency.SetHardCurrency(120, false);
    Handler();
    CurrencyView& coins = *Header().coinView;
    EXPECT_EQ(coins.CurrentValue(), 120);
    Step();

    // The signal carries the new total, not the gain. The wallet itself still holds 120, so a
    // count that reaches 170 has taken its target from the signal.
    engine::MessageBus::Current().Publish(CurrencyChangedSignal(GameItemType::Coin, 170));
    // Three frames fall inside the count, where the value must be strictly between the old and the
    // new total.
    Step(3);
    EXPECT_GT(coins.CurrentValue(), 120) << "counting";
    EXPECT_LT(coins.CurrentValue(), 170) << "counting";
    Step(40);
    EXPECT_EQ(coins.CurrentValue(), 170);
    // A change to another item must not touch the coins; a handler that skipped the type check
    // would count down to 4.
    engine::MessageBus::Current().Publish(CurrencyChangedSignal(GameItemType::Eraser, 4));
    Step(40);
    EXPECT_EQ(coins.CurrentValue(), 170);

    // The live-ops shop stand-in is not ready here, so the shop shows only in its header scrolling to the coins.
    ShopHeader& shopHeader = engine::SceneObject::CreateUI("ShopHeader").AddComponent<ShopHeader>();
    root.globalWindows.ShopHeader.window = &shopHeader;
    coins.addCurrencyButton->Press();
    Step(20);
    EXPECT_EQ(shopHeader.Focused(), GameItemType::Coin);
    // After this the coin signal below has to go unheard, or the view would count from 170 to 5.
    handler->Dispose();
    engine::MessageBus::Current().Publish(CurrencyChangedSignal(GameItemType::Coin, 5));
    Step(40);
    EXPECT_EQ(coins.CurrentValue(), 170) << "no longer listening";
}

TEST_F(SceneGameplayViewsTest, PowerUpButtonsTakeTheirRecordsAndReportTapsWithAHaptic) {
    RegularGameplayView& view = Regular();
    Step();
    // Finds a button by its type, not its place in the list, and throws if there is none, so a
    // missing button ends the test with a message.
    auto button = [&](PowerupType type) -> PowerupButtonNew& {
        for (const auto& b : view.powerUpButtons)
            if (b->PowerupType() == type) return *b;
        throw std::runtime_error("no button");
    };
    using S = PowerupButtonState;
    // A record gives the type, whether the button shows, its state, the unlock level and the count
    // held. Eraser's 12 turns into "Lvl 12" and Solve's 3 into its counter, while Freeze is
    // switched off altogether.
    view.SetPowerUps({{PowerupType::Solve, true, S::Idle, 1, 3}, {PowerupType::Eraser, true, S::Locked, 12, 0},
                      {PowerupType::Freeze, false, S::Idle, 20, 0}},
                     nullptr);
    PowerupButtonNew& solve = button(PowerupType::Solve);
    PowerupButtonNew& eraser = button(PowerupType::Eraser);
    EXPECT_TRUE(solve._powerupCurrencyGO->IsActiveSelf());
    EXPECT_EQ(solve._powerupCurrencyText->GetText(), "3");
    EXPECT_FALSE(solve._plusGO->IsActiveSelf());
    EXPECT_TRUE(eraser._lockedGO->IsActiveSelf());
    EXPECT_FALSE(eraser._idleGO->IsActiveSelf());
    EXPECT_EQ(eraser._lockLevelText->GetText(), "Lvl 12");
    // The plus sign follows the count alone: with none held it shows even on a locked button.
    EXPECT_TRUE(eraser._plusGO->IsActiveSelf());
    EXPECT_FALSE(button(PowerupType::Freeze).GetSceneObject().IsActiveSelf());

    // Both callbacks write to one list, so the order of the two taps is checked along with their
    // types.
    std::vector<std::string> taps;
    view.TryActivatePowerUpCallback.Add(view, [&](PowerupType t) { taps.push_back("on " + ToString(t)); });
    view.DeactivatePowerUpCallback.Add(view, [&](PowerupType t) { taps.push_back("off " + ToString(t)); });
    solve._idleButton->Press();
    view.SetPowerUp(PowerupType::Solve, S::Active, 3);
    EXPECT_TRUE(solve._activeGO->IsActiveSelf());
    // No SetPowerUp call follows: the press alone reports the power-up as off and returns the
    // button to idle.
    solve._activeButton->Press();
    EXPECT_EQ(solve.ButtonState(), S::Idle) << "the active face gives way to the idle one";
    EXPECT_EQ(taps, (std::vector<std::string>{"on Solve", "off Solve"}));

    // The state is left as it was but the count still applies: zero brings the plus sign back.
    view.SetPowerUp(PowerupType::Solve, S::None, 0);
    EXPECT_EQ(solve.ButtonState(), S::Idle) << "None changes no face";
    EXPECT_TRUE(solve._plusGO->IsActiveSelf());
}

TEST_F(SceneGameplayViewsTest, TheDescriptionPanelShowsWhileAPowerUpIsArmedAndHidesAfterItsSlide) {
    RegularGameplayView& view = Regular();
    PowerupDescPanel& panel = *view.powerUpDescPanel;
    Step();
    EXPECT_FALSE(panel.GetSceneObject().IsActiveSelf());
    view.AnimatePowerUpDesc("Eraser", "Pick a clue");
    // The texts and the active flag are checked before a frame runs, so they are set when the
    // slide is made, not during it.
    EXPECT_TRUE(panel.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(panel._titleText->GetText(), "Eraser");
    EXPECT_EQ(panel._descText->GetText(), "Pick a clue");
    Step(30);
    EXPECT_TRUE(panel.IsShown());
    auto hide = view.AnimateHidePowerUpDesc();
    // Five frames into the hide the panel must still be active, since switching it off at the
    // start would cut the slide short. It goes off only when the animation is over.
    Step(5);
    EXPECT_TRUE(panel.GetSceneObject().IsActiveSelf()) << "still sliding out";
    Step(30);
    EXPECT_TRUE(hide.IsDone());
    EXPECT_FALSE(panel.GetSceneObject().IsActiveSelf());
}

TEST_F(SceneGameplayViewsTest, TheFreezeShotFliesFromTheFreezeButtonOrTheZeroPoint) {
    RegularGameplayView& view = Regular();
    EffectView& effects = *view.effectView;
    Step();
    // Taken once before the first shot, since the explosion's place is where both shots have to
    // land.
    const engine::Vec3 target = effects.freezeExplodeRectTransform->GetTransform().GetPosition();
    for (bool withButton : {true, false}) {
        // The second pass retypes the freeze button to None, so the search below matches nothing
        // and `from` stays at zero, the start expected when there is no such button.
        if (!withButton)
            for (const auto& b : view.powerUpButtons)
                if (b->PowerupType() == PowerupType::Freeze) b->_powerupType = PowerupType::None;
        engine::Vec3 from{};
        for (const auto& b : view.powerUpButtons)
            if (b->PowerupType() == PowerupType::Freeze) from = b->GetTransform().GetPosition();
        auto shot = view.AnimateFreeze();
        EXPECT_FLOAT_EQ(shot.Duration(), 2.0f);
        auto* bullet = effects.freezeBulletRectTransform.Get();
        EXPECT_TRUE(bullet->GetSceneObject().IsActiveSelf());
        EXPECT_EQ(bullet->GetTransform().GetPosition(), from) << withButton;
        // By now the bullet has landed, is hidden and stays at the target, and the explosion has
        // taken over. The 91 frames further down let that end too, so the second pass starts
        // clean.
        Step(31);
        EXPECT_FALSE(bullet->GetSceneObject().IsActiveSelf());
        EXPECT_TRUE(effects.freezeExplodeRectTransform->GetSceneObject().IsActiveSelf());
        EXPECT_LT(std::abs(bullet->GetTransform().GetPosition().x - target.x), 0.01f);
        Step(91);
        EXPECT_FALSE(effects.freezeExplodeRectTransform->GetSceneObject().IsActiveSelf());
    }
}

TEST_F(SceneGameplayViewsTest, WrongDropMarksFloatFromWhereTheyAreAsked) {
    RegularGameplayView& view = Regular();
    Step();
    engine::SceneObject& marks = view.effectView->effectParent->GetSceneObject();
    view.PlayWrongTimeEffect(5, {100, 200});
    view.PlayWrongLifeEffect({10, 20}, LevelStatsType::Lifes);
    view.PlayWrongLifeEffect({30, 40}, LevelStatsType::Stars);
    // Stops the test on a wrong count, since the children are then read by index in the order the
    // marks were asked for.
    ASSERT_EQ(marks.GetTransform().ChildCount(), 3);
    auto child = [&](int i) -> engine::SceneObject& { return marks.GetTransform().GetChild(i)->GetSceneObject(); };
    EXPECT_EQ(child(0).GetComponent<FloatingText>()->_text->GetText(), "-5s");
    // The time mark starts 35 above the point it is given, 200 + 35 = 235, while the life marks
    // start exactly on theirs.
    EXPECT_EQ(child(0).GetRectTransform()->GetAnchoredPosition(), (engine::Vec2{100, 235}));
    EXPECT_EQ(child(1).GetName(), "LifeMinEffect");
    EXPECT_EQ(child(1).GetRectTransform()->GetAnchoredPosition(), (engine::Vec2{10, 20}));
    EXPECT_EQ(child(2).GetName(), "StarsMinEffect");
    Step(90);
    EXPECT_EQ(marks.GetTransform().ChildCount(), 0) << "each ends with its float";
}

TEST_F(SceneGameplayViewsTest, TheLowTimeWarningStartsOnceAndTheFrostFollowsTheRunner) {
    RegularGameplayView& view = Regular();
    EffectView& effects = *view.effectView;
    FadeInOutLooper& warning = *effects._timeDangerView;
    Step();
    EXPECT_FALSE(warning.IsTweening());
    view.SetDangerView(true);
    Step(10);
    // Taken in the middle of the fade, so a loop started afresh would show as a jump back towards
    // zero.
    const float alpha = warning._canvas->GetAlpha();
    view.SetDangerView(true);
    Step();
    EXPECT_NE(warning._canvas->GetAlpha(), 0) << "a second on does not restart the loop";
    // One more frame moves the alpha only slightly, so a value within 0.1 of the last one means
    // the same loop is still running.
    EXPECT_NEAR(warning._canvas->GetAlpha(), alpha, 0.1f);
    EXPECT_TRUE(warning.IsImagesEnabled());
    // Switching off takes hold at once: no frame runs before the tween and the images are checked.
    view.SetDangerView(false);
    EXPECT_FALSE(warning.IsTweening());
    EXPECT_FALSE(warning.IsImagesEnabled());

    view.SetFreezeEffect(true);
    EXPECT_TRUE(effects.freezeEffect->IsActiveSelf());
    view.SetFreezeEffect(false);
    EXPECT_FALSE(effects.freezeEffect->IsActiveSelf());
}

TEST_F(SceneGameplayViewsTest, SkinsFillEveryPanelImageAndAMissingBackgroundKeepsTheOldOne) {
    RegularGameplayView& view = Regular();
    GameplayPanelSkin& panels = *view.gameplayPanelSkin;
    auto& extra = engine::SceneObject::CreateUI("Extra", &Canvas()).AddComponent<engine::ui::Image>();
    // An image added after the build must get the sprite as well, which shows that the skin goes
    // through the list as it stands.
    panels.panelBgs.push_back(&extra);
    SimplePanelSkin wood;
    wood.BgSpriteKey = "panel_wood_bg";
    wood.SubBgSpriteKey = "panel_wood_subbg";
    auto apply = view.ApplySkin(wood);
    // The sprites arrive through a task, so it gets a few frames and must be done before an image
    // is read.
    Step(5);
    ASSERT_TRUE(apply.IsDone());
    const engine::Sprite bg = panels.panelBgs.front()->GetSprite();
    EXPECT_FALSE(bg.Empty());
    for (const auto& image : panels.panelBgs) EXPECT_EQ(image->GetSprite(), bg);
    for (const auto& image : panels.panelSubBgs) {
        EXPECT_FALSE(image->GetSprite().Empty());
        // The sub-backgrounds have a key of their own and must not end up with the main
        // background's sprite.
        EXPECT_NE(image->GetSprite(), bg);
    }

    auto& camera = engine::SceneObject::Create("Camera").AddComponent<engine::Camera>();
    LevelBackground& background = GameplayViews::BuildBackground(camera);
    SimpleBackgroundSkin garden;
    garden.BackgroundSkinKey = "bg_garden";
    auto first = background.ApplySkin(garden);
    Step(5);
    // Held by value, so the last check compares with the sprite as it was before the missing key
    // was tried.
    const engine::Sprite shown = background.background->GetSprite();
    EXPECT_FALSE(shown.Empty());
    SimpleBackgroundSkin missing;
    missing.BackgroundSkinKey = "bg_not_in_the_atlas";
    auto second = background.ApplySkin(missing);
    Step(5);
    // A key that finds no sprite still has to complete the task, or whoever waits for the skin
    // would wait forever.
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(background.background->GetSprite(), shown);
}

TEST_F(SceneGameplayViewsTest, ACoupleBurstNeedsATemplateAndLandsWhereTheMatchIs) {
    // Built here because the fixture keeps no couple view of its own.
    CoupleGameplayView& view = GameplayViews::BuildCoupleView(Canvas());
    engine::SceneObject& parent = view.effectsParent->GetSceneObject();
    view.PlayCorrectParticle({50, 60});
    ASSERT_EQ(parent.GetTransform().ChildCount(), 1);
    EXPECT_EQ(parent.GetTransform().GetChild(0)->GetSceneObject().GetRectTransform()->GetAnchoredPosition(), (engine::Vec2{50, 60}));
    Step(70);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0) << "it removes itself";

    // With no template to copy, the call has to do nothing: no child appears under the effects
    // parent.
    view.connectCorrectParticleTemplates.clear();
    view.PlayCorrectParticle({50, 60});
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
}

}  // namespace
