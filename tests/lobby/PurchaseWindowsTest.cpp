/*
 * Covers the two purchase windows, the success window and the out-of-coins window, together with
 * the shop purchases that lead to them. Tests publish the opening signals on the bus or buy from
 * the shop against a scripted store, step frames until the animations end, then check wallet,
 * views, log lines and callbacks. A closed success window stays active but transparent, so
 * visibility is judged by its alpha. Store scripts, config and receipts are written before the
 * boot, which reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "app/CurrencyService.h"
#include "app/GameDataHolder.h"
#include "app/ProductService.h"
#include "app/LoadingTransition.h"
#include "app/signals/LoadGameplaySignal.h"
#include "app/signals/OpenOutOfCoinsSignal.h"
#include "app/signals/OpenPurchaseSuccessSignal.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "lobby/NotEnoughCoinsWindow.h"
#include "lobby/PlayButton.h"
#include "lobby/PurchaseSuccessHandler.h"
#include "lobby/PurchaseSuccessWindow.h"
#include "lobby/ShopHeader.h"
#include "platform/IapService.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/liveops/Localization.h"
#include "sdk/store/PurchaseStore.h"
#include "support/FileText.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

using T = GameItemType;

// Gathers the wallet, the shop and both windows for the tests. The window helpers return null
// while a window is not open, and the constructor counts level launches for the out-of-coins
// window's play button.
class PurchaseWindowsTest : public lobbytest::LobbyTest {
protected:
    PurchaseWindowsTest() {
        subs.push_back(bus().Subscribe<LoadGameplaySignal>([this](const LoadGameplaySignal&) { ++launches; }));
    }
    CurrencyService& Wallet() { return Global().Resolve<CurrencyService>(); }
    RemoteShop& Shop() { return LiveOpsSystem::Get<RemoteShopService>().remoteShop; }
    // The root is passed in because the gameplay scene has a success window of its own. A result
    // that is not null does not mean the window is visible: after a hide it can still be returned
    // with alpha 0.
    PurchaseSuccessWindow* Success(UIRoot& root) { return root.PurchaseSuccess()->IsOpen() ? root.PurchaseSuccess()->Get() : nullptr; }
    NotEnoughCoinsWindow* Coins() { return Root().NotEnoughCoins()->IsOpen() ? Root().NotEnoughCoins()->Get() : nullptr; }
    static int ViewsShown(const PurchaseSuccessWindow& w) {
        // Empty entries in the view list are skipped, so the result is the number of item views
        // really switched on.
        return static_cast<int>(std::count_if(w.rewardItems.begin(), w.rewardItems.end(),
                                              [](const auto& v) { return v && v->GetSceneObject().IsActiveSelf(); }));
    }
    static std::vector<SimpleGameItem> Items(int n) {
        std::vector<SimpleGameItem> items;
        // Types run from 1 to 5 and start over, counts grow by ten: Items(3) has types 1, 2, 3
        // with counts 10, 20, 30, and a sixth item would have type 1 again.
        for (int i = 0; i < n; ++i) items.emplace_back(static_cast<T>(1 + i % 5), 10 * (i + 1));
        return items;
    }
    UIRoot* GameRoot() {
        // Null until the gameplay scene has a scope with a UI root, so tests can also use it to
        // wait for that scene to arrive or go.
        auto* scope = engine::di::LifetimeScope::Of(Global().Resolve<SceneLoader>().GameScene());
        return scope ? scope->TryResolve<UIRoot>() : nullptr;
    }

    int launches = 0;
    std::vector<engine::Subscription> subs;
};

TEST_F(PurchaseWindowsTest, TheSuccessWindowShowsTheItemsItHasViewsForAndRunsOnHideOnce) {
    BootTo(3);
    struct Case {
        int items, shown;
    };
    // Three items fit the window, five exceed its four views and show four, and none at all still
    // opens it. OnHide has to run in all three cases, or a purchase flow waiting for it would
    // never go on.
    for (Case c : {Case{3, 3}, Case{5, 4}, Case{0, 0}}) {
        int hidden = 0;
        bus().Publish(OpenPurchaseSuccessSignal(Items(c.items), [&] { ++hidden; }));
        // A hundred frames outlast the whole show, including the continue button, which comes in
        // last.
        Step(100);
        PurchaseSuccessWindow* w = Success(Root());
        ASSERT_NE(w, nullptr) << c.items;
        EXPECT_EQ(w->rewardItems.size(), 4u);
        EXPECT_EQ(ViewsShown(*w), c.shown) << c.items << " items";
        if (c.items > 0) {
            EXPECT_EQ(w->rewardItems[0]->amount->GetText(), "10") << "the first item's own count";
        }
        w->continueButton->Press();
        Step(40);
        EXPECT_EQ(hidden, 1) << c.items << " items";
    }
}

// A second purchase signal before the window of the first hid: the later content wins, and each signal's OnHide
// runs once, in order, when the player closes the window.
TEST_F(PurchaseWindowsTest, ASecondSignalBeforeTheHideKeepsTheFirstOnHide) {
    BootTo(3);
    std::vector<std::string> journal;
    bus().Publish(OpenPurchaseSuccessSignal(Items(1), [&] { journal.push_back("first"); }));
    // Ten frames are less than the 0.3 s fade takes, so the second signal arrives while the first
    // show is still running.
    Step(10);
    bus().Publish(OpenPurchaseSuccessSignal(Items(3), [&] { journal.push_back("second"); }));
    Step(100);
    PurchaseSuccessWindow* w = Success(Root());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ViewsShown(*w), 3);
    EXPECT_TRUE(journal.empty());
    // The button comes in late after a show, so the press waits until it can be used, for at most
    // 200 frames.
    ASSERT_TRUE(StepUntil([&] { return w->continueButton->GetInteractable(); }, 200));
    w->continueButton->Press();
    Step(40);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    // A signal without a callback must be accepted, and the two earlier callbacks must not run
    // again with its hide.
    bus().Publish(OpenPurchaseSuccessSignal(Items(1), {}));
    ASSERT_TRUE(StepUntil([&] { return w->continueButton->GetInteractable(); }, 200));
    w->continueButton->Press();
    Step(40);
    EXPECT_EQ(journal.size(), 2u) << "once each";
}

// The show and the hide, frame by frame: the fade, the popup's overshooting scale, the late continue button.
TEST_F(PurchaseWindowsTest, TheSuccessWindowAnimatesInAndOutAndStaysActiveButTransparent) {
    BootTo(3);
    int hidden = 0;
    bus().Publish(OpenPurchaseSuccessSignal(Items(3), [&] { ++hidden; }));
    ASSERT_TRUE(StepUntil([&] { return Success(Root()) != nullptr; }, 10));
    PurchaseSuccessWindow& w = *Success(Root());
    engine::CanvasGroup& group = *w.canvasGroup;
    EXPECT_TRUE(group.GetBlocksRaycasts()) << "the show blocks input at once";
    float maxScale = 0;
    std::vector<float> alpha, button;
    // Each value is read after a step, so index i holds the state after i + 1 frames of 1/60 s.
    for (int f = 0; f < 96; ++f) {
        Step();
        alpha.push_back(group.GetAlpha());
        maxScale = std::max(maxScale, w.popupRect->GetLocalScale().x);
        button.push_back(w.continueButton->GetSceneObject().GetTransform().GetLocalScale().x);
    }
    // Index 8 is nine frames or 0.15 s, half of the 0.3 s fade. Index 19 is 0.33 s, by which time
    // the fade is over.
    EXPECT_NEAR(alpha[8], 0.5f, 0.1f) << "linear over 0.3 s";
    EXPECT_FLOAT_EQ(alpha[19], 1);
    EXPECT_GT(maxScale, 1.05f) << "back-out with overshoot 2";
    EXPECT_FLOAT_EQ(w.popupRect->GetLocalScale().x, 1);
    // Index 60 is about one second in and the button has not begun to grow. By index 75 it is
    // growing, and by index 95, 1.6 s in, it has its full size.
    EXPECT_FLOAT_EQ(button[60], 0) << "the button waits 0.5 s after the popup";
    EXPECT_GT(button[75], 0);
    EXPECT_FLOAT_EQ(button[95], 1);

    w.continueButton->Press();
    // Thirteen frames are about 0.22 s, near the middle of the 0.45 s fade. The twenty after them
    // bring it to 0.55 s, past its end, where the callback is due.
    Step(13);
    EXPECT_GT(group.GetAlpha(), 0) << "fading over 0.45 s";
    EXPECT_LT(group.GetAlpha(), 1);
    EXPECT_FALSE(group.GetBlocksRaycasts()) << "input passes at once";
    EXPECT_EQ(hidden, 0) << "not before the fade ends";
    Step(20);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(w.GetSceneObject().IsActiveInHierarchy()) << "it stays active";
    EXPECT_FLOAT_EQ(group.GetAlpha(), 0);
    Step(60);
    EXPECT_EQ(hidden, 1) << "once";
}

// A real-money pack from the shop, bought through the store stand-in, ends in the window with what it granted;
// a refused purchase shows nothing.
TEST_F(PurchaseWindowsTest, AStorePurchaseFromTheShopEndsInTheSuccessWindow) {
    // The script is answered in order, so it must list its outcomes in the order of the cases
    // below: first the refusal, then the purchase.
    Behave("store", {{"purchase", {{"script", {"PaymentDeclined", "buy"}}}}});
    BootTo(3);
    // The store gets ready some time after the boot; buying earlier would not test the scripted
    // answers.
    ASSERT_TRUE(StepUntil([] { return sdk::store::PurchaseStore::Current().IsInitialized(); }, 300));
    struct Case {
        const char* outcome;
        bool shown;
    };
    for (Case c : {Case{"PaymentDeclined", false}, Case{"buy", true}}) {
        const int before = Wallet().HardCurrency();
        ASSERT_TRUE(Shop().OpenShop("main_shop", "test"));
        Step(3);
        engine::SceneObject* buy = engine::ui::FindInView(Shop().Window()->GetSceneObject(), "Section1/Slot0/Button");
        ASSERT_NE(buy, nullptr) << "the bag of coins, bought for real money";
        buy->GetComponent<engine::ui::Button>()->Press();
        Step(120);
        PurchaseSuccessWindow* w = Success(Root());
        // Alpha is part of the check because an open window may be fully transparent.
        EXPECT_EQ(w != nullptr && w->canvasGroup->GetAlpha() > 0, c.shown) << c.outcome;
        if (c.shown) {
            ASSERT_EQ(w->Rewards().size(), 1u);
            EXPECT_EQ(w->Rewards()[0].Type, T::Coin);
            EXPECT_EQ(w->Rewards()[0].Count, 1200);
            EXPECT_EQ(Wallet().HardCurrency(), before + 1200);
            ASSERT_TRUE(Shop().IsOpen());
            // A tap at the button's place on the screen, not a direct Press, so it fails if the
            // shop behind the window takes the input.
            Tap(*w->continueButton->GetSceneObject().GetRectTransform());
            Step(40);
            EXPECT_EQ(w->canvasGroup->GetAlpha(), 0) << "the window is over the shop, so its continue takes the tap";
        } else {
            EXPECT_EQ(Wallet().HardCurrency(), before);
        }
        Step(40);
        if (Shop().IsOpen()) Shop().CloseShop();
        Step();
    }
}

// The shipped shop with two more money slots after the bag of coins on the coin page: the no-ads pack, a
// non-consumable, and a pack whose product the store does not list.
void WriteMoneySlotsConfig(const std::filesystem::path& file) {
    engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
    auto& m = doc["models"];
    // The item has a price and a reward like a normal pack; what sets it apart is a product id
    // that the store does not list.
    m["MyStoreItem"].push_back({{"id", "si_unlisted_coins"},
                                {"Name", "Unlisted Coins"},
                                {"Price", {{"Type", 0}, {"ProductId", "kinloom.unlisted"}}},
                                {"Reward", engine::Json::array({{{"ItemId", "item_coins"}, {"Count", 700}}})}});
    m["MyShopSlot"].push_back({{"id", "slot_no_ads_forever"}, {"StoreItem", "si_offer_no_ads"}});
    m["MyShopSlot"].push_back({{"id", "slot_unlisted_coins"}, {"StoreItem", "si_unlisted_coins"}});
    // Both slots go in right after the first one, so the coin page reads coins, no-ads, unlisted.
    // The slot paths in the test below depend on this order, and the page must already hold at
    // least one slot.
    for (auto& page : m["MyShopSection"])
        if (page["id"] == "page_coins") page["Slots"].insert(page["Slots"].begin() + 1, {"slot_no_ads_forever", "slot_unlisted_coins"});
    testsupport::WriteFile(file, doc.dump());
}

// Money slots of the lobby's shop bought under each scripted store answer, one after another in one run: the
// wallet, whether the success window showed and with which count, that each show ran its hide once, and the
// store manager free again. Every answer comes after one second; the late row's bound is shorter, so its
// answer arrives as a restore.
TEST_F(PurchaseWindowsTest, EachStoreAnswerInTheLobbysShopPaysOnceOrNothingAndFreesTheStore) {
    constexpr const char* kBag = "Section1/Slot0/Button";
    constexpr const char* kNoAds = "Section1/Slot1/Button";
    constexpr const char* kUnlisted = "Section1/Slot2/Button";
    struct Case {
        const char* name;
        const char* slot;
        const char* outcome;  // the scripted answer; none where the store refuses before asking the script
        double bound;         // seconds the store manager waits for the answer
        const char* shownText;  // the success window's first item text; none for no window
        int paid;
        bool restore;  // the store's answer is delivered as a restore
    };
    // The rows share one run, so each also shows that the one before left the store usable, and
    // the last repeats the first for that reason. In the late row the bound of 0.5 s ends before
    // the one-second answer: no window shows, yet the 1200 coins arrive through the restore.
    const Case cases[] = {
        {"success", kBag, "buy", 2, "1200", 1200, false},
        {"failure", kBag, "PaymentDeclined", 2, nullptr, 0, false},
        {"cancel", kBag, "cancel", 2, nullptr, 0, false},
        {"no reply", kBag, "silent", 2, nullptr, 0, false},
        {"late reply", kBag, "buy", 0.5, nullptr, 1200, true},
        {"non-consumable", kNoAds, "buy", 2, "No Ads", 300, false},
        {"already owned", kNoAds, nullptr, 2, nullptr, 0, true},
        {"unknown product", kUnlisted, nullptr, 2, nullptr, 0, false},
        {"success after all", kBag, "buy", 2, "1200", 1200, false},
    };
    engine::Json script = engine::Json::array();
    // Rows without an outcome never reach the script and add nothing to it. The nine rows give
    // seven answers, and a filler for the other two would hand the last purchase the wrong one.
    for (const Case& c : cases)
        if (c.outcome) script.push_back(c.outcome);
    Behave("store", {{"purchase", {{"delay", 1000}, {"script", script}}}});
    WriteMoneySlotsConfig(dir.Path() / "game_config.json");
    BootTo(3);
    ASSERT_TRUE(StepUntil([] { return sdk::store::PurchaseStore::Current().IsInitialized(); }, 300));
    IapService& iap = Global().Resolve<IapService>();
    int shows = 0;
    subs.push_back(bus().Subscribe<OpenPurchaseSuccessSignal>([&](const OpenPurchaseSuccessSignal&) { ++shows; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so the log counts below belong to one purchase.
        engine::LogCapture log;
        shows = 0;
        iap.PurchaseReplyBound = c.bound;
        const int before = Wallet().HardCurrency();
        ASSERT_TRUE(Shop().OpenShop("main_shop", "test"));
        Step(3);
        engine::SceneObject* buy = engine::ui::FindInView(Shop().Window()->GetSceneObject(), c.slot);
        ASSERT_NE(buy, nullptr);
        // Compares pointers, not text, which works because the table's rows hold these same
        // constants.
        if (c.slot == kNoAds) {
            engine::SceneObject* line = engine::ui::FindInView(Shop().Window()->GetSceneObject(), "Section1/Slot1/Count");
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->GetComponent<engine::ui::Text>()->GetText(), "No Ads") << "the pack's first line names it, no count";
        }
        buy->GetComponent<engine::ui::Button>()->Press();
        // These 150 frames are 2.5 s, longer than the one-second answer and also than the
        // two-second bound that ends the row with no reply.
        Step(60 * 2 + 30);
        EXPECT_FALSE(iap.IsPurchasing) << "the store manager is free again";
        EXPECT_FALSE(Global().Resolve<LoadingTransition>().AnyActive()) << "no overlay left over the shop";
        PurchaseSuccessWindow* w = Success(Root());
        // An earlier row's window can still be open here with alpha 0, so being open alone would
        // wrongly count as shown.
        const bool shown = w != nullptr && w->canvasGroup->GetAlpha() > 0;
        EXPECT_EQ(shown, c.shownText != nullptr);
        EXPECT_EQ(shows, c.shownText ? 1 : 0) << "one success signal per granted purchase";
        EXPECT_EQ(log.Count("[Restore] Restore Purchase"), c.restore ? 1 : 0);
        EXPECT_EQ(Wallet().HardCurrency(), before + c.paid);
        if (shown) {
            ASSERT_FALSE(w->Rewards().empty());
            EXPECT_EQ(w->rewardItems[0]->amount->GetText(), c.shownText);
            int continued = 0;
            ASSERT_TRUE(StepUntil([&] { return w->continueButton->GetInteractable(); }, 200));
            w->ContinueCallback = [&] { ++continued; };
            w->continueButton->Press();
            Step(40);
            EXPECT_EQ(continued, 1);
            EXPECT_EQ(w->canvasGroup->GetAlpha(), 0);
            // Cleared because the callback refers to a local of this block, while the window lives
            // on into the next rows.
            w->ContinueCallback = nullptr;
        }
        if (Shop().IsOpen()) Shop().CloseShop();
        // Another second goes by before the final counts, so that a repeated hide or a second
        // payment would be caught.
        Step(60);
        EXPECT_EQ(log.Count("[PurchaseSuccess] Hidden"), shows) << "each show's hide ran once";
        EXPECT_EQ(Wallet().HardCurrency(), before + c.paid) << "paid once";
    }
    // Checked after the whole run: the no-ads purchase must have set the lasting flag, and the
    // later rows must not have undone it.
    EXPECT_TRUE(Global().Resolve<ProductService>().IsNoAds()) << "the no-ads pack grants lasting no-ads";
    EXPECT_FALSE(Wallet().IsTempNoAds()) << "not a period that runs out";
}

// A player who bought the no-ads pack while it granted a long period only: the store's receipt is what says
// so, and once the store is ready no-ads holds for good.
TEST_F(PurchaseWindowsTest, AnEarlierOwnerOfTheNoAdsPackKeepsNoAdsForGood) {
    // The receipt is put in the store's folder before the boot, so the store starts with the pack
    // already owned and no purchase takes place in this run.
    testsupport::WriteFile(engine::DataFolder::Path() / sdk::store::PurchaseStore::kFolder / sdk::store::PurchaseStore::kOwnedFile,
                           R"({"owned": [{"id": "kinloom.noads", "transaction_id": "sim-1", "receipt": "{}"}], "pending": []})");
    engine::LogCapture log;
    BootTo(3);
    ASSERT_TRUE(StepUntil([] { return sdk::store::PurchaseStore::Current().IsInitialized(); }, 300));
    // One more frame after the store reports ready, so that the game can act on the owned product.
    Step();
    EXPECT_TRUE(Global().Resolve<ProductService>().IsNoAds());
    // The count of one shows that the owned pack is applied a single time.
    EXPECT_EQ(log.Count("[NoAds] kinloom.noads is owned: no-ads set"), 1);
}

// The shipped shop's coin-priced slots bought once each from the lobby: each charges its price once and
// grants its hammers.
TEST_F(PurchaseWindowsTest, EachHammerSlotOfTheLobbysShopChargesItsCoinsOnceAndGrantsItsHammers) {
    struct Case {
        const char* name;
        int price, hammers;
    };
    const Case cases[] = {{"Hammers", 100, 10}, {"Box of Hammers", 250, 30}, {"Crate of Hammers", 600, 80}};
    // The slot named so, wherever its page stands in the shop.
    auto slotNamed = [](engine::SceneObject& window, const std::string& wanted) -> std::string {
        // Tries up to 8 sections of 12 slots and compares the name each slot shows. Slots without
        // a name text are passed over, and an empty path means that no slot matched, which the
        // caller asserts on.
        for (int section = 0; section < 8; ++section)
            for (int slot = 0; slot < 12; ++slot) {
                const std::string path = "Section" + std::to_string(section) + "/Slot" + std::to_string(slot);
                engine::SceneObject* name = engine::ui::FindInView(window, path + "/Name");
                if (name && name->GetComponent<engine::ui::Text>() && name->GetComponent<engine::ui::Text>()->GetText() == wanted) return path;
            }
        return {};
    };
    BootTo(3);
    // The three prices add up to 950, so 1000 coins pay for all of them in one run without a
    // refill.
    Wallet().SetHardCurrency(1000, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read again for each row, since the row before has already changed both balances. Hammers
        // are kept in the wallet as the town currency.
        const int coins = Wallet().HardCurrency(), hammers = Wallet().TownCurrency();
        ASSERT_TRUE(Shop().OpenShop("main_shop", "test"));
        Step(3);
        engine::SceneObject& window = Shop().Window()->GetSceneObject();
        const std::string slot = slotNamed(window, c.name);
        ASSERT_FALSE(slot.empty()) << "the shop sells " << c.name;
        engine::ui::FindInView(window, slot + "/Button")->GetComponent<engine::ui::Button>()->Press();
        Step(60);
        EXPECT_EQ(Wallet().HardCurrency(), coins - c.price);
        EXPECT_EQ(Wallet().TownCurrency(), hammers + c.hammers);
        if (Shop().IsOpen()) Shop().CloseShop();
        Step(5);
    }
}

// A pack paid for in an item never hands back as much of that item: otherwise buying it over and over
// would be an endless source of coins.
TEST_F(PurchaseWindowsTest, NoShippedPackPaysBackWhatItCosts) {
    BootTo(3);
    int priced = 0;
    for (const auto& page : sdk::liveops::ConfigService::Instance().GetDefaultStore().ActivePages)
        for (const auto& slot : page.ActiveSlots) {
            // Slots without an item and slots not priced in the game's own items, such as
            // real-money packs, have nothing to pay back and are skipped.
            if (!slot.storeItem || slot.storeItem->Price.Type != sdk::liveops::PriceType::Soft) continue;
            for (const auto& paid : slot.storeItem->Price.Items) {
                ++priced;
                // Rewards of the same item are added up before comparing. A pack costing 100 that
                // gives 60 and 50 of the same item hands back 110 and fails; one that gives back
                // exactly 100 fails too.
                int back = 0;
                for (const auto& got : slot.storeItem->Reward.items)
                    if (got.itemId == paid.itemId) back += got.count;
                EXPECT_LT(back, paid.count) << slot.storeItem->Name << " pays " << paid.count << " " << paid.itemId;
            }
        }
    // Without this check the test would pass with nothing compared if no slot had such a price.
    EXPECT_GT(priced, 0) << "the shipped shop sells something for coins";
}

TEST_F(PurchaseWindowsTest, TheGameplaySceneHasItsOwnSuccessWindow) {
    BootTo(3);
    Play().playButton->button->Press();
    // The scene is ready when its root can be resolved and no loading overlay is active. The wait
    // may take up to 900 frames, 15 seconds of game time.
    ASSERT_TRUE(StepUntil([&] { return GameRoot() != nullptr && !Global().Resolve<LoadingTransition>().AnyActive(); }, 900));
    int hidden = 0;
    bus().Publish(OpenPurchaseSuccessSignal(Items(2), [&] { ++hidden; }));
    Step(100);
    // Looked up through the gameplay root, so a window opened under the lobby's root would not
    // satisfy the test.
    PurchaseSuccessWindow* w = Success(*GameRoot());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ViewsShown(*w), 2);
    w->continueButton->Press();
    Step(40);
    EXPECT_EQ(hidden, 1);
}

// A window that cannot be made must not leave the purchase flow waiting.
TEST_F(PurchaseWindowsTest, ASuccessWindowThatCannotBeMadeRunsOnHideAtOnce) {
    BootTo(3);
    UIRoot& root = Root();
    // Swapped in after the boot, with a key that names no window, so the lobby's handler is
    // already listening and fails when it tries to load.
    root.globalWindows.PurchaseSuccess = std::make_unique<AddressableUI<PurchaseSuccessWindow>>("NoSuchWindow", root.parent, Lobby());
    engine::LogCapture log;
    int hidden = 0;
    bus().Publish(OpenPurchaseSuccessSignal(Items(1), [&] { ++hidden; }));
    Step(10);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(log.Contains("No purchase success window"));
}

TEST_F(PurchaseWindowsTest, OutOfCoinsOffersTheShopAtItsCoinPacksOrTheNextLevel) {
    BootTo(3);
    // The signal carries the number of missing coins and the placement that asked for them. The
    // number appears in the window's text, the placement in the shop's log line.
    bus().Publish(OpenOutOfCoinsSignal(120, "skin_buy"));
    Step(5);
    NotEnoughCoinsWindow* w = Coins();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->missingCoinsText->GetText(), "You need 120 more coins");

    engine::LogCapture log;
    w->shopBtn->Press();
    EXPECT_TRUE(log.Contains("[Shop] Enter main_shop from skin_buy"));
    EXPECT_EQ(Coins(), nullptr) << "the window hides";
    // A second is given for the shop to open and scroll; the position is then compared to within
    // one unit.
    Step(60);
    EXPECT_NEAR(Shop().Window()->_content->GetAnchoredPosition().y, ShopHeader::kCoinsPosition, 1) << "at the coin packs";
    Shop().CloseShop();
    Step();

    // With an empty placement the shop is entered under the name out-of-coins instead.
    bus().Publish(OpenOutOfCoinsSignal(5, ""));
    Step(5);
    ASSERT_NE(Coins(), nullptr);
    Coins()->shopBtn->Press();
    EXPECT_TRUE(log.Contains("[Shop] Enter main_shop from out-of-coins"));
    Shop().CloseShop();
    Step();

    bus().Publish(OpenOutOfCoinsSignal(5, "story_purchase"));
    Step(5);
    Coins()->closeBtn->Press();
    EXPECT_EQ(Coins(), nullptr) << "close hides it";

    bus().Publish(OpenOutOfCoinsSignal(5, "story_purchase"));
    Step(5);
    // The first and only press of this button in the test, so the launch count must be exactly
    // one.
    Coins()->playLevels->Press();
    EXPECT_EQ(launches, 1) << "the current main level is launched";
    EXPECT_NE(Coins(), nullptr) << "left open for the scene change to take away";
}

TEST_F(PurchaseWindowsTest, ARemoteMissingCoinsTextWithABrokenPlaceholderIsShownAsItStands) {
    BootTo(3);
    // Set after the boot and before the signal, so the window meets the broken text when it fills
    // in the count.
    sdk::liveops::Localization::Current().SetText("en", "UI/missing.coins.text", "Need {0 more");
    bus().Publish(OpenOutOfCoinsSignal(7, "join_race"));
    Step(5);
    ASSERT_NE(Coins(), nullptr);
    EXPECT_EQ(Coins()->missingCoinsText->GetText(), "Need {0 more");
}

TEST_F(PurchaseWindowsTest, AfterTheLobbyIsEnteredAgainOneSignalOpensOneWindow) {
    BootTo(3);
    Play().playButton->button->Press();
    ASSERT_TRUE(StepUntil([&] { return GameRoot() != nullptr && !Global().Resolve<LoadingTransition>().AnyActive(); }, 900));
    // The returned task is let go; the test follows the change through the state it waits for
    // below.
    Global().Resolve<SceneLoader>().BackToLobby().Forget();
    // Waits for three things together: the lobby is back, the gameplay root is gone and no overlay
    // is active. Publishing sooner could reach a lobby still being set up.
    ASSERT_TRUE(StepUntil([&] { return Lobby() != nullptr && GameRoot() == nullptr && !Global().Resolve<LoadingTransition>().AnyActive(); }, 900));
    engine::LogCapture log;
    bus().Publish(OpenOutOfCoinsSignal(30, "add_person"));
    Step(5);
    // A handler left over from the first lobby would try to open a second window or log that it
    // has none. Both the count and the missing log line rule that out.
    EXPECT_EQ(GetEngine().GetWorld().FindObjectsOfType<NotEnoughCoinsWindow>().size(), 1u);
    ASSERT_NE(Coins(), nullptr);
    EXPECT_EQ(Coins()->CurrentPlacement(), "add_person");
    EXPECT_FALSE(log.Contains("No not-enough-coins window")) << "the old lobby's handler no longer listens";
}

// The success window with three items and the out-of-coins window, off-screen.
TEST_F(PurchaseWindowsTest, TheWindowsOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    BootTo(3);
    bus().Publish(OpenPurchaseSuccessSignal({SimpleGameItem::Coins(500), SimpleGameItem::Hammers(10), SimpleGameItem(T::Hint, 3)}, {}));
    Step(100);
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_purchase_success.png");
    // The success window is closed and given time to fade, so it does not cover the second
    // picture.
    Success(Root())->continueButton->Press();
    Step(40);
    bus().Publish(OpenOutOfCoinsSignal(120, "skin_buy"));
    Step(10);
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_not_enough_coins.png");
}

// Upright the window keeps the game's scale; on a landscape screen its card is drawn as large as it fits,
// whole, instead of at the 0.5625 a plain match on the screen's height gives.
TEST_F(PurchaseWindowsTest, TheSuccessWindowIsDrawnAsLargeAsItsCardFitsTheScreen) {
    struct Case {
        engine::PixelSize screen;
        float scale;  // of every text, at least
    };
    // The landscape bound is 1.5 times the plain height match of 720 / 1280 = 0.5625, which makes
    // 0.84375. Upright, the scale is 1.
    for (const Case& c : {Case{{720, 1280}, 1.f}, Case{{1280, 720}, 1.5f * 0.5625f}}) {
        const std::string shape = std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
        SCOPED_TRACE(shape);
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend(c.screen));
        // The lobby is booted once, on the upright screen. The landscape row then changes the
        // screen under the running lobby, so the window must adapt when it is shown again.
        if (c.screen.width == 720) BootTo(3);
        bus().Publish(OpenPurchaseSuccessSignal({SimpleGameItem::Coins(500), SimpleGameItem::Hammers(10), SimpleGameItem(T::Hint, 3)}, {}));
        Step(100);
        PurchaseSuccessWindow* w = Success(Root());
        ASSERT_NE(w, nullptr);
        testsupport::ExpectShot(GetEngine(), dir, "kinloom_purchase_success_" + shape + ".png");
        for (auto* text : w->GetSceneObject().GetComponentsInChildren<engine::ui::Text>()) {
            if (text->GetText().empty()) continue;
            EXPECT_GE(text->GetTransform().GetLossyScale().y, c.scale - 0.001f) << text->GetSceneObject().GetName();
            // The lower bound above holds for both screens; upright the scale must also not grow,
            // so it is pinned to 1 within 0.001.
            if (c.screen.width == 720) {
                EXPECT_NEAR(text->GetTransform().GetLossyScale().y, c.scale, 0.001f) << "as before";
            }
        }
        const engine::Rect card = w->popupRect->GetWorldRect();
        // Large text alone could be had by letting the card run off the screen, so all four edges
        // have to stay inside it.
        EXPECT_GE(card.xMin(), 0);
        EXPECT_GE(card.yMin(), 0);
        EXPECT_LE(card.xMax(), static_cast<float>(c.screen.width));
        EXPECT_LE(card.yMax(), static_cast<float>(c.screen.height));
        // Lifted again (a second purchase over the same window), the card keeps its place and size.
        w->LiftOverShop();
        Step(2);
        const engine::Rect again = w->popupRect->GetWorldRect();
        EXPECT_NEAR(again.xMin(), card.xMin(), 0.5f);
        EXPECT_NEAR(again.yMin(), card.yMin(), 0.5f);
        EXPECT_NEAR(again.xMax(), card.xMax(), 0.5f);
        EXPECT_NEAR(again.yMax(), card.yMax(), 0.5f);
        // Closed before the next row, which shows the same window again on the other screen.
        w->continueButton->Press();
        Step(40);
    }
}

}  // namespace
