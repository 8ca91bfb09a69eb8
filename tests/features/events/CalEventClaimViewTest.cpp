/*
 * Drives the view that presents a gift and collects it, and checks its layout, timing, callbacks,
 * sounds and currency flights. AnimateShow comes first in the tests that use the view: it fills
 * the items and starts the sequence, which a test either steps through or ends at once with
 * Complete(). The claim calls follow and act on the items then on show. Steps are counted in
 * sixtieths of a second, so the times in the checks are sums of whole steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/audio/Audio.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "features/events/CalEventClaimView.h"
#include "foundation/ui/rewards/CurrencyAtlases.h"
#include "foundation/ui/rewards/SimpleGameItemRow.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "game/CurrencyView.h"
#include "support/EngineFixture.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

std::vector<SimpleGameItem> Items(int n) {
    // The amounts 10, 11, 12 and so on tell the items apart even where a kind repeats: the seventh
    // item is coins again, like the first.
    const GameItemType kinds[] = {GameItemType::Coin, GameItemType::Hint, GameItemType::Eraser, GameItemType::Freeze,
                                  GameItemType::Hammer, GameItemType::Event, GameItemType::Coin};
    std::vector<SimpleGameItem> out;
    for (int i = 0; i < n; ++i) out.push_back({kinds[i % 7], 10 + i});
    return out;
}

class CalEventClaimViewTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        CurrencyAtlases::AddTo(GetEngine().GetAssets());
        auto& root = engine::SceneObject::CreateUI("CalendarReward");
        view = &CalEventClaimView::BuildInto(root);
        root.SetActive(true);
        Step(1);
    }
    // Adding 0.5 rounds to the nearest step: 0.43 s is 25.8 steps and becomes 26, where plain
    // truncation would give 25.
    void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
    // A missing transform gives -1, which fails the scale checks below without a null access.
    static float Scale(engine::Transform* t) { return t ? t->GetLocalScale().x : -1; }
    int Played(const std::string& id) {
        int n = 0;
        for (const auto& p : GetEngine().Module<engine::Audio>().Played()) n += p.id == id;
        return n;
    }
    // The rows append to one list, so two rows of 4 and 3 give 7. Rows of the layout that is
    // switched off are skipped.
    static int ActiveItems(const std::vector<engine::Ref<SimpleGameItemRow>>& rows) {
        std::vector<SimpleGameItemView*> views;
        for (const auto& r : rows)
            if (r && r->GetSceneObject().IsActiveInHierarchy()) r->GetActiveItemDetailViews(views);
        return static_cast<int>(views.size());
    }

    CalEventClaimView* view = nullptr;
    testsupport::TempDir dir;
};

// Three items stay in one row. From four on they split in two, the first row taking the odd one: 5
// gives 3 and 2, 7 gives 4 and 3.
TEST_F(CalEventClaimViewTest, RewardsFillOneRowOrTwo) {
    struct Case {
        int items;
        std::vector<size_t> rows;
    } cases[] = {{3, {3}}, {4, {2, 2}}, {5, {3, 2}}, {7, {4, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        std::vector<size_t> sizes;
        for (const auto& row : CalEventClaimView::GetRewardItemsData(Items(c.items))) sizes.push_back(row.size());
        EXPECT_EQ(sizes, c.rows);
        view->AnimateShow({1}, Items(c.items), false, {}).Complete();
        const bool one = c.rows.size() == 1;
        EXPECT_EQ(view->_oneRowLayout->IsActiveSelf(), one);
        EXPECT_EQ(view->_twoRowLayout->IsActiveSelf(), !one);
        EXPECT_EQ(ActiveItems(one ? view->_oneRowViews : view->_twoRowViews), c.items);
    }
}

TEST_F(CalEventClaimViewTest, OnlyTheCountersOfTheGiftsCurrenciesShow) {
    // No step follows, so the counters and the gift box must be right as soon as the call returns.
    // The true asks for the special box.
    view->AnimateShow({1}, {SimpleGameItem::Coins(20), {GameItemType::Event, 5}}, true, {});
    EXPECT_TRUE(view->_coinView->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(view->_eventCurrencyView->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(view->_hammerView->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(view->_specialGiftBox->IsActiveSelf());
    EXPECT_FALSE(view->_regularGiftBox->IsActiveSelf());
}

TEST_F(CalEventClaimViewTest, TheShowOpensTheBoxThenTheItemsThenTheButtons) {
    view->AnimateShow({5}, Items(3), true, {});
    auto* popup = view->_popupRectTransform.Get();
    auto* box = view->_giftBoxRectTransform.Get();
    auto* row = &view->_oneRowViews[0]->GetTransform();
    // The waits add up, and the time after each is counted from the start of the show. They fall
    // closely on either side of an event: the opening sound is due at 2.35 s, so it is checked at
    // about 2.32 s and again at 2.39 s.
    Seconds(0.72f);
    EXPECT_NEAR(popup->GetAnchoredPosition().y, 0, 0.5f) << "in place at 0.7 s";
    EXPECT_NEAR(Scale(popup), 1, 0.01f);
    EXPECT_EQ(box->GetLocalEulerAngles().z, 0) << "still before the shake";
    Seconds(0.5f);  // 1.22 s
    EXPECT_NE(box->GetLocalEulerAngles().z, 0) << "shaking";
    Seconds(1.1f);  // 2.32 s
    EXPECT_EQ(Played("pop"), 0);
    Seconds(0.07f);  // 2.39 s
    EXPECT_EQ(Played("pop"), 1) << "the opening sound at 2.35 s";
    Seconds(0.43f);  // 2.82 s
    EXPECT_FALSE(box->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Scale(row), 0) << "the items wait until 2.85 s";
    Seconds(0.56f);  // 3.38 s
    EXPECT_NEAR(Scale(row), 1, 0.01f);
    EXPECT_EQ(Scale(view->_collectDoubleHolder.Get()), 0);
    Seconds(0.3f);  // 3.68 s
    EXPECT_GT(Scale(view->_collectDoubleHolder.Get()), 0) << "from 3.65 s";
    Seconds(1.14f);  // 4.82 s
    EXPECT_EQ(Scale(view->_collectHolder.Get()), 0);
    Seconds(0.45f);  // 5.27 s
    EXPECT_NEAR(Scale(view->_collectHolder.Get()), 1, 0.01f);
}

TEST_F(CalEventClaimViewTest, TheButtonsCallBackWithTheirMultiplier) {
    std::vector<int> multipliers;
    // The callback gets the gift as it was shown, with the multiplier beside it, so the amounts
    // arrive undoubled.
    view->CollectCallback = [&](const std::vector<SimpleGameItem>& rewards, const std::vector<int>& days, int multiplier) {
        EXPECT_EQ(rewards, Items(2));
        EXPECT_EQ(days, std::vector<int>{4});
        multipliers.push_back(multiplier);
    };
    view->AnimateShow({4}, Items(2), false, {}).Complete();
    view->_collectButton->Press();
    view->_collectDoubleButton->Press();
    view->_collectDoubleButton->Press();
    EXPECT_EQ(multipliers, (std::vector<int>{1, 2, 2})) << "each press while the buttons are on";
    view->SetCollectButtonsInteractable(false);
    view->_collectButton->Press();
    EXPECT_EQ(multipliers.size(), 3u);
}

TEST_F(CalEventClaimViewTest, ACollectPlaysTheClaimSoundThenFadesOutAndHidesOnce) {
    int hidden = 0;
    view->AnimateShow({1}, {SimpleGameItem::Coins(20)}, false, [&] { ++hidden; }).Complete();
    view->AnimateClaimAndHide(1);
    Step(1);
    EXPECT_TRUE(view->Flights().empty()) << "no flight";
    EXPECT_EQ(Played("coin_tick"), 1) << "the claim sound";
    // At 0.7 s the fade is under way but not over, so the alpha has dropped and the hide callback
    // is still waiting. The further 0.1 s takes it past the end.
    Seconds(0.3f + 0.4f);
    EXPECT_EQ(hidden, 0);
    EXPECT_LT(view->_canvasGroup->GetAlpha(), 1);
    Seconds(0.1f);
    EXPECT_EQ(hidden, 1) << "after the 0.45 s fade";
    EXPECT_FALSE(view->IsActive());
    view->ImmediateHide();
    EXPECT_EQ(hidden, 1) << "forgotten";
}

TEST_F(CalEventClaimViewTest, ADoubledCollectFliesCoinsThenHammersThenEventCurrency) {
    // The gift lists event currency first on purpose: the flights must leave in their own order,
    // coins, hammers, event currency, 0.3 s apart, while the item row keeps the gift's order.
    view->AnimateShow({5}, {{GameItemType::Event, 50}, SimpleGameItem::Coins(10), SimpleGameItem::Hammers(2)}, true, {}).Complete();
    view->AnimateClaimReward(2);
    const auto& flights = view->Flights();
    ASSERT_EQ(flights.size(), 3u);
    EXPECT_EQ(flights[0].type, GameItemType::Coin);
    EXPECT_EQ(flights[1].type, GameItemType::Hammer);
    EXPECT_EQ(flights[2].type, GameItemType::Event);
    EXPECT_FLOAT_EQ(flights[0].delay, 0);
    EXPECT_FLOAT_EQ(flights[1].delay, 0.3f);
    EXPECT_FLOAT_EQ(flights[2].delay, 0.6f);
    // 50 doubled makes 100 icons at 0.015 s each, so the last one leaves about 1.5 s after the
    // first.
    EXPECT_EQ(flights[2].count, 100) << "the doubled amount, one icon each";
    EXPECT_FLOAT_EQ(flights[2].interval, 0.015f);
    EXPECT_EQ(view->_oneRowViews[0]->views[0]->amount->GetText(), "100") << "the items show the doubled amounts";
}

TEST_F(CalEventClaimViewTest, OffScreenPictures) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    const std::vector<SimpleGameItem> gift{SimpleGameItem::Coins(120), SimpleGameItem::Hammers(3), {GameItemType::Event, 40},
                                           {GameItemType::Hint, 1}, {GameItemType::Freeze, 1}};
    view->AnimateShow({5}, gift, true, {});
    // By 5.5 s the last button is in, so the picture shows the finished view, its five items in
    // rows of 3 and 2.
    Seconds(5.5f);
    testsupport::ExpectShot(GetEngine(), dir, "CalEventClaimViewTest_shown.png");
    view->AnimateClaimReward(2);
    // The third flight starts after 0.6 s, so by 0.9 s all three kinds have set off.
    Seconds(0.9f);
    testsupport::ExpectShot(GetEngine(), dir, "CalEventClaimViewTest_doubled_flight.png");
}

}  // namespace
