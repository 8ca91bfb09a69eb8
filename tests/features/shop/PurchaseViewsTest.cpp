/*
 * Runs the purchase success and fail views of a started root and checks reward rows, currency
 * flights, scaling and callbacks. A success test first sets the view up with rewards and waits for
 * the items to load, then shows it and steps frames until the flights, the continue button or the
 * fade reach the wanted point. ShowPurchaseSuccess does both steps in one call and also holds the
 * other currency displays until the flight is over. Expected times are in frames, 60 to the
 * second, counted from the show.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/PurchaseFailView.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/ui/rewards/RewardRow.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItem.h"
#include "game/manager/RootFixture.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

// Accepts null and a view without a CanvasGroup, both of which count as not shown. The alpha alone
// is not enough, since a view under an inactive parent can still have an alpha above zero.
bool Shown(engine::Component* view) {
    auto* group = view ? view->GetSceneObject().GetComponent<engine::CanvasGroup>() : nullptr;
    return group && group->GetAlpha() > 0 && view->GetSceneObject().IsActiveInHierarchy();
}

// The root's purchase result views over a started root.
class PurchaseViewsTest : public RootTest {
protected:
    // Fetched from the root at each call; the view is the root's own and the same one serves all
    // cases of a test, so what one case leaves behind meets the next.
    PurchaseSuccessView& Success() { return *Root().PurchaseSuccessView(); }
    // Set up with `rewards`, waiting for the items to load.
    void SetUp(std::vector<SimpleGameItem> rewards) {
        // Has a parameter and so does not override gtest's SetUp(), which still runs before the
        // test. A failed ASSERT here leaves only this helper; the test body goes on.
        auto task = Success().SetupView(std::move(rewards));
        ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }));
    }
    // Amounts run from 1 to n, one reward each, so n is the number of tiles and not a sum.
    static std::vector<SimpleGameItem> Hints(int n) {
        std::vector<SimpleGameItem> items;
        for (int i = 0; i < n; ++i) items.emplace_back(GameItemType::Hint, i + 1);
        return items;
    }
    // The frame at which the first icon under the success view's spawner `s` began to pop; -1 if none did.
    int FirstPop(SpawnExplodeSpawner& s, int frames) {
        // Looks before it steps, so 0 means an icon was already visible at the call. The result is
        // also the number of frames used up, and a second call counts on from there.
        for (int f = 0; f < frames; ++f) {
            for (SpawnEffect* e : s._parentTransform->GetSceneObject().GetComponentsInChildren<SpawnEffect>())
                if (e->GetTransform().GetLocalScale().x > 0) return f;
            Step();
        }
        return -1;
    }
};

// The item size changes between two and three rewards. Nine fill the rows as 4 + 4 + 1. The cases
// run on one view without a hide between them, so each setup also has to clear the tiles and the
// template of the one before.
TEST_F(PurchaseViewsTest, FewRewardsUseTheBigItemAndMoreFillRowsOfFour) {
    Started();
    struct Case {
        int rewards;
        const char* key;
        size_t first, second, third;
    };
    for (const Case& c : {Case{2, "RewardItemBig", 2, 0, 0}, Case{3, "RewardItemSmall", 3, 0, 0}, Case{9, "RewardItemSmall", 4, 4, 1}}) {
        SetUp(Hints(c.rewards));
        PurchaseSuccessView& v = Success();
        EXPECT_EQ(v.firstRow->CachedTemplateKey(), c.key) << c.rewards;
        EXPECT_EQ(v.firstRow->Objects().size(), c.first) << c.rewards;
        EXPECT_EQ(v.secondRow->Objects().size(), c.second) << c.rewards;
        EXPECT_EQ(v.thirdRow->Objects().size(), c.third) << c.rewards;
        EXPECT_EQ(v.ShownItemCount(), c.rewards);
    }
}

// A larger amount gets more icons at a shorter interval: 20 coins fly as 5 icons 0.05 s apart, 500
// as 50 icons 0.03 s apart, whose 49 gaps take 1.47 s. Three hammers fly as three icons.
TEST_F(PurchaseViewsTest, CoinsFlyByTheWalletsCountsWithinTheSpanAndHammersFollowLater) {
    auto& gm = Started();
    struct Case {
        int coins, hammers;
        // The number of flying icons, not the amount; the counter must still end at the full
        // amount.
        int coinIcons;
        float coinInterval;
        int hammerIcons;
    };
    for (const Case& c : {Case{20, 0, 5, 0.05f, 0}, Case{500, 0, 50, 0.03f, 0}, Case{20, 3, 5, 0.05f, 3}, Case{0, 3, 0, 0, 3}}) {
        std::vector<SimpleGameItem> items;
        if (c.coins) items.emplace_back(GameItemType::Coin, c.coins);
        if (c.hammers) items.emplace_back(GameItemType::Hammer, c.hammers);
        SetUp(items);
        PurchaseSuccessView& v = Success();
        // 100 and 10 are the coin and hammer balances the counters start from, so 20 coins and 3
        // hammers have to end at 120 and 13.
        v.AnimateShow(100, 10, {});
        EXPECT_EQ(v.CoinFlight().count, c.coinIcons);
        EXPECT_FLOAT_EQ(v.CoinFlight().interval, c.coinInterval);
        EXPECT_EQ(v.HammerFlight().count, c.hammerIcons);
        const int coinPop = c.coins ? FirstPop(*v._hardCurrencySpawnExploder, 200) : -1;
        // With coins this search begins at the frame where the first coin popped, so its result is
        // the gap between the two flights. Without coins it counts from the show.
        const int hammerPop = c.hammers ? FirstPop(*v._townCurrencySpawnExploder, 200) : -1;
        // Hammers alone fly when the entrance ends; with coins 0.8 s into the coins' flight.
        if (c.coins) {
            // 42 frames are 0.7 s, the length of the entrance.
            EXPECT_NEAR(coinPop, 42, 2);
        }
        if (c.hammers) {
            // With coins 48 frames after the first coin, which is 0.8 s; alone 42 frames after the
            // show.
            EXPECT_NEAR(hammerPop, c.coins ? 48 : 42, 2) << c.coins << "+" << c.hammers;
        }
        // The continue button reaches full size only after the counting, so this waits for the end
        // of the whole show, for at most 600 frames.
        ASSERT_TRUE(StepUntil([&] { return v._continueRectTransform->GetLocalScale().x >= 1; }, 600));
        if (c.coins) {
            EXPECT_EQ(v._hardCurrencyView->CurrentValue(), 100 + c.coins);
        }
        if (c.hammers) {
            EXPECT_EQ(v._townCurrencyView->CurrentValue(), 10 + c.hammers);
        }
        // Once the show is over no currency may stay held, or the other displays would stop
        // following the wallet.
        EXPECT_FALSE(gm.CurrencyManager()->DontUpdateCurrency(GameItemType::Coin));
        EXPECT_FALSE(gm.CurrencyManager()->DontUpdateCurrency(GameItemType::Hammer));
        // Hides the view between cases, so the next show starts from a hidden view and not over a
        // running one.
        v.ImmediateHide();
    }
}

// The wallet already has the coins while the view still counts up to them. The hold keeps the
// other displays at the old number and lets go with one update carrying the final balance.
TEST_F(PurchaseViewsTest, OtherCoinDisplaysHoldStillWhileTheViewCountsAndFollowAfterItsFlight) {
    auto& gm = Started();
    GameCurrencyManager& wallet = *gm.CurrencyManager();
    // Declared before the owner of the listener, so it is destroyed after it and the captured
    // reference stays valid.
    std::vector<int> released;
    engine::Lifetime owner;
    wallet.UpdateCurrencyCallback.Add(owner, [&](GameItemType t, int v) {
        if (t == GameItemType::Coin) released.push_back(v);
    });
    const int start = wallet.HardCurrency();
    // Started before the grant on purpose: the view has to take its starting balance now. Were the
    // coins added first, it would begin at start + 40 and count past the real balance.
    auto shown = Success().ShowPurchaseSuccess(GameItem(engine::Json{{"hard_currency", 40}}), {});
    wallet.AddHardCurrency(40, false);  // granted while the items load
    ASSERT_TRUE(StepUntil([&] { return shown.IsDone(); }));
    EXPECT_TRUE(wallet.DontUpdateCurrency(GameItemType::Coin));
    EXPECT_EQ(Success()._hardCurrencyView->CurrentValue(), start) << "it counts from the balance before the grant";
    Step(40);
    EXPECT_TRUE(wallet.DontUpdateCurrency(GameItemType::Coin)) << "held while the coins fly";
    EXPECT_TRUE(released.empty());
    ASSERT_TRUE(StepUntil([&] { return !wallet.DontUpdateCurrency(GameItemType::Coin); }));
    // A single entry: the grant itself was not announced while coins were held, and the release
    // announces start + 40 once.
    EXPECT_EQ(released, std::vector<int>{start + 40});
    Step(30);  // its own count may run a little past the last landing
    EXPECT_EQ(Success()._hardCurrencyView->CurrentValue(), start + 40);
}

// Upright the view keeps the game's scale; on a landscape screen its card and the counters above it are drawn
// as large as they fit, whole, instead of at the 0.5625 a plain match on the screen's height gives.
TEST_F(PurchaseViewsTest, TheSuccessViewIsDrawnAsLargeAsItFitsTheScreen) {
    // Two checks hold the scale from both sides: the texts must not be too small, and the card and
    // both counters must not leave the screen. The 0.5625 is 720 / 1280.
    Started();
    struct Case {
        engine::PixelSize screen;
        float scale;  // of every text, at least
    };
    for (const Case& c : {Case{{720, 1280}, 1.f}, Case{{1280, 720}, 0.64f}}) {
        const std::string shape = std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
        SCOPED_TRACE(shape);
        // The new backend has a different screen size, and the frames after it run before the show
        // begins.
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend(c.screen));
        Step(2);
        auto shown = Success().ShowPurchaseSuccess(GameItem(engine::Json{{"hard_currency", 40}, {"town_currency", 5}}), {});
        ASSERT_TRUE(StepUntil([&] { return shown.IsDone(); }));
        Step(90);
        // The shape is part of the name, so the two screens do not share a picture.
        testsupport::ExpectShot(GetEngine(), dir, "kinloom_purchase_success_view_" + shape + ".png");
        for (auto* text : Success().GetSceneObject().GetComponentsInChildren<engine::ui::Text>()) {
            // The continue button grows in once the counts are done.
            if (text->GetText().empty() || text->GetTransform().GetLossyScale().y == 0) continue;
            EXPECT_GE(text->GetTransform().GetLossyScale().y, c.scale - 0.001f) << text->GetSceneObject().GetName();
            // Upright the scale is pinned from above as well; in landscape only the lower bound
            // holds.
            if (c.screen.width == 720) EXPECT_NEAR(text->GetTransform().GetLossyScale().y, c.scale, 0.001f) << "as before";
        }
        for (engine::RectTransform* part : {Success()._popupRectTransform.Get(), Success()._hardCurrencyView->GetSceneObject().GetRectTransform(),
                                            Success()._townCurrencyView->GetSceneObject().GetRectTransform()}) {
            // Checked in world units against the screen's pixels, so a part that is cut off by an
            // edge fails even if its text is large enough.
            const engine::Rect r = part->GetWorldRect();
            EXPECT_GE(r.yMin(), 0) << part->GetSceneObject().GetName();
            EXPECT_LE(r.yMax(), static_cast<float>(c.screen.height)) << part->GetSceneObject().GetName();
            EXPECT_GE(r.xMin(), 0) << part->GetSceneObject().GetName();
            EXPECT_LE(r.xMax(), static_cast<float>(c.screen.width)) << part->GetSceneObject().GetName();
        }
        Success().ImmediateHide();
        Step(2);
    }
}

// Pressing continue raises ContinueCallback at once, while onHide waits until the fade is over.
TEST_F(PurchaseViewsTest, ContinueHidesThenCallsBackAndOnHideRunsOnceWhenTheFadeEnds) {
    Started();
    PurchaseSuccessView& v = Success();
    // A reward without currency, so no flight delays the continue button.
    SetUp({SimpleGameItem(GameItemType::NoAds, 1)});
    std::vector<std::string> journal;
    engine::Lifetime owner;
    v.ContinueCallback.Add(owner, [&] { journal.push_back("continue"); });
    v.AnimateShow(0, 0, [&] { journal.push_back("onHide"); });
    // No currency: the button grows 0.5 s after the entrance.
    Step(42 + 29);
    EXPECT_EQ(v._continueRectTransform->GetLocalScale().x, 0.f);
    Step(3);
    EXPECT_GT(v._continueRectTransform->GetLocalScale().x, 0.f);
    // The click should meet a fully visible view, so that the 30 frames after it cover a complete
    // fade.
    ASSERT_TRUE(StepUntil([&] { return Shown(&v) && v._canvasGroup->GetAlpha() >= 1; }));
    v._continueButton->onClick.Invoke();
    EXPECT_EQ(journal, std::vector<std::string>{"continue"}) << "the hide runs; its callback waits for the fade";
    Step(1);
    EXPECT_FALSE(v._canvasGroup->GetBlocksRaycasts());
    Step(29);
    EXPECT_EQ(journal, (std::vector<std::string>{"continue", "onHide"}));
    // Both ways of hiding are tried on the hidden view; neither may find the callback again.
    v.ImmediateHide();
    v.AnimateHide();
    Step(30);
    EXPECT_EQ(journal.size(), 2u) << "once per show";
}

// Two purchases close together: the second show replaces the first before it was hidden. Both flows go on,
// each once, when the player closes the view.
TEST_F(PurchaseViewsTest, ASecondShowBeforeTheHideKeepsTheFirstShowsOnHideAndEachRunsOnce) {
    // Unlike the offer popup, where a later show replaces the callback, this view collects them
    // and runs them in the order of the shows.
    Started();
    PurchaseSuccessView& v = Success();
    std::vector<std::string> journal;
    SetUp({SimpleGameItem(GameItemType::NoAds, 1)});
    v.AnimateShow(0, 0, [&] { journal.push_back("first"); });
    // Only 10 of the 42 entrance frames, so the second setup and show arrive while the first is
    // still coming in.
    Step(10);
    SetUp({SimpleGameItem(GameItemType::Hint, 3)});
    v.AnimateShow(0, 0, [&] { journal.push_back("second"); });
    EXPECT_EQ(v.PendingHideCallbacks(), 2u);
    ASSERT_TRUE(StepUntil([&] { return Shown(&v) && v._canvasGroup->GetAlpha() >= 1; }));
    EXPECT_TRUE(journal.empty()) << "nothing hid yet";
    v._continueButton->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return journal.size() == 2; }));
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    // A show with an empty callback after both have run: its hide must not bring the earlier ones
    // back.
    v.AnimateShow(0, 0, {});
    v.ImmediateHide();
    Step(30);
    EXPECT_EQ(journal.size(), 2u) << "once each";
}

// The two messages, each with its shipped text; a show over one still up counts once.
TEST_F(PurchaseViewsTest, TheFailViewSaysWhetherThePurchaseIsKeptInTheShippedText) {
    // The fail view picks its text by the outcome passed to AnimateShow, and the cases switch it
    // on the same view.
    auto& gm = Started();
    PurchaseFailView& v = *gm.PurchaseFailView();
    using Outcome = PurchaseFailView::Outcome;
    for (auto [outcome, id] : {std::pair{Outcome::Kept, PurchaseFailView::KeptId}, std::pair{Outcome::NotCharged, PurchaseFailView::NotChargedId}}) {
        v.AnimateShow(outcome);
        Step(30);
        const std::string text = v._contentText->GetText();
        EXPECT_EQ(text, gm.Localizer()->GetById(id, "")) << id;
        // GetById falls back to the empty string given to it, so a missing id would make the
        // comparison above hold with two empty texts. This check rules that out.
        EXPECT_FALSE(text.empty()) << id;
        v.AnimateHide();
        EXPECT_FALSE(v.IsShown());
    }
    // The two messages must differ, or the player could not tell a kept purchase from one that was
    // not charged.
    EXPECT_NE(gm.Localizer()->GetById(PurchaseFailView::KeptId, ""), gm.Localizer()->GetById(PurchaseFailView::NotChargedId, ""));
}

// This view has no fade out: the object is inactive as soon as AnimateHide returns.
TEST_F(PurchaseViewsTest, TheFailViewShownAndHiddenOftenHidesAtOnceOnItsButtonAndCallsBackOnce) {
    auto& gm = Started();
    PurchaseFailView& v = *gm.PurchaseFailView();
    int calls = 0;
    engine::Lifetime owner;
    v.ButtonCallback.Add(owner, [&] { ++calls; });
    // Each show is cut off after 10 frames and the next begins 5 frames later, so leftovers of an
    // earlier animation would disturb the final show.
    for (int i = 0; i < 3; ++i) {
        v.AnimateShow();
        Step(10);
        v.AnimateHide();
        EXPECT_FALSE(v.GetSceneObject().IsActiveSelf()) << "gone as its hide starts";
        Step(5);
    }
    v.AnimateShow();
    Step(30);
    ASSERT_TRUE(Shown(&v));
    // The button hides the view itself and raises the callback. The count of 1 also shows that the
    // three AnimateHide calls before did not raise it.
    v._button->onClick.Invoke();
    EXPECT_FALSE(v.GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(v._canvasGroup->GetBlocksRaycasts());
    EXPECT_EQ(calls, 1);
    // Time for anything delayed to run, which could have raised the callback a second time.
    Step(30);
    EXPECT_EQ(calls, 1);
}

}  // namespace
