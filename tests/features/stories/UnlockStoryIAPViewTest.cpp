/*
 * Checks the two views that sell the unlocking of all stories, from their product ids to a
 * rendered picture. Tests build a view on a fresh canvas and step the engine before reading it.
 * One group runs beside a started game manager, where a press on the tab goes through a scripted
 * store to analytics and the shop and story managers. The other feeds offers to the timed view
 * under a clock that moves by hand, so its countdown text can be predicted exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/DefUnlockStoryIAPView.h"
#include "features/stories_skins_shop/MenuStoryManager.h"
#include "features/stories_skins_shop/TLOUnlockStoryIAPView.h"
#include "foundation/util/IntExtension.h"
#include "game/GameShopManager.h"
#include "game/GameStoryManager.h"
#include "game/manager/RootFixture.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

engine::SceneObject& NewCanvas() {
    auto& canvas = engine::SceneObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    return canvas;
}

// The views placed on a canvas of their own beside a started game manager.
class UnlockStoryIAPViewTest : public RootTest {};

TEST_F(UnlockStoryIAPViewTest, ABuyPressRaisesTheCallbackWithTheViewAndOnlyThePlainOneHasAnEffect) {
    Started();
    auto& canvas = NewCanvas();
    auto& plain = DefUnlockStoryIAPView::Build(canvas);
    auto& timed = TLOUnlockStoryIAPView::Build(canvas);
    auto& bare = engine::SceneObject::CreateUI("Bare", &canvas).AddComponent<DefUnlockStoryIAPView>();
    Step(1);
    EXPECT_EQ(bare.IAPItemId(), "com.kinloom.unlockallstories") << "not placed: the default product";
    for (BaseUnlockStoryIAPView* view : std::initializer_list<BaseUnlockStoryIAPView*>{&plain, &timed}) {
        EXPECT_EQ(view->IAPItemId(), "kinloom.unlock_stories") << "placed: the catalogue's unlock-all product";
        std::vector<BaseUnlockStoryIAPView*> heard;
        // The lambda keeps a reference to heard, which lives for one pass of the loop, so the
        // button must not be pressed after that pass. Comparing with a one-element list checks
        // both that the callback came once and that it carried this view.
        view->BuyCallback.Add(*view, [&](BaseUnlockStoryIAPView& v) { heard.push_back(&v); });
        view->_buyButton->Press();
        EXPECT_EQ(heard, std::vector<BaseUnlockStoryIAPView*>{view});
        view->SetViewActive(false);
        EXPECT_FALSE(view->IsViewActive());
        view->SetViewActive(true);
    }
    // Switched off first, so the later true cannot simply be the state the view was built with.
    plain.SetEffectActive(false);
    EXPECT_FALSE(plain._particleGO->IsActiveSelf());
    plain.SetEffectActive(true);
    EXPECT_TRUE(plain._particleGO->IsActiveSelf());
}

TEST_F(UnlockStoryIAPViewTest, TheTabShowsNoViewAndAPressedViewBuysItsProductAtStory) {
    RecordingClient analytics;
    Behave("store", {{"purchase", {{"script", {"buy"}}}}});
    auto& gm = StoreReady(analytics);
    auto& tab = engine::SceneObject::CreateUI("Tab").AddComponent<MenuStoryManager>();
    // The tab offers no view even with the store ready, so the test builds one and hands it to the
    // click handler itself.
    EXPECT_EQ(tab.GetAndSetupShowableUnlockIAPView(), nullptr);
    auto& view = DefUnlockStoryIAPView::Build(NewCanvas());
    Step(1);
    EXPECT_EQ(view._priceText->GetText(), "€4.99") << "the store's price";
    tab.OnUnlockIAPButtonClicked(view);
    // The purchase finishes some steps after the click. The ASSERT ends the test on a timeout,
    // because the next line dereferences the recorded event.
    ASSERT_TRUE(StepUntil([&] { return analytics.Last("IAPPurchase") != nullptr; }));
    EXPECT_EQ(analytics.Last("IAPPurchase")->params["purchaseLocation"], "story");
    EXPECT_TRUE(gm.ShopManager()->IsUnlockStories());
    EXPECT_TRUE(gm.StoryManager()->IsAllStoriesUnlocked());
}

// Offers of the live-ops stand-in under a held clock.
class UnlockStoryTLOViewTest : public GameTest {
protected:
    // The clock member is initialised before this body runs, so its address can be installed
    // before the game starts. The two items differ in price: si_all has a ProductId, while si_soft
    // costs five coins and therefore names no product.
    UnlockStoryTLOViewTest() {
        engine::Clock::SetGame(&clock);
        StartWith(R"({"models": {
          "MyStoreItem": [{"id": "si_all", "Price": {"Type": 0, "ProductId": "kinloom.unlock_stories_tlo"}},
                          {"id": "si_soft", "Price": {"Type": 1, "Items": [{"ItemId": "coins", "Count": 5}]}}]}})");
    }
    // Uninstalls the clock while the member still exists; members are destroyed after this body,
    // and the global pointer would otherwise dangle.
    ~UnlockStoryTLOViewTest() override { engine::Clock::SetGame(nullptr); }
    sdk::liveops::ActiveOffer Offer(const char* storeItem, int64_t secondsLeft) {
        sdk::liveops::ActiveOffer offer;
        offer.instanceId = "tlo_stories";
        offer.offer = std::make_shared<sdk::liveops::Offer>();
        offer.offer->StoreItemId = storeItem;
        // The end is absolute: 90 seconds left at the starting time gives 1,800,000,090.
        offer.endsAt = clock.UtcNow().ToUnixSeconds() + secondsLeft;
        return offer;
    }
    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(1'800'000'000)};
};

TEST_F(UnlockStoryTLOViewTest, TheOfferNamesTheProductAndTheCountdownTicksOnlyWhileEnabled) {
    auto& canvas = NewCanvas();
    auto& view = TLOUnlockStoryIAPView::Build(canvas);
    Step(1);
    view.SetOfferInfo(Offer("si_soft", 90));
    EXPECT_EQ(view.IAPItemId(), BaseUnlockStoryIAPView::kDefaultIAPItemId) << "an offer not sold for money keeps the product";
    view.SetOfferInfo(Offer("si_all", 90));
    EXPECT_EQ(view.IAPItemId(), "kinloom.unlock_stories_tlo");
    ASSERT_TRUE(view.IsCountingDown());
    // Steps run frames but leave the held clock alone, so after a tick the text still reads the
    // full 90. It drops to 85 once the clock is advanced by 5 and another tick has run.
    Step(61);
    EXPECT_EQ(view._timerText->GetText(), IntExtension::FormatTime(90));
    clock.Advance(engine::TimeSpan::FromSeconds(5));
    Step(60);
    EXPECT_EQ(view._timerText->GetText(), IntExtension::FormatTime(85));

    view.SetViewActive(false);
    EXPECT_FALSE(view.IsCountingDown());
    // These 5 seconds pass unseen by the disabled view. After enabling, the text jumps from 85 to
    // 80, which shows that the time left is worked out from the offer's end and not by counting
    // ticks.
    clock.Advance(engine::TimeSpan::FromSeconds(5));
    Step(120);
    EXPECT_EQ(view._timerText->GetText(), IntExtension::FormatTime(85)) << "disabled: no tick";
    view.SetViewActive(true);
    EXPECT_TRUE(view.IsCountingDown()) << "a new countdown on enable";
    Step(61);
    EXPECT_EQ(view._timerText->GetText(), IntExtension::FormatTime(80));

    // Destroyed mid-second: its countdown ends with it (a tick on a freed view would fault).
    engine::LogCapture log;
    engine::Destroy(view.GetSceneObject());
    Step(30);
    clock.Advance(engine::TimeSpan::FromSeconds(5));
    Step(120);
    // Without its first letter the word matches both "Exception" and "exception".
    EXPECT_FALSE(log.Contains("xception"));
}

TEST_F(UnlockStoryIAPViewTest, BothViewsOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    RecordingClient analytics;
    StoreReady(analytics);
    auto& canvas = NewCanvas();
    auto& backdrop = engine::SceneObject::CreateUI("Backdrop", &canvas);
    // Anchors at opposite corners with a zero size delta stretch the backdrop over the whole
    // canvas.
    backdrop.GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    backdrop.GetRectTransform()->SetSizeDelta({0, 0});
    backdrop.AddComponent<engine::ui::Image>().SetColor(engine::Color::FromBytes(250, 240, 224));
    auto& plain = DefUnlockStoryIAPView::Build(canvas);
    plain.GetSceneObject().GetRectTransform()->SetAnchoredPosition({0, 260});
    auto& timed = TLOUnlockStoryIAPView::Build(canvas);
    timed.GetSceneObject().GetRectTransform()->SetAnchoredPosition({0, -160});
    timed.SetTitleText("All Stories");
    timed.SetPriceText("€2.99");
    timed.SetTimerText(3 * 3600 + 25 * 60);
    plain.Localize();
    auto& backend = GetEngine().Module<engine::RenderSystem>().Backend();
    // Recording has to be on before the steps, since the loop below counts sparkles among the
    // draws made during those 30 frames.
    backend.SetRecording(true);
    Step(30);
    int sparkles = 0;
    for (const engine::DrawRecord& r : backend.Recorded()) sparkles += r.label == "Sparkle" ? 1 : 0;
    EXPECT_GT(sparkles, 0) << "the plain view's sparkles draw on its canvas";
    testsupport::ExpectShot(GetEngine(), dir, "unlock_all_stories_views.png");
}

}  // namespace
