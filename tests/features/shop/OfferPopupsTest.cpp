/*
 * Builds the offer popup, the no-ads popup and the no-ads button on one shared canvas and checks
 * their layout, timing and callbacks. A test calls the view or invokes a button's onClick, steps
 * some frames and reads the outcome from the view's fields. Two kinds of time run side by side:
 * Step moves the animations and the one-second tick at 60 frames a second, while an offer's
 * remaining time comes from a manual clock that moves when a test advances it. A timer test
 * therefore has to advance the clock and step frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/NoAdsButton.h"
#include "features/stories_skins_shop/NoAdsPopup.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "features/stories_skins_shop/ShopTLO2Popup.h"
#include "features/stories_skins_shop/ShopTLOPopupItem.h"
#include "foundation/ui/TopRibbonCloseButton.h"
#include "foundation/ui/rewards/ItemDetailView.h"
#include "game/GameFixture.h"
#include "game/GameItem.h"

using namespace kinloom;
using config::ItemDisplayType;

namespace {

// In the layouts below a Short tile takes one of a row's two spaces and a Long tile takes both.
constexpr ItemDisplayType S = ItemDisplayType::Short;
constexpr ItemDisplayType L = ItemDisplayType::Long;

// The offer and no-ads views on a canvas of their own, with the game clock held still.
class OfferPopupsTest : public GameTest {
protected:
    // The clock member is initialised before this body runs, so the pointer given away points at a
    // live clock. The base fixture is constructed earlier still, before the manual clock is in
    // place.
    OfferPopupsTest() { engine::Clock::SetGame(&clock); }
    // The game clock was given a pointer to a member of this fixture, so it is taken back here,
    // before that member and then the base fixture are destroyed.
    ~OfferPopupsTest() override { engine::Clock::SetGame(nullptr); }

    // Created on first use and kept, so all popups one test builds, such as the five of the layout
    // table, sit on the same canvas.
    engine::SceneObject& Canvas() {
        if (!canvas) {
            canvas = &engine::SceneObject::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
        }
        return *canvas;
    }
    // Builds a new popup on each call and leaves earlier ones where they are. Without the step an
    // onClick.Invoke() would reach a button that has no handler yet.
    ShopTLO2Popup& Offer() {
        auto& popup = ShopTLO2Popup::Build(Canvas());
        Step(1);  // Start wires the buttons
        return popup;
    }
    // Item i gets the amount text "x" followed by i, and RowsOf reads the index back from that
    // text, so the two must change together.
    static std::vector<ShopTLOPopupItemInfo> Items(size_t n) {
        std::vector<ShopTLOPopupItemInfo> items;
        for (size_t i = 0; i < n; ++i) items.push_back({"name" + std::to_string(i), engine::Sprite::Emoji("🪙"), "x" + std::to_string(i)});
        return items;
    }
    // The row each shown tile sits in, by its amount text; -1 for an item not shown.
    static std::vector<int> RowsOf(ShopTLO2Popup& popup, size_t items) {
        // Starting at -1 covers both an item that got no tile and a tile whose parent is none of
        // the popup's rows.
        std::vector<int> rows(items, -1);
        for (const auto& tile : popup.ItemViews()) {
            const std::string text = tile->_itemView->_itemText->GetText();
            // Drops the leading "x", so "x3" gives 3, the item's place in rows. std::stoul throws
            // if no digits follow.
            const size_t index = std::stoul(text.substr(1));
            for (size_t r = 0; r < popup._rowRectTransforms.size(); ++r)
                if (tile->GetTransform().GetParent() == popup._rowRectTransforms[r].Get()) rows[index] = static_cast<int>(r);
        }
        return rows;
    }
    // The end is counted from the manual clock, not the system's, which makes the remaining time
    // exact: an offer of 3600 s after an advance of 125 s has 3475 s left.
    sdk::liveops::ActiveOffer OfferEndingIn(int64_t seconds) {
        sdk::liveops::ActiveOffer offer;
        offer.instanceId = "tlo_1";
        offer.endsAt = clock.UtcNow().ToUnixSeconds() + seconds;
        return offer;
    }
    // Reads the CanvasGroup on the view's own object, so the view passed in must carry one itself;
    // Blocks needs the same.
    static float Alpha(engine::Component& view) { return view.GetSceneObject().GetComponent<engine::CanvasGroup>()->GetAlpha(); }
    static bool Blocks(engine::Component& view) { return view.GetSceneObject().GetComponent<engine::CanvasGroup>()->GetBlocksRaycasts(); }

    // Only differences from this start matter: offers end at the current time plus some seconds,
    // and Advance moves the current time.
    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(1'800'000'000)};
    engine::SceneObject* canvas = nullptr;
};

// A row takes the next tile as long as it has any space left, even if the tile needs more. With
// two rows, S S L S puts both shorts in row 0 (1 + 1), the long in row 1 (2), and the last short
// finds no row. With one row, S L keeps both: the short leaves one space and the long may overrun
// it (1 + 2 = 3).
TEST_F(OfferPopupsTest, TilesFillTwoSpacesARowAndWhatFindsNoRowIsLeftOut) {
    struct Case {
        const char* name;
        size_t items;
        std::vector<ItemDisplayType> types;
        size_t rows;
        // Indexed by item; the value is the row expected for it, or -1 if it is left out.
        std::vector<int> rowOfItem;
        // Only the tiles that are shown, in item order, after a short type list has been filled up
        // with its last type.
        std::vector<ItemDisplayType> shownTypes;
    };
    const Case cases[] = {
        {"two shorts, a long, a short", 4, {S, S, L, S}, 2, {0, 0, 1, -1}, {S, S, L}},
        {"a long after one short shares its row", 2, {S, L}, 1, {0, 0}, {S, L}},
        {"a short list repeats its last type", 3, {S}, 2, {0, 0, 1}, {S, S, S}},
        {"a short list repeats its last type after others", 4, {L, S}, 2, {0, 1, 1, -1}, {L, S, S}},
        {"no types: every item long", 3, {}, 2, {0, 1, -1}, {L, L}},
    };
    for (const Case& c : cases) {
        ShopTLO2Popup& popup = Offer();
        // Cuts the popup down to the rows of the case, so that running out of rows can be tested
        // with few items.
        popup._rowRectTransforms.resize(c.rows);
        popup.SetItemViews(Items(c.items), c.types);
        EXPECT_EQ(RowsOf(popup, c.items), c.rowOfItem) << c.name;
        std::vector<ItemDisplayType> shown;
        for (const auto& tile : popup.ItemViews()) {
            shown.push_back(tile->DisplayType());
            EXPECT_TRUE(tile->GetSceneObject().IsActiveSelf()) << c.name;
            EXPECT_EQ(tile->GetTransform().GetLocalScale().x, 1.f) << c.name;
        }
        EXPECT_EQ(shown, c.shownTypes) << c.name;
        for (size_t r = 0; r < c.rows; ++r) {
            // A row is expected to be active exactly when the case places an item in it.
            const bool used = std::count(c.rowOfItem.begin(), c.rowOfItem.end(), static_cast<int>(r)) > 0;
            EXPECT_EQ(popup._rowRectTransforms[r]->GetSceneObject().IsActiveSelf(), used) << c.name << " row " << r;
        }
    }
}

// The first layout makes two short tiles and a long one, the second asks for a long and a short.
// Tiles are taken back by type and not by position, so item 0 gets the third tile and item 1 the
// first.
TEST_F(OfferPopupsTest, ASecondLayoutReusesThePooledTilesOfEachType) {
    ShopTLO2Popup& popup = Offer();
    popup.SetItemViews(Items(3), {S, S, L});
    // A copy is needed because the next SetItemViews changes the popup's own list.
    std::vector<engine::Ref<ShopTLOPopupItem>> first(popup.ItemViews().begin(), popup.ItemViews().end());
    ASSERT_EQ(first.size(), 3u);

    popup.SetItemViews(Items(2), {L, S});
    Step(2);  // a destroyed tile would be gone by now
    for (const auto& tile : first) EXPECT_TRUE(tile) << "no tile is destroyed";
    ASSERT_EQ(popup.ItemViews().size(), 2u);
    EXPECT_EQ(popup.ItemViews()[0], first[2]) << "the long tile comes back";
    EXPECT_EQ(popup.ItemViews()[1], first[0]) << "the first idle short tile comes back";
    // Three tiles exist and two are in use: of the two shorts one is idle, and the only long is
    // taken.
    EXPECT_EQ(popup.PooledCount(S), 1u);
    EXPECT_EQ(popup.PooledCount(L), 0u);
    EXPECT_FALSE(first[1]->GetSceneObject().IsActiveSelf()) << "the idle tile is hidden";
    EXPECT_EQ(first[2]->_itemView->_itemText->GetText(), "x0") << "a reused tile shows its new item";
}

// The start values are in place as soon as AnimateShow returns, before any frame: full alpha,
// raycasts blocked, the body at 1.2 and the ribbon at its entrance position.
TEST_F(OfferPopupsTest, TheShowGrowsTheBodyBackFromLargerThenTheRibbonComesIn) {
    ShopTLO2Popup& popup = Offer();
    engine::RectTransform& body = *popup._popupRectTransform;
    engine::RectTransform& ribbon = *popup._closeButton->_ribbonRectTransform;
    popup.AnimateShow({});
    EXPECT_TRUE(popup.IsShow());
    EXPECT_EQ(Alpha(popup), 1.f);
    EXPECT_TRUE(Blocks(popup));
    EXPECT_FLOAT_EQ(body.GetLocalScale().x, 1.2f);
    EXPECT_FLOAT_EQ(ribbon.GetAnchoredPosition().x, popup._closeButton->_entranceFromX);
    // Above the starting scale of 1.2, so the first frame already replaces it.
    float lowest = 2;
    for (int frame = 0; frame < 30; ++frame) {  // 0.5 s
        Step(1);
        lowest = std::min(lowest, body.GetLocalScale().x);
        // The ribbon has to wait out the whole body animation; it moves in the 30 frames after
        // this loop.
        EXPECT_NEAR(ribbon.GetAnchoredPosition().x, popup._closeButton->_entranceFromX, 1e-3) << "frame " << frame;
    }
    // The ease is 1 + 3u³ + 2u² with u running from -1 to 0. It peaks at u = -4/9 with about
    // 1.1317, so on the way from 1.2 to 1 the body passes its goal by 0.1317 × 0.2 = 0.0263. The
    // tolerance allows for the peak falling between two frames.
    EXPECT_NEAR(lowest, 0.9737f, 0.0015f) << "an out-back ease with overshoot 2 swings this far below 1";
    EXPECT_NEAR(body.GetLocalScale().x, 1.f, 1e-4);
    Step(30);
    EXPECT_NEAR(ribbon.GetAnchoredPosition().x, popup._closeButton->_entranceToX, 1e-3);
}

// The text is recomputed from the clock at a tick, not counted down by one: 3600 - 125 = 3475 s,
// which reads 57m 55s in a single jump.
TEST_F(OfferPopupsTest, TheTimerFollowsTheOfferOnceASecondWhileShown) {
    ShopTLO2Popup& popup = Offer();
    popup.SetOfferInfo(OfferEndingIn(3600));
    EXPECT_EQ(popup._timerText->GetText(), "1h");
    popup.AnimateShow({});
    clock.Advance(engine::TimeSpan::FromSeconds(125));
    Step(30);
    EXPECT_EQ(popup._timerText->GetText(), "1h") << "not before the second is up";
    // Together with the 30 before, this makes 61 frames, one more than a second, so a small
    // rounding in the summed frame times cannot hold back the tick.
    Step(31);
    EXPECT_EQ(popup._timerText->GetText(), "57m 55s");

    // A second show restarts the countdown: a full second from it before the next tick.
    Step(45);
    clock.Advance(engine::TimeSpan::FromSeconds(5));
    popup.AnimateShow({});
    // Had the old countdown gone on, it would stand at about 1 + 45 + 30 = 76 frames and the text
    // would already read 57m 50s.
    Step(30);
    EXPECT_EQ(popup._timerText->GetText(), "57m 55s");
    Step(31);
    EXPECT_EQ(popup._timerText->GetText(), "57m 50s");

    popup.ImmediateHide();
    clock.Advance(engine::TimeSpan::FromSeconds(60));
    // Two seconds of frames; a tick in that time would have changed the text to 56m 50s.
    Step(120);
    EXPECT_EQ(popup._timerText->GetText(), "57m 50s") << "hidden: no tick";

    // Shown without an offer: the text stays as set.
    ShopTLO2Popup& bare = Offer();
    // Written directly, with no offer behind it, so a tick has no end time to compute from and
    // must leave it alone.
    bare.SetTimerText(90);
    bare.AnimateShow({});
    Step(120);
    EXPECT_EQ(bare._timerText->GetText(), "1m 30s");
}

// A second AnimateShow before any hide replaces the first callback, so "first hide" never appears
// in the list.
TEST_F(OfferPopupsTest, TheRibbonHidesThenRaisesCloseAndTheLatestHideCallbackRunsOnceWhenTheFadeEnds) {
    ShopTLO2Popup& popup = Offer();
    std::vector<std::string> seen;
    popup.CloseCallback.Add(popup, [&] { seen.push_back(popup.IsShow() ? "close while shown" : "close"); });
    popup.AnimateShow([&] { seen.push_back("first hide"); });
    popup.AnimateShow([&] { seen.push_back("second hide"); });
    Step(60);
    // The popup counts as hidden before CloseCallback is raised, so the listener already sees
    // IsShow() false. Raycasts stop at once too, while the alpha still has to fade.
    popup._closeButton->_closeButton->onClick.Invoke();
    EXPECT_EQ(seen, std::vector<std::string>{"close"});
    EXPECT_FALSE(Blocks(popup));
    // After 15 frames the fade is still under way and after 20 it is over; the hide callback must
    // fall between the two.
    Step(15);
    EXPECT_GT(Alpha(popup), 0.f);
    EXPECT_EQ(seen.size(), 1u) << "the hide callback waits for the fade";
    Step(5);
    EXPECT_EQ(Alpha(popup), 0.f);
    EXPECT_EQ(seen, (std::vector<std::string>{"close", "second hide"}));

    // Later hides of the hidden popup do not run it again.
    popup.ImmediateHide();
    popup.AnimateHide();
    Step(30);
    EXPECT_EQ(seen.size(), 2u);
    // An immediate hide runs it at once, once.
    popup.AnimateShow([&] { seen.push_back("third hide"); });
    popup.ImmediateHide();
    // The first call has used up the callback, so this one finds nothing left to run.
    popup.ImmediateHide();
    EXPECT_EQ(seen.back(), "third hide");
    EXPECT_EQ(seen.size(), 3u);
}

// The callback passes the popup as its base type ShopTLOPopup, which lets a listener tell which
// popup was bought from.
TEST_F(OfferPopupsTest, TheBuyButtonReportsThePopupAndAnEmptyLabelHidesItsPicture) {
    ShopTLO2Popup& popup = Offer();
    ShopTLOPopup* bought = nullptr;
    popup.BuyCallback.Add(popup, [&](ShopTLOPopup& p) { bought = &p; });
    popup._buyButton->onClick.Invoke();
    EXPECT_EQ(bought, &popup);

    popup.SetLabelText("-50%");
    EXPECT_TRUE(popup._labelImage->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(popup._labelText->GetText(), "-50%");
    popup.SetLabelText("");
    EXPECT_FALSE(popup._labelImage->GetSceneObject().IsActiveSelf());
}

// The product is looked up by the popup's own id, so renaming it in only one of the two places
// fails here.
TEST_F(OfferPopupsTest, TheNoAdsPopupShowsTheBundleAndReportsItsButtons) {
    NoAdsPopup& popup = NoAdsPopup::Build(Canvas());
    Step(1);
    ShopItemRepo repo = ShopItemRepo::Shipped();
    const ShopItemData* bundle = nullptr;
    // The pointer goes into the repo's own list, so the repo has to outlive it.
    for (const ShopItemData& e : repo._shopItems)
        if (e.ItemId() == popup.ItemId()) bundle = &e;
    ASSERT_NE(bundle, nullptr) << "the popup's product is the catalogue's no-ads bundle";
    // Four different amounts, so a count written to the wrong text would show.
    GameItem counts(engine::Json{{"hard_currency", 1500}, {"town_currency", 10}, {"solve_currency", 5}, {"eraser_currency", 4}});
    popup.SetRewardQty(counts);
    EXPECT_EQ(popup._hardCurrencyText->GetText(), "1500");
    EXPECT_EQ(popup._townCurrencyText->GetText(), "10");
    EXPECT_EQ(popup._solveCurrencyText->GetText(), "5");
    EXPECT_EQ(popup._eraserCurrencyText->GetText(), "4");

    int kept = 0;
    popup.AnimateShow([&] { ++kept; });
    // Unlike the offer popup's hide callback, the function given to AnimateShow is stored in
    // BuySuccessHideCallback, and neither the show nor the popup's own closing is expected to call
    // it.
    ASSERT_TRUE(popup.BuySuccessHideCallback);
    EXPECT_EQ(kept, 0) << "kept for the owner, not run by the popup";
    Step(60);
    EXPECT_TRUE(popup.IsShow());
    EXPECT_EQ(Alpha(popup), 1.f);

    std::vector<std::string> seen;
    popup.ActionCallback.Add(popup, [&] { seen.push_back("action"); });
    popup.CloseCallback.Add(popup, [&] { seen.push_back(popup.IsShow() ? "close while shown" : "close"); });
    popup._actionButton->onClick.Invoke();
    EXPECT_TRUE(popup.IsShow()) << "the action leaves hiding to the owner";
    popup._closeButton->onClick.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"action", "close"}));
    Step(30);
    EXPECT_EQ(Alpha(popup), 0.f);
}

// Showing makes the object active first and then grows it; hiding shrinks it first and makes it
// inactive last. IsShown changes at the call in both cases, ahead of the animation.
TEST_F(OfferPopupsTest, TheNoAdsButtonPopsInAndShrinksAway) {
    NoAdsButton& button = NoAdsButton::Build(Canvas());
    Step(1);
    int clicks = 0;
    button.ClickedCallback.Add(button, [&] { ++clicks; });
    button._button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);

    button.ImmediateHide();
    EXPECT_FALSE(button.IsShown());
    EXPECT_FALSE(button.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(button.GetTransform().GetLocalScale().x, 0.f);

    button.AnimateShow();
    EXPECT_TRUE(button.IsShown());
    EXPECT_TRUE(button.GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(button._button->IsInteractable());
    float highest = 0;
    for (int frame = 0; frame < 18; ++frame) {  // 0.3 s
        Step(1);
        highest = std::max(highest, button.GetTransform().GetLocalScale().x);
    }
    // With overshoot 3 the ease peaks at u = -0.5 with 1 - 4 × 0.125 + 3 × 0.25 = 1.25. The bound
    // lies well below that and only tells an overshoot from a plain ease.
    EXPECT_GT(highest, 1.05f) << "out-back with overshoot 3";
    EXPECT_NEAR(button.GetTransform().GetLocalScale().x, 1.f, 1e-4);

    button.AnimateHide();
    EXPECT_FALSE(button.IsShown());
    // Input is cut at the start of the hide, so the button cannot be pressed while it shrinks.
    EXPECT_FALSE(button._button->IsInteractable());
    Step(9);
    EXPECT_TRUE(button.GetSceneObject().IsActiveSelf()) << "active while it shrinks";
    // 18 frames in all, or 0.3 s, the same length as the pop-in.
    Step(9);
    EXPECT_EQ(button.GetTransform().GetLocalScale().x, 0.f);
    EXPECT_FALSE(button.GetSceneObject().IsActiveSelf());
}

}  // namespace
