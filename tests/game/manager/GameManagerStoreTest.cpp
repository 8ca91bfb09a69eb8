/*
 * Runs the started GameManager against a scripted store and a scripted saved-games service, and
 * checks that each answer ends in the right balance, view, report and saved record. A test scripts
 * the service with Behave before the root starts, acts through the root or the live-ops services,
 * and steps until a view, an event or a balance shows the result. Restart() makes way for a new
 * root on the same data folder, which is how tests see what lasts and what the store delivers
 * again. The old shop and cloud fixtures extend the store fixture with their own waiting and login
 * steps.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstring>

#include "analytics/AnalyticManager.h"
#include "app/FullLoadingView.h"
#include "engine/DataFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/challenges/ChallengePersonalData.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "features/stories_skins_shop/PurchaseFailView.h"
#include "features/stories_skins_shop/PurchaseSuccessView.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "features/events/EventPersonalData.h"
#include "features/seasonal/EventManager.h"
#include "foundation/config/Profile.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItem.h"
#include "game/GameItemExtension.h"
#include "game/GameShopManager.h"
#include "game/GameStoryManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "liveops/InventoryService.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/PurchaseService.h"
#include "liveops/RewardService.h"
#include "menu/PlatformLoginButton.h"
#include "menu/SettingPopup.h"
#include "platform/CloudSyncConflictPopup.h"
#include "platform/CloudSyncResultPopup.h"
#include "platform/GameCloudSaveManager.h"
#include "platform/IAPManager.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/savedgames/SavedGames.h"
#include "sdk/store/PurchaseStore.h"

using namespace kinloom;

namespace {

// A view counts as shown while its canvas group blocks raycasts, not by its opacity. A null view,
// or one without a canvas group, counts as not shown.
bool Shown(engine::Component* view) {
    auto* group = view ? view->GetSceneObject().GetComponent<engine::CanvasGroup>() : nullptr;
    return group && group->GetBlocksRaycasts();
}

// The recording client belongs to the fixture and not to the root, so it stays the same object
// when a test restarts the root.
class RootStoreTest : public RootTest {
protected:
    GameManager& Ready() { return StoreReady(analytics); }
    RecordingClient analytics;
};

// --- purchases ---------------------------------------------------------------------------------------------

TEST_F(RootStoreTest, ABoughtItemIsGrantedWithTheSuccessViewAndOnHideWaitsForContinue) {
    Behave("store", {{"purchase", {{"script", {"buy"}}}}});
    auto& gm = Ready();
    const int coins = gm.CurrencyManager()->HardCurrency();
    int hidden = 0;
    gm.InitiateIAPBuy("kinloom.coins_small", "shop_test", [&] { ++hidden; });
    // The loading view covers the time from the request to the store's answer and must be gone
    // once the success view stands.
    EXPECT_TRUE(gm.LoadingView()->IsShown());
    ASSERT_TRUE(StepUntil([&] { return Shown(gm.PurchaseSuccessView()); }));
    EXPECT_FALSE(gm.LoadingView()->IsShown());
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins + 500);
    EXPECT_EQ(gm.PurchaseSuccessView()->ShownItemCount(), 1);
    // The callback must run neither when the view appears nor when its button is pressed, but
    // once, after the fade has ended.
    EXPECT_EQ(hidden, 0);
    gm.PurchaseSuccessView()->_continueButton->onClick.Invoke();
    EXPECT_EQ(hidden, 0) << "onHide waits for the fade";
    EXPECT_TRUE(StepUntil([&] { return hidden == 1; }));
    const auto* event = analytics.Last("IAPPurchase");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->params["purchaseLocation"], "shop_test");
    // The report names the product by its store id, while the purchase was asked for by the
    // catalogue id "kinloom.coins_small".
    EXPECT_EQ(event->params["productId"], "com.kinloom.familytree.coins_small");
}

// The Easter premium is no part of a copied bag: the purchase still marks the stored hunt and saves it.
TEST_F(RootStoreTest, TheEasterPremiumPurchaseMarksTheStoredHunt) {
    Behave("store", {{"purchase", {{"script", {"buy"}}}}});
    auto& gm = Ready();
    // The hunt's state is placed in the stored record first, as the purchase marks an existing
    // state. It is moved in, so from here on it is reached only through the record.
    EventStateData state;
    state.Type = config::EventType::TownCollectEvent;
    state.SetAdditionalData(TownCollectEventProgressData{});
    auto& record = PersonalDataManager::Instance().GetPersonalData<EventPersonalData>();
    record.SetEventState(config::EventType::TownCollectEvent, std::move(state));
    // The target ties the shop to the stored hunt, so it is set before the purchase whose grant
    // has to mark it.
    gm.ShopManager()->SetEventPremiumTarget(EventManager::PremiumTarget());
    int hidden = 0;
    gm.InitiateIAPBuy(EventManager::GetPremiumProductId(), "easter24_event", [&] { ++hidden; });
    EventStateData* saved = nullptr;
    TownCollectEventProgressData* progress = nullptr;
    // The state is looked up again on each frame. The progress pointer is read only after the
    // lookup succeeded, since it starts out null.
    ASSERT_TRUE(StepUntil([&] { return record.TryGetEventData(config::EventType::TownCollectEvent, saved, progress) && progress->PremiumPurchased; }));
    EventPersonalData onDisk;
    // A new record is filled from the file, and the two pointers are then set from it, so the last
    // check reads the saved copy and not the live one.
    onDisk.Deserialize(engine::files::ReadText(engine::DataFolder::Path() / onDisk.FileName()).value_or(""));
    ASSERT_TRUE(onDisk.TryGetEventData(config::EventType::TownCollectEvent, saved, progress));
    EXPECT_TRUE(progress->PremiumPurchased);
    EXPECT_EQ(hidden, 1) << "the purchase's end is reported once";
}

// A player who bought every story keeps both story flags in the profile, also when a story is locked again
// (one added later) and the root recomputes the fact on the next unlock or store start.
TEST_F(RootStoreTest, BoughtStoriesKeepBothProfileFlagsWhileAStoryIsStillLocked) {
    auto& gm = Ready();
    auto& liveOps = LiveOpsSystem::Get<LiveOpsService>();
    // The flags checked at the end live in the live-ops profile, so the test waits until the
    // profile and the smart objects are ready.
    ASSERT_TRUE(StepUntil([&] { return liveOps.IsSmartObjectsReady && liveOps.IsProfileReady(); }));
    GameStoryManager& stories = *gm.StoryManager();
    const auto& levels = stories.GetLevels(StoryMode::Classic);
    ASSERT_GE(levels.size(), 2u);
    gm.ShopManager()->SetIsUnlockStories(true, false);
    // Two stories are locked and only the second is opened again. The first stays locked, so the
    // story manager says "not all unlocked" while the shop still says "all bought": the state in
    // which the two could disagree.
    stories.SetStoryIsUnlocked(levels[0].StoryId(), false, false, false);
    stories.SetStoryIsUnlocked(levels[1].StoryId(), false, false, false);
    stories.SetStoryIsUnlocked(levels[1].StoryId(), true, false, true);
    ASSERT_FALSE(stories.IsAllStoriesUnlocked());
    // Called by hand to play the part of a store start, where the root works out the profile's
    // facts anew. Going by the stories alone it would clear the flags.
    gm.OnIAPInitialized(*gm.IAPManager());
    EXPECT_TRUE(liveOps.Profile->Payments().IsAllStoriesUnlocked());
    EXPECT_TRUE(liveOps.Profile->Payments().IsWelcomePackPurchased());
}

TEST_F(RootStoreTest, AStoreSuccessForAProductTheCatalogueLacksFailsAndIsDeliveredAgain) {
    // The shipped catalogue without the small coin bag. The store still sells the product, so its
    // success arrives for something the game cannot look up.
    auto lacking = [] {
        ShopItemRepo repo = ShopItemRepo::Shipped();
        std::erase_if(repo._shopItems, [](const ShopItemData& e) { return e.ItemId() == "kinloom.coins_small"; });
        return repo;
    };
    Behave("store", {{"purchase", {{"script", {"buy"}}}}});
    auto& gm = Ready();
    gm.ShopManager()->SetItemRepo(lacking());
    const int coins = gm.CurrencyManager()->HardCurrency();
    int hidden = 0;
    engine::LogCapture log;
    gm.InitiateIAPBuy("kinloom.coins_small", "shop_test", [&] { ++hidden; });
    ASSERT_TRUE(StepUntil([&] { return analytics.Last("IAPFail") != nullptr; }));
    // Another half second, so that a success view or a late grant following the failure would be
    // seen by the checks below.
    Step(30);
    EXPECT_TRUE(Shown(gm.PurchaseFailView()));
    EXPECT_FALSE(Shown(gm.PurchaseSuccessView()));
    EXPECT_FALSE(gm.LoadingView()->IsShown());
    EXPECT_EQ(hidden, 0) << "never the success path";
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins);
    EXPECT_EQ(analytics.Last("IAPPurchase"), nullptr);
    EXPECT_TRUE(log.Contains("the shop catalogue lacks"));

    // A start whose catalogue still lacks it pays nothing and keeps it unconfirmed once more.
    Restart();
    // The store's start is held back by a second, which leaves time to put in the short catalogue
    // before the kept purchase is delivered. The ASSERT makes sure that moment has not passed.
    // Started() is used here because the test has to act while the store is not ready yet.
    Behave("store", {{"init", {{"delay", 1000}}}});
    auto& still = Started();
    ASSERT_FALSE(still.IAPManager()->IsInitialized());
    still.ShopManager()->SetItemRepo(lacking());
    // The capture begins only now, so the message found in it comes from this second delivery and
    // not from the first purchase.
    engine::LogCapture kept;
    ASSERT_TRUE(StepUntil([&] { return still.IAPManager()->IsInitialized(); }));
    Step(10);
    EXPECT_TRUE(kept.Contains("kinloom.coins_small, which the shop catalogue lacks; it stays unconfirmed"));
    EXPECT_EQ(still.CurrencyManager()->HardCurrency(), coins);

    // Unconfirmed: the next start delivers it again, and with the product back in the catalogue it pays.
    Restart();
    auto& next = Ready();
    // No purchase is made in this start. The 500 coins can come only from the kept purchase, now
    // that its entry is in the catalogue again.
    EXPECT_TRUE(StepUntil([&] { return next.CurrencyManager()->HardCurrency() == coins + 500; }));
}

TEST_F(RootStoreTest, AFailureOrAnUnknownProductShowsTheFailViewAndReportsEmptyTexts) {
    struct Case {
        const char* product;
        const char* reportedId;
    };
    for (const Case& c : {Case{"kinloom.unknown", ""}, Case{"kinloom.coins_small", "com.kinloom.familytree.coins_small"}}) {
        Restart();
        // The recording outlasts the restart. Left in place, the first case's IAPFail would end
        // the second case's wait before its own purchase was answered.
        analytics.events.clear();
        Behave("store", {{"purchase", {{"script", {"PaymentDeclined"}}}}});
        auto& gm = Ready();
        gm.InitiateIAPBuy(c.product, "shop_test", {});
        ASSERT_TRUE(StepUntil([&] { return analytics.Last("IAPFail") != nullptr; })) << c.product;
        Step(2);
        EXPECT_TRUE(Shown(gm.PurchaseFailView())) << c.product;
        EXPECT_FALSE(gm.LoadingView()->IsShown()) << c.product;
        EXPECT_EQ(analytics.Last("IAPFail")->params["productId"], c.reportedId);
    }
}

TEST_F(RootStoreTest, RestoreEndsInItsFailureState) {
    auto& gm = Ready();
    SettingPopup& popup = *gm.SettingPopup();
    // This platform answers a restore at once, with a failure: the button ends clickable with its failed text.
    gm.OnSettingRestorePurchase();
    EXPECT_EQ(popup.RestoreText(), gm.Localizer()->GetById("setting.restore_fail", "Restore failed"));
    EXPECT_TRUE(popup._restorePurchaseButtons.at(0)->GetInteractable());
}

TEST_F(RootStoreTest, ThePassWritesThePopupsMonthIntoTheRewardBeforeBuying) {
    // The answer is held back for two seconds, so the checks below see the reward and the loading
    // view while the purchase is still under way.
    Behave("store", {{"purchase", {{"delay", 2000}, {"script", {"buy"}}}}});
    auto& gm = Ready();
    gm.AnimateShowDailyChallengePass(engine::DateTime(2026, 3, 15), {});
    gm.OnDailyChallengePassBuyClicked();
    // The month is stored as year * 100 + month: 2026 * 100 + 3 = 202603. The day, 15, plays no
    // part.
    EXPECT_EQ(gm.ShopManager()->GetShopItemById("kinloom.daily_pass")->FinalReward().DailyChallengePass(), 202603);
    EXPECT_TRUE(gm.LoadingView()->IsShown());
    EXPECT_NE(gm.DailyChallengePassPopup()->PriceText(), "");  // the store's price, set when it became ready
}

TEST_F(RootStoreTest, APurchaseReplyThatNeverComesFailsAndTheNextPurchasePays) {
    // The script is used up one purchase at a time: the first gets no answer and the second is
    // bought.
    Behave("store", {{"purchase", {{"script", {"silent", "buy"}}}}});
    auto& gm = Ready();
    gm.IAPManager()->PurchaseReplyBound = 2;
    const int coins = gm.CurrencyManager()->HardCurrency();
    engine::LogCapture log;
    gm.InitiateIAPBuy("kinloom.coins_small", "shop_test", {});
    // The bound is 2 s. 100 frames are about 1.7 s, so the loading view must still be there; the
    // next 100 frames reach about 3.3 s, and the purchase must have been given up by then.
    Step(100);
    EXPECT_TRUE(gm.LoadingView()->IsShown());
    ASSERT_TRUE(StepUntil([&] { return !gm.LoadingView()->IsShown(); }, 100));
    Step(2);
    EXPECT_TRUE(Shown(gm.PurchaseFailView()));
    EXPECT_TRUE(log.Contains("did not answer the purchase"));
    EXPECT_FALSE(gm.IAPManager()->IsPurchasing) << "the store manager is free again";
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins);

    // The fail view is put away first, so that the second purchase starts from a clear screen.
    gm.PurchaseFailView()->AnimateHide();
    Step(60);
    int hidden = 0;
    gm.InitiateIAPBuy("kinloom.coins_small", "shop_test", [&] { ++hidden; });
    ASSERT_TRUE(StepUntil([&] { return Shown(gm.PurchaseSuccessView()); }));
    // Exactly one bag is paid: the purchase without an answer adds nothing to the second one.
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins + 500);
}

TEST_F(RootStoreTest, AStoreAnswerAfterTheBoundIsGrantedOnceAsARestore) {
    // The answer takes 3 s and the bound is 2 s. The purchase therefore fails first, and the
    // store's success comes a second later, when no purchase is waiting for it.
    Behave("store", {{"purchase", {{"delay", 3000}, {"script", {"buy"}}}}});
    auto& gm = Ready();
    gm.IAPManager()->PurchaseReplyBound = 2;
    const int coins = gm.CurrencyManager()->HardCurrency();
    int hidden = 0;
    gm.InitiateIAPBuy("kinloom.coins_small", "shop_test", [&] { ++hidden; });
    ASSERT_TRUE(StepUntil([&] { return analytics.Last("IAPFail") != nullptr; }, 60 * 3));
    EXPECT_FALSE(gm.IAPManager()->IsPurchasing);
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins);
    ASSERT_TRUE(StepUntil([&] { return gm.CurrencyManager()->HardCurrency() != coins; }, 60 * 3)) << "the late answer pays";
    // One more second, so that a second grant of the same answer would show up as 1000 coins more
    // instead of 500.
    Step(60);
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins + 500) << "once";
    EXPECT_EQ(hidden, 0) << "the failed purchase's success path never runs";
    EXPECT_EQ(analytics.Last("IAPPurchase"), nullptr);

    // Confirmed: a new start delivers nothing again.
    Restart();
    auto& next = Ready();
    Step(30);
    EXPECT_EQ(next.CurrencyManager()->HardCurrency(), coins + 500);
}

// Every scripted store answer on the direct purchase path: what the wallet holds, which view showed with which
// text, and that each flow ends with one hide (the success view's onHide, or the fail view's button).
TEST_F(RootStoreTest, EachStoreAnswerEndsInOneTruthfulViewAndOneHide) {
    enum class View { Success, Fail };
    using Outcome = PurchaseFailView::Outcome;
    // One row for each way the store can answer. The text field is compared only in rows that end
    // in the fail view; a success row carries a value there that is never read.
    struct Case {
        const char* name;
        engine::Json purchase;
        const char* product;
        int paid;  // coins in the wallet after, against before
        View view;
        Outcome text;
        int latePaid;  // coins a late answer adds after the bound
    };
    // The "already owned" row scripts two buys, because its setup below buys the product once
    // before the purchase that is tested.
    const Case cases[] = {
        {"success", {{"script", {"buy"}}}, "kinloom.coins_small", 500, View::Success, Outcome::NotCharged, 0},
        {"failure", {{"script", {"PaymentDeclined"}}}, "kinloom.coins_small", 0, View::Fail, Outcome::NotCharged, 0},
        {"cancel", {{"script", {"cancel"}}}, "kinloom.coins_small", 0, View::Fail, Outcome::NotCharged, 0},
        {"no reply", {{"script", {"silent"}}}, "kinloom.coins_small", 0, View::Fail, Outcome::NotCharged, 0},
        {"late reply", {{"delay", 3000}, {"script", {"buy"}}}, "kinloom.coins_small", 0, View::Fail, Outcome::NotCharged, 500},
        {"already owned", {{"script", {"buy", "buy"}}}, "kinloom.noads", 0, View::Fail, Outcome::NotCharged, 0},
        {"unknown product", {{"script", {"buy"}}}, "kinloom.unknown", 0, View::Fail, Outcome::NotCharged, 0},
        {"catalogue lacks it", {{"script", {"buy"}}}, "kinloom.coins_medium", 0, View::Fail, Outcome::Kept, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Behave("store", {{"purchase", c.purchase}});
        auto& gm = Ready();
        // The bound belongs to the store manager of the current root, so it is set again after
        // each restart.
        gm.IAPManager()->PurchaseReplyBound = 2;
        if (std::strcmp(c.name, "already owned") == 0) {
            // Owned before: the store refuses to sell it again.
            gm.InitiateIAPBuy(c.product, "shop_test", {});
            ASSERT_TRUE(StepUntil([&] { return Shown(gm.PurchaseSuccessView()); }));
            // The view of the setup purchase is hidden at once. Still standing, it would end the
            // wait for the tested purchase before that one had an answer.
            gm.PurchaseSuccessView()->ImmediateHide();
            ASSERT_TRUE(gm.ShopManager()->IsNoAds());
        }
        if (std::strcmp(c.name, "catalogue lacks it") == 0) {
            ShopItemRepo repo = ShopItemRepo::Shipped();
            std::erase_if(repo._shopItems, [&](const ShopItemData& e) { return e.ItemId() == c.product; });
            // The entry is taken out after the start and before the purchase, so the store offers
            // the product while the catalogue no longer holds it.
            gm.ShopManager()->SetItemRepo(repo);
        }
        PurchaseFailView& fail = *gm.PurchaseFailView();
        PurchaseSuccessView& success = *gm.PurchaseSuccessView();
        int hides = 0;
        // The fail view's button and the success view's onHide raise the same counter. A flow that
        // ended in both ways, or twice in one, would give more than 1.
        fail.ButtonCallback.Add(gm, [&] { ++hides; });
        // The balance and the number of fail views are taken after the setup above. Only the
        // tested purchase is measured, whatever earlier rows left in the shared data folder.
        const int coins = gm.CurrencyManager()->HardCurrency();
        const int failShows = fail.ShowCount();
        gm.InitiateIAPBuy(c.product, "shop_test", [&] { ++hides; });
        // 240 frames are 4 s, enough for the rows that end only when the 2 s bound runs out.
        ASSERT_TRUE(StepUntil([&] { return Shown(&success) || Shown(&fail); }, 60 * 4));
        Step(5);
        EXPECT_FALSE(gm.LoadingView()->IsShown());
        EXPECT_FALSE(gm.IAPManager()->IsPurchasing) << "the store manager is free again";
        // In the late row this runs soon after the 2 s bound, before the answer due at 3 s, so
        // nothing is paid yet.
        EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins + c.paid);
        EXPECT_EQ(Shown(&success), c.view == View::Success);
        EXPECT_EQ(fail.ShowCount() - failShows, c.view == View::Fail ? 1 : 0) << "one failure, one fail view";
        if (c.view == View::Fail) {
            // "Kept" belongs to a purchase the store did complete but the game could not look up;
            // in the other failures the player was not charged. The text on screen must match the
            // one that applies.
            EXPECT_EQ(fail.ShownOutcome(), c.text);
            const char* id = c.text == Outcome::Kept ? PurchaseFailView::KeptId : PurchaseFailView::NotChargedId;
            EXPECT_EQ(fail._contentText->GetText(), gm.Localizer()->GetById(id, "")) << "the shipped text of " << id;
            fail._button->onClick.Invoke();
        } else {
            success._continueButton->onClick.Invoke();
        }
        EXPECT_TRUE(StepUntil([&] { return hides == 1; }));
        // Three more seconds cover both a second hide and the late answer. For the late row the
        // balance then reads coins + 0 + 500.
        Step(60 * 3);
        EXPECT_EQ(hides, 1) << "once";
        EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins + c.paid + c.latePaid);
    }
}

// Every product of the shipped catalogue sold for money, bought once: it pays exactly
// what its entry's reward holds, shows the success view, and its onHide runs once. The pass takes the month
// of its popup (its own tests buy it).
TEST_F(RootStoreTest, EveryShippedStoreProductPaysWhatItsEntryHoldsOnce) {
    const ShopItemRepo shipped = ShopItemRepo::Shipped();
    int bought = 0;
    // The loop runs over a catalogue of its own, as the root and its shop manager are replaced for
    // each product.
    for (const ShopItemData& entry : shipped.ShopItems()) {
        if (entry.PaymentType() != PaymentType::RealCurrency || entry.ItemId() == "kinloom.daily_pass") continue;
        SCOPED_TRACE(entry.ItemId());
        Restart();
        Behave("store", {{"purchase", {{"script", {"buy"}}}}});
        auto& gm = Ready();
        GameCurrencyManager& wallet = *gm.CurrencyManager();
        // The reward is copied before the purchase, so the expected amounts stay as the entry held
        // them even if the purchase changes that entry.
        const GameItem reward = GameItem::CopyOf(gm.ShopManager()->GetShopItemById(entry.ItemId())->FinalReward());
        const int before[] = {wallet.HardCurrency(), wallet.TownCurrency(), wallet.SolveCurrency(), wallet.EraserCurrency()};
        // The data folder is the one the products before bought on: their flags are cleared.
        gm.ShopManager()->SetNoAds(false, false);
        gm.ShopManager()->SetIsUnlockStories(false, false);
        int hidden = 0;
        gm.InitiateIAPBuy(entry.ItemId(), "shop_test", [&] { ++hidden; });
        // An entry with nothing to list shows no view at all. That is why the wait below also ends
        // when onHide has run.
        const bool empty = GameItemExtension::ToSimpleGameItems(&reward).empty();
        ASSERT_TRUE(StepUntil([&] { return Shown(gm.PurchaseSuccessView()) || Shown(gm.PurchaseFailView()) || hidden > 0; }));
        Step(5);
        EXPECT_FALSE(Shown(gm.PurchaseFailView()));
        EXPECT_FALSE(gm.LoadingView()->IsShown());
        EXPECT_FALSE(gm.IAPManager()->IsPurchasing);
        // A product whose entry grants nothing here (the calendar's premium is its window's) shows nothing.
        ASSERT_EQ(Shown(gm.PurchaseSuccessView()), !empty);
        EXPECT_EQ(wallet.HardCurrency(), before[0] + reward.HardCurrency());
        EXPECT_EQ(wallet.TownCurrency(), before[1] + reward.TownCurrency());
        EXPECT_EQ(wallet.SolveCurrency(), before[2] + reward.SolveCurrency());
        EXPECT_EQ(wallet.EraserCurrency(), before[3] + reward.EraserCurrency());
        // Both flags were cleared above, so comparing them for equality also catches a product
        // that sets a flag its entry does not hold.
        EXPECT_EQ(gm.ShopManager()->IsNoAds(), reward.NoAds());
        EXPECT_EQ(gm.ShopManager()->IsUnlockStories(), reward.IsUnlockStories());
        // With a view, onHide comes only after its button is pressed; without one there is no
        // button to press and onHide comes by itself.
        if (!empty) gm.PurchaseSuccessView()->_continueButton->onClick.Invoke();
        EXPECT_TRUE(StepUntil([&] { return hidden == 1; }));
        Step(30);
        EXPECT_EQ(hidden, 1);
        EXPECT_EQ(wallet.HardCurrency(), before[0] + reward.HardCurrency()) << "paid once";
        ++bought;
    }
    // Keeps the test from passing with nothing done: if the filter left out every entry, none of
    // the checks above would have run.
    EXPECT_GE(bought, 8) << "the catalogue's money products";
}

// --- the old shop ------------------------------------------------------------------------------------------

// The old generation's configuration-driven shop, bought slot by slot through the live-ops purchase service
// as its shop window does.
class OldShopPurchaseTest : public RootStoreTest {
protected:
    // Hides the base fixture's Ready() and adds a wait, since the old shop needs the live-ops
    // objects and the inventory loaded. The service is looked for anew on each frame because it
    // may not exist at first. EXPECT is used as ASSERT cannot stand in a function that returns a
    // value.
    GameManager& Ready() {
        auto& gm = RootStoreTest::Ready();
        EXPECT_TRUE(StepUntil([] {
            auto* liveOps = LiveOpsSystem::FindIfInitialized<LiveOpsService>();
            return liveOps && liveOps->IsSmartObjectsReady && LiveOpsSystem::Get<InventoryService>().IsLoaded();
        }));
        return gm;
    }
    // The slot's purchase and its answer; none while it is still under way.
    std::optional<bool> Buy(const std::string& slot, const std::string& storeItem) {
        std::optional<bool> result;
        LiveOpsSystem::Get<PurchaseService>().Purchase({sdk::liveops::PurchaseTarget::ShopSlot, slot, storeItem},
                                                       [&](bool ok) { result = ok; });
        StepUntil([&] { return result.has_value(); }, 200);
        Step(5);
        return result;
    }
};

TEST_F(OldShopPurchaseTest, TheBagOfCoinsPaysItsCoinsAndItsSuccessViewCloses) {
    Behave("store", {{"purchase", {{"script", {"buy"}}}}});
    auto& gm = Ready();
    GameCurrencyManager& wallet = *gm.CurrencyManager();
    const int coins = wallet.HardCurrency();
    engine::LogCapture log;
    EXPECT_EQ(Buy("slot_coins_medium", "si_coins_medium"), true);
    EXPECT_EQ(wallet.HardCurrency(), coins + 1200);
    // The coins must arrive by way of a known inventory entry, so the warning about a missing one
    // may not appear.
    EXPECT_FALSE(log.Contains("without an inventory entry"));
    EXPECT_FALSE(gm.LoadingView()->IsShown()) << "no \"Please wait\" over the result";
    ASSERT_TRUE(StepUntil([&] { return Shown(gm.PurchaseSuccessView()); }));
    EXPECT_EQ(gm.PurchaseSuccessView()->ShownItemCount(), 1);
    gm.PurchaseSuccessView()->_continueButton->onClick.Invoke();
    EXPECT_TRUE(StepUntil([&] { return !Shown(gm.PurchaseSuccessView()); }));

    // A new start of the same data folder still holds them.
    Restart();
    auto& next = Ready();
    EXPECT_EQ(next.CurrencyManager()->HardCurrency(), coins + 1200);
}

// The reward of "No Ads Forever" granted in the old generation: lasting no-ads, no period that runs out, and the
// success view names it beside the coins.
TEST_F(OldShopPurchaseTest, TheNoAdsOfferGrantsLastingNoAdsAndItsSuccessViewNamesIt) {
    auto& gm = Ready();
    GameCurrencyManager& wallet = *gm.CurrencyManager();
    const int coins = wallet.HardCurrency();
    // The offer is granted through the reward service without a store purchase, so no store script
    // is needed. The ASSERT checks that it has an in-app price, which sets it apart from the
    // coin-priced slots.
    auto offer = sdk::liveops::ConfigService::Instance().Models().Get<sdk::liveops::StoreItem>("si_offer_no_ads");
    ASSERT_TRUE(offer && offer->Price.IsInApp());
    ASSERT_TRUE(LiveOpsSystem::Get<RewardService>().GrantReward(offer, "test"));
    ASSERT_TRUE(StepUntil([&] { return Shown(gm.PurchaseSuccessView()); }, 300));
    EXPECT_TRUE(gm.ShopManager()->IsNoAds());
    // Lasting and temporary no-ads are kept in different places: the shop manager holds the first
    // and the wallet the second. Only the first may be set.
    EXPECT_FALSE(wallet.IsTempNoAds());
    EXPECT_EQ(wallet.HardCurrency(), coins + 300);
    EXPECT_EQ(gm.PurchaseSuccessView()->ShownItemCount(), 2) << "no-ads and the coins";
    gm.PurchaseSuccessView()->_continueButton->onClick.Invoke();
    EXPECT_TRUE(StepUntil([&] { return !Shown(gm.PurchaseSuccessView()); }));
}

TEST_F(OldShopPurchaseTest, EachHammerSlotChargesItsCoinsOnceAndGrantsItsHammers) {
    struct Case {
        const char* slot;
        const char* storeItem;
        int wallet;
        int price;
        int hammers;
        bool sold;
    };
    // The balances sit on the edges: 250 coins for a price of 250 is just enough and leaves 0,
    // while 599 for 600 is one short and must be refused with an answer of false.
    const Case cases[] = {
        {"slot_hammers_small", "si_hammers_small", 200, 100, 10, true},
        {"slot_hammers_medium", "si_hammers_medium", 250, 250, 30, true},
        {"slot_hammers_large", "si_hammers_large", 1000, 600, 80, true},
        {"slot_hammers_large", "si_hammers_large", 599, 600, 80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slot) + " with " + std::to_string(c.wallet));
        Restart();
        auto& gm = Ready();
        GameCurrencyManager& wallet = *gm.CurrencyManager();
        wallet.SetHardCurrency(c.wallet, true);
        // The hammers are the town currency. Their number is read for each row because the data
        // folder keeps what the earlier rows bought.
        const int hammers = wallet.TownCurrency();
        gm.ShowLoading();  // shown by something else: a coin-priced grant leaves it alone
        EXPECT_EQ(Buy(c.slot, c.storeItem), c.sold);
        EXPECT_TRUE(gm.LoadingView()->IsShown());
        gm.HideLoading();
        EXPECT_EQ(wallet.HardCurrency(), c.sold ? c.wallet - c.price : c.wallet);
        EXPECT_EQ(wallet.TownCurrency(), c.sold ? hammers + c.hammers : hammers);
        EXPECT_FALSE(Shown(gm.PurchaseSuccessView())) << "a coin price shows no store success";
    }
}

// --- cloud save --------------------------------------------------------------------------------------------

class CloudTest : public RootStoreTest {
protected:
    GameCloudSaveManager& Cloud(GameManager& gm) { return *gm.CloudSaveManager(); }
    // A cloud copy as another device wrote it.
    static void PlantCloudCopy(const std::string& text) {
        // The copy is written under another device's name, so a test can later ask who wrote last
        // and learn whether this device replaced it.
        sdk::savedgames::GameServices::Current().WriteAsDevice(GameCloudSaveManager::kSavedGameName, "other_device",
                                                                std::vector<uint8_t>(text.begin(), text.end()));
    }
    // The login button, then the sign-in and the 4 s wait until the sync has answered.
    void Login(GameManager& gm) {
        gm.OnSettingPlatformLoginClicked();
        // 480 frames are 8 s, well above the 4 s the sync waits after the sign-in. The result is
        // not checked here; the caller's own checks tell whether the login came to the expected
        // end.
        StepUntil([&] { return !gm.LoadingView()->IsShown(); }, 60 * 8);
        Step(2);
    }
};

TEST_F(CloudTest, LogoutShowsTheLoadingViewForHalfAnUnscaledSecond) {
    auto& gm = Ready();
    // The service is started and the login flag set directly, so the test begins logged in without
    // going through the sign-in and its sync.
    sdk::savedgames::GameServices::Current().Initialize();
    ASSERT_TRUE(StepUntil([&] { return Cloud(gm).IsReady(); }));
    Cloud(gm).SetIsCloudSaveLoggedIn(true);
    // At a time scale of 0 a timer on game time would never end. That the loading view still goes
    // away proves its half second is counted in unscaled time.
    GetTime().SetTimeScale(0);
    gm.OnSettingPlatformLoginClicked();
    EXPECT_FALSE(Cloud(gm).IsLoggedIn());
    Step(27);  // 0.45 s
    EXPECT_TRUE(gm.LoadingView()->IsShown());
    // 33 frames in all, 0.55 s, so just past the half second.
    Step(6);
    EXPECT_FALSE(gm.LoadingView()->IsShown());
    EXPECT_FALSE(gm.SettingPopup()->PlatformLoginButton()->IsLoggedInView());
    GetTime().SetTimeScale(1);
}

TEST_F(CloudTest, ALoginWaitsFourSecondsBeforeSyncingAnEmptyCloudIsFilledWithoutAsking) {
    auto& gm = Ready();
    auto& services = sdk::savedgames::GameServices::Current();
    gm.OnSettingPlatformLoginClicked();
    ASSERT_TRUE(StepUntil([&] { return Cloud(gm).IsReady(); }));
    Step(60 * 3 + 30);  // 3.5 s after the sign-in
    // Nobody has written to the cloud yet: half a second before the wait ends, the sync must not
    // have begun.
    EXPECT_FALSE(services.LastWriter(GameCloudSaveManager::kSavedGameName));
    EXPECT_TRUE(gm.LoadingView()->IsShown());
    // At most 120 more frames, which puts the limit at 5.5 s after the sign-in.
    ASSERT_TRUE(StepUntil([&] { return Cloud(gm).IsLoggedIn(); }, 120));
    EXPECT_TRUE(services.LastWriter(GameCloudSaveManager::kSavedGameName));
    Step(2);
    EXPECT_FALSE(gm.LoadingView()->IsShown());
    // With an empty cloud there is nothing to choose between, so the device's data is uploaded and
    // neither popup appears.
    EXPECT_FALSE(Shown(gm.CloudSyncConflictPopup()));
    EXPECT_FALSE(Shown(gm.CloudSyncResultPopup()));
    EXPECT_TRUE(gm.SettingPopup()->PlatformLoginButton()->IsLoggedInView());
}

TEST_F(CloudTest, AConflictShowsBothSnapshotsAndAnAbsentChoiceOnlyClosesIt) {
    // The copy differs from the new device in level and coins, and that raises the conflict. Both
    // numbers must be readable on the cloud side, while the local side shows level 1.
    PlantCloudCopy(R"({"cloud_progress": {"PrefKey_LevelLinear": 7}, "cloud_currency": {"PrefKey_HardCurrency": 900}})");
    auto& gm = Ready();
    Login(gm);
    auto& popup = *gm.CloudSyncConflictPopup();
    ASSERT_TRUE(Shown(&popup));
    EXPECT_NE(popup._cloudText->GetText().find("Lv. 7"), std::string::npos) << popup._cloudText->GetText();
    EXPECT_NE(popup._cloudText->GetText().find("900"), std::string::npos);
    EXPECT_NE(popup._localText->GetText().find("Lv. 1"), std::string::npos) << popup._localText->GetText();
    // No choice at all is neither cloud nor device: the popup closes, nothing is taken, and the
    // player ends up not logged in.
    gm.OnCloudSyncConflictChoose(std::nullopt);
    Step(40);
    EXPECT_FALSE(Shown(&popup));
    EXPECT_FALSE(gm.LoadingView()->IsShown());
    EXPECT_FALSE(Cloud(gm).IsLoggedIn());
}

TEST_F(CloudTest, TakingTheCloudAppliesItAndAsksForARestart) {
    PlantCloudCopy(R"({"cloud_progress": {"PrefKey_LevelLinear": 7}, "cloud_currency": {"PrefKey_HardCurrency": 900}})");
    auto& gm = Ready();
    // A record the copy does not hold stays the device's.
    auto& challenges = PersonalDataManager::Instance().GetPersonalData<ChallengePersonalData>();
    // The challenge is saved on the device but has no section in the planted copy, so it shows
    // whether taking the cloud clears what the copy leaves out.
    challenges.GetOrCreateData("challenge2").SetIsUnlocked(true);
    PersonalDataManager::Instance().SavePersonalData<ChallengePersonalData>();
    Login(gm);
    ASSERT_TRUE(Shown(gm.CloudSyncConflictPopup()));
    gm.CloudSyncConflictPopup()->_cloudButton->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return Shown(gm.CloudSyncResultPopup()); }, 120));
    EXPECT_TRUE(gm.CloudSyncResultPopup()->IsSuccessShown());
    // The running managers already give the cloud's values, before any new start.
    EXPECT_EQ(gm.ProgressManager()->LevelNumber(), 7);
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 900);
    EXPECT_TRUE(Cloud(gm).IsLoggedIn());
    ASSERT_NE(challenges.Find("challenge2"), nullptr);
    EXPECT_TRUE(challenges.Find("challenge2")->IsUnlocked);
}

TEST_F(CloudTest, AFailedSyncShowsTheResultPopup) {
    // Only opening the save fails. The sign-in still works, so the flow gets as far as the sync
    // and fails there.
    Behave("saved_games", {{"open", {{"fail", true}}}});
    auto& gm = Ready();
    engine::LogCapture log;
    Login(gm);
    ASSERT_TRUE(StepUntil([&] { return Shown(gm.CloudSyncResultPopup()); }, 60));
    EXPECT_FALSE(gm.CloudSyncResultPopup()->IsSuccessShown());
    EXPECT_TRUE(log.Contains("Cloud Save: Sync failed, open error: "));
    EXPECT_FALSE(Cloud(gm).IsLoggedIn());
}

TEST_F(CloudTest, AnUnreadableCloudCopyIsLoggedAppliesNothingKeepsItAndSaysSo) {
    // Not JSON at all; and JSON whose last record cannot be read, after sections that could be applied.
    for (const char* copy : {"{\"cloud_progress\": [not json",
                               R"({"cloud_progress": {"PrefKey_LevelLinear": 7}, "cloud_currency": {"PrefKey_HardCurrency": 900},
                                   "cloud_generic_personal": {"generic": 5}})"}) {
        SCOPED_TRACE(copy);
        Restart();
        PlantCloudCopy(copy);
        auto& gm = Ready();
        // 321 is neither a starting balance nor the cloud's 900, so both an overwrite and a reset
        // would be noticed.
        gm.CurrencyManager()->SetHardCurrency(321, true);
        auto& stories = PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>();
        stories.SetIsUnlocked("story_1", true);
        PersonalDataManager::Instance().SavePersonalData<StoryPersonalData>();
        // The file's content is kept to show that the failed sync did not rewrite the stories.
        const std::string storyFile = testsupport::ReadFile(dir / "Story.dat");
        engine::LogCapture log;
        Login(gm);
        ASSERT_TRUE(StepUntil([&] { return Shown(gm.CloudSyncResultPopup()); }, 60));
        EXPECT_FALSE(gm.CloudSyncResultPopup()->IsSuccessShown());
        EXPECT_TRUE(log.Contains("The cloud copy cannot be read"));
        EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 321);
        EXPECT_EQ(testsupport::ReadFile(dir / "Story.dat"), storyFile);
        // The device must not upload over a copy it cannot read: the other device is still the
        // last writer.
        EXPECT_EQ(sdk::savedgames::GameServices::Current().LastWriter(GameCloudSaveManager::kSavedGameName), "other_device");
        EXPECT_FALSE(Cloud(gm).IsLoggedIn());
        // Taking such a copy changes nothing either.
        CloudSaveSnapshot bad;
        // The bytes spell [1], which is valid JSON but an array, where a copy is an object of
        // sections.
        bad.Data = std::vector<uint8_t>{'[', '1', ']'};
        EXPECT_FALSE(Cloud(gm).ProcessClientsData(*bad.Data));
        EXPECT_FALSE(Cloud(gm).ProcessClientsData(std::vector<uint8_t>(copy, copy + std::strlen(copy))));
        EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 321);
        EXPECT_EQ(gm.ProgressManager()->LevelNumber(), 1);
    }
}

TEST_F(CloudTest, ATakenCopyWithAWrongTypedSkinSectionKeepsTheDevicesSkinsAndAppliesTheRest) {
    auto& gm = Ready();
    auto& skins = PersonalDataManager::Instance().GetPersonalData<SkinPersonalData>();
    skins.OwnSkin("f_mine");
    skins.UseSkin(SkinType::Frame, "f_mine");
    PersonalDataManager::Instance().SavePersonalData<SkinPersonalData>();
    const std::string before = skins.Serialize();
    // The owned ids are well formed, but the frame id is a number where the device keeps a text
    // such as "f_mine". The section is dropped as a whole, so "f_cloud" is not added either, while
    // the coins in the other section are applied and the call still returns true.
    const std::string copy = R"({"cloud_currency": {"PrefKey_HardCurrency": 900},
                                  "cloud_skin_personal": {"owned_ids": ["f_cloud"], "frame_id": 5}})";
    engine::LogCapture log;
    EXPECT_TRUE(Cloud(gm).ProcessClientsData(std::vector<uint8_t>(copy.begin(), copy.end())));
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 900);
    // The skins must be unchanged both in memory and in the file.
    EXPECT_EQ(skins.Serialize(), before);
    EXPECT_EQ(testsupport::ReadFile(dir / "Skin.dat"), before);
    EXPECT_TRUE(log.Contains("cloud_skin_personal"));
}

TEST_F(CloudTest, ACloudReplyThatNeverComesHidesTheLoadingViewAndFails) {
    Behave("saved_games", {{"signin", {{"delay", "never"}}}});
    auto& gm = Ready();
    // The bound is cut to 2 s, and the 180 frames of the wait below are 3 s. The loading view can
    // only be closed by the bound, as the scripted sign-in never answers.
    gm._cloudReplyBound = 2;
    gm.OnSettingPlatformLoginClicked();
    EXPECT_TRUE(gm.LoadingView()->IsShown());
    ASSERT_TRUE(StepUntil([&] { return !gm.LoadingView()->IsShown(); }, 180));
    Step(2);
    EXPECT_TRUE(Shown(gm.CloudSyncResultPopup()));
    EXPECT_FALSE(gm.CloudSyncResultPopup()->IsSuccessShown());
}

}  // namespace
