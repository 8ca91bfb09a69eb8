#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/GameInventoryService.h"
#include "app/GameRewardService.h"
#include "app/LiveOpsInventoryConfig.h"
#include "app/LoadingTransition.h"
#include "app/ShopService.h"
#include "app/SkinService.h"
#include "app/SpriteAtlas.h"
#include "app/signals/LoadingSceneSignal.h"
#include "app/signals/OnPurchaseFailedSignal.h"
#include "app/signals/OnPurchaseStartSignal.h"
#include "app/signals/OnRestorePurchaseSignal.h"
#include "app/signals/OpenPurchaseSuccessSignal.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "features/stories_skins_shop/ShopPersonalData.h"
#include "foundation/config/BuiltInConfig.h"
#include "foundation/ui/rewards/CurrencyAtlases.h"
#include "game/CurrencyView.h"
#include "game/GameItem.h"
#include "liveops/InventoryService.h"
#include "liveops/LiveOpsSmartObjectsEvents.h"
#include "liveops/LiveOpsTestHook.h"
#include "liveops/RemoteShop.h"
#include "liveops/RewardService.h"
#include "lobby/ShopHeader.h"
#include "lobby/UIRoot.h"
#include "platform/BannerChecker.h"
#include "platform/SafeAreaService.h"
#include "WalletServicesFixture.h"

using namespace kinloom;
using T = GameItemType;

namespace {

// Store items of the live-ops catalogue: 500 coins for real money, and the same coins for 40 coins in a shop slot.
const char* const kStoreItems = R"(,
    "MyStoreItem": [
      {"id": "si_coins_iap", "Name": "Coins", "Price": {"Type": 0, "ProductId": "coins_500"}, "Reward": [{"ItemId": "item_coins", "Count": 500}]},
      {"id": "si_coins_soft", "Name": "Coins", "Price": {"Type": 1, "Items": [{"ItemId": "item_coins", "Count": 40}]},
       "Reward": [{"ItemId": "item_coins", "Count": 500}]}
    ],
    "MyShopSlot": [{"id": "slot_coins_soft", "StoreItem": "si_coins_soft"}],
    "MyShopSection": [{"id": "page_main", "Name": "Main", "Slots": ["slot_coins_soft"]}])";

// The wallet over the live-ops stand-in with its adapters handed over, as the start-up does, and a shop of
// the lobby with its header.
class ShopServicesTest : public WalletServicesTest {
protected:
    // The header and the UI root exist by now, as member initialisers run before this body. The
    // header needs its coin panel and the UI root its window before the shop is used.
    ShopServicesTest() {
        header->coinPanel = &boot.AddComponent<CurrencyView>();
        uiRoot->ShopHeader().window = header;
        // Other loading types are ignored, so the list holds the purchase overlay's changes alone,
        // in order.
        bag.Add(bus().Subscribe<LoadingSceneSignal>(testLife, [this](const LoadingSceneSignal& s) {
            if (s.Type == LoadingType::TransparentLoading) overlay.push_back(s.Loading ? "show" : "hide");
        }));
        bag.Add(bus().Subscribe<OpenPurchaseSuccessSignal>(testLife, [this](const OpenPurchaseSuccessSignal& s) {
            successWindows.push_back(s.Rewards);
            // Reads the balance at the moment the window is asked for. Comparing it with the final
            // balance shows whether the coins came before or after.
            coinsWhenAsked = currency.HardCurrency();
        }));
    }

    // Coins 100 and hammers 3 to start with; the icons are loaded and the live-ops objects ready.
    void Start(bool liveOps = true, bool newerGeneration = true) {
        StartWith(Config(R"({"id": "start_0", "Type": 1, "Count": 100}, {"id": "start_1", "Type": 2, "Count": 3})", kStoreItems,
                         newerGeneration));
        inventory.Initialize();
        // The inventory becomes ready over several frames, so the engine is stepped until it
        // reports so, at most 30 times. A failure then ends in the assertion below instead of an
        // endless loop.
        for (int i = 0; i < 30 && !inventory.IsInitialized(); ++i) Step();
        ASSERT_TRUE(inventory.IsInitialized());
        // Tests of the wallet and store alone stop here; the live-ops system is then never
        // started.
        if (!liveOps) return;
        StartLiveOps();
        // The adapters go in after live-ops is running and after the inventory is ready, so
        // live-ops never sees an inventory without its items.
        LiveOpsSystem::Get<InventoryService>().Initialize(inventory);
        LiveOpsSystem::Get<RewardService>().Initialize(rewards);
    }
    // The amount as live-ops holds it in its own profile, which is a copy of the wallet's balance
    // and can be compared with it.
    static int ProfileAmount(const std::string& id) { return sdk::liveops::ConfigService::Instance().Amount(id); }
    static std::shared_ptr<sdk::liveops::StoreItem> StoreItem(const std::string& id) {
        return sdk::liveops::ConfigService::Instance().Models().Get<sdk::liveops::StoreItem>(id);
    }

    // Members are built in this order, and the services below take the transition, the UI root and
    // the inventory from above, so reordering them would pass on objects that do not exist yet.
    engine::Ref<LoadingTransition> transition = &LoadingTransition::Build(boot, nullptr);
    engine::Ref<UIRoot> uiRoot = &boot.AddComponent<UIRoot>();
    engine::Ref<ShopHeader> header = &boot.AddComponent<ShopHeader>();
    GameInventoryService inventory{currency, bus()};
    GameRewardService rewards{inventory, transition.Get(), bus()};
    ShopService shop{uiRoot.Get(), currency, bus(), transition.Get()};
    std::vector<std::string> overlay;
    std::vector<std::vector<SimpleGameItem>> successWindows;
    // -1 is no possible balance, so it shows that no success window was asked for.
    int coinsWhenAsked = -1;
    // Declared last and so destroyed first, while the lists that its subscriptions write to still
    // exist.
    engine::DisposeBag bag;
};

TEST_F(ShopServicesTest, ALiveOpsRemovalLeavesTheWalletAndTheProfileAtTheNewBalance) {
    Start();
    // 100 is the starting balance from the configuration. Hints were not part of it, so they read
    // 0.
    ASSERT_EQ(ProfileAmount("item_coins"), 100) << "the balances are mirrored once the objects are ready";
    ASSERT_EQ(ProfileAmount("item_hints"), 0);
    std::vector<std::pair<std::string, int>> amounts;
    inventory.OnItemAmountChangedEvent().Add(testLife, [&](const std::string& id, int amount) { amounts.push_back({id, amount}); });
    // Discards the signals sent while starting, so the check below sees those of the removal
    // alone.
    TakeSignals();

    LiveOpsSystem::Get<InventoryService>().RemoveItem("item_coins", 40);
    EXPECT_EQ(currency.HardCurrency(), 60);
    // One signal, and it carries the new balance of 60, not the change of -40. The inventory event
    // below follows the same rule, with the catalogue id in place of the kind.
    EXPECT_EQ(TakeSignals(), (std::vector<std::pair<T, int>>{{T::Coin, 60}}));
    EXPECT_EQ(amounts, (std::vector<std::pair<std::string, int>>{{"item_coins", 60}}));
    EXPECT_EQ(LiveOpsSystem::Get<InventoryService>().GetItem("item_coins")->Amount, 60);
    EXPECT_EQ(ProfileAmount("item_coins"), 60) << "the profile holds the balance, not the older, higher amount";

    // A spend in the game goes down the same way.
    currency.AddHardCurrency(-25, true);
    EXPECT_EQ(ProfileAmount("item_coins"), 35);
}

// The profile's mirror of the balances is stored whole: ready again with the same balances, as a returning
// boot is, it writes nothing; one balance changed writes once.
TEST_F(ShopServicesTest, TheProfileMirrorIsWrittenOnceAndOnlyWhenABalanceChanged) {
    Start();
    auto* system = sdk::liveops::ConfigService::Instance().System();
    ASSERT_TRUE(system);
    std::filesystem::path file;
    // Searches for the profile's file under the test directory, so the test depends on the folder
    // and file name but not on the path between them.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.Path()))
        if (e.path().parent_path().filename() == "SystemProfile" && e.path().filename() == "data.json") file = e.path();
    ASSERT_FALSE(file.empty());
    struct stat before {};
    // The inode is compared because a save that replaces the file gives it a new one, even when
    // the content stays the same. The save counter is checked beside it.
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const int saves = system->LocalSaves();

    // Raises the ready event a second time with unchanged balances, which is the situation of a
    // later boot.
    LiveOpsSmartObjectsEvents::Current().OnSmartObjectInitialized.InvokeCatching();
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same mirror is not written again";
    EXPECT_EQ(system->LocalSaves(), saves);

    currency.AddHardCurrency(5, true);
    // One balance changed, so one save: coins go from 100 to 105 and hammers stay at 3.
    EXPECT_EQ(system->LocalSaves(), saves + 1);
    EXPECT_EQ(ProfileAmount("item_coins"), 105);
    EXPECT_EQ(ProfileAmount("item_hammers"), 3);
    currency.AddHardCurrency(-105, true);
    EXPECT_EQ(ProfileAmount("item_coins"), 0) << "an item at 0 leaves the mirror";
    // With coins at 0 the hammers are the one entry left.
    EXPECT_EQ(system->Inventory().size(), 1u);
}

// The old generation keeps the profile's inventory through its own adapter: this service, which runs in both,
// leaves it alone there, or each boot would write it twice in two forms.
TEST_F(ShopServicesTest, InTheOldGenerationTheProfileInventoryIsLeftToItsOwnAdapter) {
    Start(true, false);
    auto* system = sdk::liveops::ConfigService::Instance().System();
    ASSERT_TRUE(system);
    // Slots in the older form, which name an item by its kind, "Coin", where the newer form uses
    // an id such as "item_coins". A write by this service would therefore be visible at once.
    const std::vector<sdk::liveops::SystemProfile::InventorySlot> old{{"Coin", 100, -1}, {"Hammer", 3, -1}};
    system->SetInventory(old);
    // Counted after `SetInventory`, so that call's own save is not held against the service.
    const int saves = system->LocalSaves();
    // Tries both occasions on which the newer generation updates the mirror: the ready event here
    // and a balance change on the next line.
    LiveOpsSmartObjectsEvents::Current().OnSmartObjectInitialized.InvokeCatching();
    currency.AddHardCurrency(5, true);
    EXPECT_EQ(currency.HardCurrency(), 105);
    EXPECT_EQ(system->LocalSaves(), saves);
    ASSERT_EQ(system->Inventory().size(), 2u);
    EXPECT_EQ(system->Inventory()[0].itemId, "Coin");
    // Still 100 although the wallet stands at 105.
    EXPECT_EQ(system->Inventory()[0].count, 100) << "the old adapter, not this service, follows the old wallet";
}

TEST_F(ShopServicesTest, ARealMoneyPurchaseAsksForTheSuccessWindowBeforeTheCoinsArrive) {
    Start();
    // Puts the overlay up as a running purchase would and then empties the list, so the single
    // "hide" expected below comes from the grant.
    transition->ImmediateShow(LoadingType::TransparentLoading);
    overlay.clear();
    ASSERT_TRUE(LiveOpsSystem::Get<RewardService>().GrantReward(StoreItem("si_coins_iap")));
    Step(40);
    ASSERT_EQ(successWindows.size(), 1u);
    EXPECT_EQ(successWindows[0], (std::vector<SimpleGameItem>{{T::Coin, 500}}));
    // The window was requested while the balance was still 100; the 500 coins arrived afterwards
    // and made it 600.
    EXPECT_EQ(coinsWhenAsked, 100);
    EXPECT_EQ(currency.HardCurrency(), 600);
    EXPECT_EQ(OnDisk().GetInt("PrefKey_HardCurrency"), 600) << "a grant is in the preferences for the next run";
    EXPECT_EQ(overlay, std::vector<std::string>{"hide"});

    std::vector<bool> sold;
    // This slot costs 40 coins and gives 500, so it takes the other path: no real money and no
    // success window.
    LiveOpsTestHook::BuySlot("slot_coins_soft", [&](bool ok) { sold.push_back(ok); });
    Step(40);
    EXPECT_EQ(sold, std::vector<bool>{true});
    EXPECT_EQ(successWindows.size(), 1u) << "no window for a purchase paid in coins";
    // 600 - 40 + 500 = 1060. A forgotten charge would give 1100.
    EXPECT_EQ(currency.HardCurrency(), 600 - 40 + 500) << "the price is charged, then the coins granted";
}

TEST_F(ShopServicesTest, AnIconMissingFromTheAtlasKeepsItsItemOutOfTheInventory) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->Add("Coin", engine::Sprite::Emoji("🪙"));
    // Registered before `Start`, because the inventory looks up its icons while it initialises.
    // This atlas has a coin and no hammer.
    engine::Assets::Current().AddValue<SpriteAtlas>("new_currency", atlas);
    engine::LogCapture log;
    Start(false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Couldnt Load Sprite Hammer"), 1);
    EXPECT_NE(inventory.CreateInventoryItem("item_coins"), nullptr);
    EXPECT_EQ(inventory.CreateInventoryItem("item_hammers"), nullptr);
    // Adding to an item that was left out changes nothing, so the hammers stay at the 3 from the
    // configuration.
    inventory.AddItem("item_hammers", 5);
    EXPECT_EQ(currency.TownCurrency(), 3);
}

// Reward tiles and price tags load an item's icon as "<atlas>/<sprite>": a bare kind name shows a count alone.
TEST_F(ShopServicesTest, EveryShippedItemsIconNamesASpriteOfItsAtlas) {
    auto& assets = engine::Assets::Current();
    // Adds the currency atlases only when they are not there yet, as an earlier step of the
    // fixture may already have done so.
    if (!assets.Contains("Currency")) CurrencyAtlases::AddTo(assets);
    Start(false);
    auto resolves = [&](const std::string& reference) {
        // Splits at the first slash: "new_currency/Coin" asks the atlas "new_currency" for the
        // sprite "Coin". A reference without a slash names no atlas and fails.
        const size_t slash = reference.find('/');
        if (slash == std::string::npos) return false;
        auto atlas = assets.Load<SpriteAtlas>(reference.substr(0, slash));
        return atlas && atlas->GetSprite(reference.substr(slash + 1)).has_value();
    };
    const auto catalogue = nlohmann::json::parse(*engine::Resources::LoadText("Config/game_config.json"))["models"]["MyItem"];
    // Guards the loop, which would pass without checking anything if the catalogue were empty.
    ASSERT_FALSE(catalogue.empty());
    for (const auto& item : catalogue) {
        const std::string id = item["id"];
        // An item's icon is named in two places, the catalogue's record and the inventory entry
        // built from it, and either could point at a missing sprite on its own.
        EXPECT_TRUE(resolves(item.value("Icon", std::string()))) << id << "'s record names " << item.value("Icon", std::string());
        auto entry = inventory.CreateInventoryItem(id);
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_TRUE(resolves(entry->Icon)) << id << " in the inventory: " << entry->Icon;
    }
}

TEST_F(ShopServicesTest, AConfiguredIdTheCatalogueLacksIsLoggedWhenTheConfigurationLoadsAndSkipped) {
    LiveOpsInventoryConfig config;
    // "item_gems" is not in the catalogue but claims the same kind as "item_hammers". It stands
    // first, so a lookup from kind to id that kept it would send the hammer balance to an item
    // nobody has.
    config.Items = {{"item_coins", T::Coin}, {"item_gems", T::Hammer}, {"item_hammers", T::Hammer}};
    // Has to come before `Start`, which loads the configuration; the log capture is opened early
    // for the same reason.
    builtin_config::SetForRun(config, "test", "an inventory");
    engine::LogCapture log;
    Start();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "item_gems"), 1);
    EXPECT_EQ(inventory.GetCache().count("item_gems"), 0u);
    EXPECT_EQ(ProfileAmount("item_hammers"), 3) << "the hammer balance goes to the item the catalogue has";
}

TEST_F(ShopServicesTest, AnItemOfAKindSeveralIdsShareIsGrantedOnce) {
    LiveOpsInventoryConfig config;
    config.Items = {{"item_coins", T::Coin}, {"item_hammers", T::Hammer}, {"item_hints", T::Hammer}};
    builtin_config::SetForRun(config, "test", "an inventory");
    Start();
    ASSERT_EQ(inventory.GetCache().count("item_hints"), 1u);
    // Added by kind and not by id. Two ids map to hammers, and a grant through each of them would
    // give 3 + 5 + 5 = 13 instead of 8.
    inventory.AddItem(SimpleGameItem(T::Hammer, 5));
    EXPECT_EQ(currency.TownCurrency(), 3 + 5);
}

TEST(LiveOpsInventoryConfigTest, TheShippedConfigurationNamesOnlyItemsOfTheDefaultCatalogue) {
    auto shipped = LiveOpsInventoryConfig::Parse(*engine::Resources::LoadText(LiveOpsInventoryConfig::kResource), "shipped");
    auto catalogue = nlohmann::json::parse(*engine::Resources::LoadText("Config/game_config.json"))["models"]["MyItem"];
    std::set<std::string> ids;
    for (const auto& item : catalogue) ids.insert(item["id"].get<std::string>());
    // Gathers the kinds the configuration covers, so a wallet currency that has lost its entry is
    // noticed below.
    std::set<T> kinds;
    for (const SimpleInventoryItem& item : shipped.Items) {
        EXPECT_TRUE(ids.contains(item.UnnyId)) << item.UnnyId;
        kinds.insert(item.GameItemType);
    }
    for (T kind : {T::Coin, T::Hammer, T::Hint, T::Eraser, T::Freeze}) EXPECT_TRUE(kinds.contains(kind)) << ToString(kind);
    // The live-ops inventory logs an error at boot for every catalogue item the adapter does not know.
    std::set<std::string> mapped;
    for (const SimpleInventoryItem& item : shipped.Items) mapped.insert(item.UnnyId);
    // Compares whole sets, so an id missing on either side fails. The loop above catches just the
    // ids the catalogue lacks.
    EXPECT_EQ(mapped, ids);
}

TEST(LiveOpsInventoryConfigTest, AnEntryWithoutAnIdOrAKnownKindIsLoggedAndSkipped) {
    engine::LogCapture log;
    // Four entries: the first is complete, the second has no id, the third has the unknown kind 99
    // and the fourth gives its kind as the text "1". Text is not converted to a number, so one
    // entry stays and three are logged.
    auto config = LiveOpsInventoryConfig::Parse(
        R"({"Items": [{"UnnyId": "a", "GameItemType": 1}, {"GameItemType": 2}, {"UnnyId": "b", "GameItemType": 99}, {"UnnyId": "c", "GameItemType": "1"}]})",
        "test");
    ASSERT_EQ(config.Items.size(), 1u);
    EXPECT_EQ(config.Items[0].UnnyId, "a");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "skipped"), 3);
}

// A reward bag holding flags as well as currencies: the lasting no-ads, the temporary one and the skin each
// reach their own service, once, next to the coins.
TEST_F(ShopServicesTest, ABagGrantsEveryItemItHoldsOnceEachThroughItsOwnService) {
    Start();
    SkinService skins;
    // A second reward service that also knows the wallet and the skins; the fixture's own was
    // built without them and is not used here.
    GameRewardService bags{inventory, transition.Get(), bus(), &currency, &skins};
    // Makes sure the frame is not owned beforehand, or the check after the grant would prove
    // nothing.
    ASSERT_FALSE(skins.IsSkinFrameOwned("frame_gold"));
    GameItem bag(engine::Json{{"hard_currency", 50}, {"no_ads", true}, {"skin_ids", {"frame_gold"}}});
    // Set by a call of its own, so the bag now holds four things: coins, lasting no-ads, a skin
    // and two days of temporary no-ads.
    bag.SetTempNoAds(2);
    int hidden = 0;
    bags.GrantReward(bag, [&] { ++hidden; });
    Step(5);
    EXPECT_EQ(currency.HardCurrency(), 150);
    EXPECT_TRUE(products.IsNoAds()) << "the lasting no-ads";
    // Some time has passed since the grant, so the remainder is slightly under 2 days. Adding 0.5
    // before the cast rounds 1.999 to 2, where the cast alone would give 1.
    EXPECT_EQ(static_cast<int>(currency.GetNoAdsExpireTime().TotalDays() + 0.5), 2) << "the temporary no-ads";
    EXPECT_TRUE(skins.IsSkinFrameOwned("frame_gold"));
    ASSERT_EQ(successWindows.size(), 1u);
    EXPECT_EQ(successWindows[0].size(), 4u) << "coins, the skin, no-ads and the days, each shown once";
    EXPECT_EQ(hidden, 0) << "the window runs it when it hides";
}

TEST_F(ShopServicesTest, RestoringANonConsumableTwiceGrantsItsRewardOnceAndItsFlagAgain) {
    Start(false);
    ShopItemData noAds;
    noAds._itemId = "no_ads";
    noAds._reward = GameItem(engine::Json{{"no_ads", true}, {"hard_currency", 300}});
    // Puts the item into the catalogue, because a restore finds the reward by the product's id.
    repos->_itemRepo._shopItems.push_back(noAds);
    sdk::store::Product product{{"no_ads", "no_ads", ProductType::NonConsumable}, {}, "t1", "", true};

    // First restore: the flag goes on, the 300 coins make 100 into 400, and the product is noted
    // as processed.
    bus().Publish(OnRestorePurchaseSignal(&product));
    EXPECT_TRUE(products.IsNoAds());
    EXPECT_EQ(currency.HardCurrency(), 400);
    EXPECT_TRUE(PersonalDataManager::Instance().GetPersonalData<ShopPersonalData>().IsNonConsumableProcessed("no_ads"));

    // Takes the flag away as a new installation would, while the note that the product was
    // processed stays.
    products.SetNoAds(false, false);
    bus().Publish(OnRestorePurchaseSignal(&product));
    EXPECT_TRUE(products.IsNoAds());
    EXPECT_EQ(currency.HardCurrency(), 400) << "the coins are not granted again";

    engine::LogCapture log;
    sdk::store::Product unknown{{"gone", "gone", ProductType::NonConsumable}, {}, "t2", "", true};
    // Called directly, not over the bus, in order to see the return value: a product outside the
    // catalogue is refused and grants nothing.
    EXPECT_FALSE(products.OnRestorePurchase(OnRestorePurchaseSignal(&unknown)));
    EXPECT_TRUE(log.Contains("gone is not in the shop catalogue"));
    EXPECT_EQ(currency.HardCurrency(), 400);
}

TEST_F(ShopServicesTest, NoAdsOnStopsTheBannerWatcherAndRefreshesTheSafeAreaAndOffDoesNeither) {
    int refreshes = 0;
    SafeAreaService::UpdateSafeArea()->Add(testLife, [&](bool banner) {
        EXPECT_FALSE(banner);
        ++refreshes;
    });
    // Off is tried first, while the watcher is still running. After the on case it would already
    // be stopped, and off could no longer be shown to leave it alone.
    products.SetNoAds(false, true);
    EXPECT_FALSE(BannerChecker::IsStopped());
    EXPECT_EQ(refreshes, 0);
    // Off is stored as a 0; the fallback of -1 would show up if nothing had been written.
    EXPECT_EQ(OnDisk().GetInt("PrefKey_IsNoAds", -1), 0);
    products.SetNoAds(true, true);
    EXPECT_TRUE(BannerChecker::IsStopped());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(OnDisk().GetInt("PrefKey_IsNoAds"), 1);
}

TEST_F(ShopServicesTest, ACloudCopyTakesItsFlagsAsTheyStandAndKeepsAFlagOfTheWrongType) {
    products.SetNoAds(true, false);
    products.SetIsUnlockStories(true, false);
    // The copy names one flag, so that one changes from true to false, and the flag it does not
    // mention keeps its value.
    products.ProcessCloudSave(engine::Json{{"PrefKey_IsNoAds", false}});
    EXPECT_FALSE(products.IsNoAds());
    EXPECT_TRUE(products.IsUnlockStories());

    engine::LogCapture log;
    // A number where a boolean belongs. Reading the 0 as false would take away stories the player
    // has unlocked, so the old value is kept and the mismatch logged.
    products.ProcessCloudSave(engine::Json{{"PrefKey_IsUnlockStories", 0}});
    EXPECT_TRUE(products.IsUnlockStories());
    EXPECT_TRUE(log.Contains("PrefKey_IsUnlockStories is not a boolean"));
    EXPECT_EQ(products.GetCloudSaveData(), (engine::Json{{"PrefKey_IsNoAds", false}, {"PrefKey_IsUnlockStories", true}}));
}

TEST_F(ShopServicesTest, TheShopOpensAtItsPlacementAndScrollsTheHeaderToTheKindThatIsShort) {
    Start();
    shop.Initialize();
    EXPECT_EQ(header->coinPanel->CurrentValue(), 100) << "the header shows the coins at once";
    // `focus` is what the caller asks for and `scrolled` what the header ends at. They differ for
    // no-ads, which has no place in the header to scroll to, and for the footer, which asks for
    // nothing.
    struct Case {
        std::string placement;
        std::optional<T> focus;
        T scrolled;
    };
    const Case cases[] = {{"header-coins", T::Coin, T::Coin},      {"header-hammers", T::Hammer, T::Hammer},
                          {"header-noads", T::NoAds, T::None},     {"footer", std::nullopt, T::None},
                          {"revive", T::Coin, T::Coin},            {"hint_buy", T::Coin, T::Coin},
                          {"town_shuffle", T::Hammer, T::Hammer},  {"premium_building", T::Hammer, T::Hammer},
                          {"person_select", T::Coin, T::Coin}};
    for (const Case& c : cases) {
        // A new header for each case, so a focus left by the case before cannot satisfy this one.
        ShopHeader& fresh = boot.AddComponent<ShopHeader>();
        uiRoot->ShopHeader().window = &fresh;
        engine::LogCapture log;
        shop.ShowShopPopup(c.placement, c.focus);
        EXPECT_TRUE(log.Contains("[Shop] Enter main_shop from " + c.placement)) << c.placement;
        // The scroll follows some frames after the shop opens, so the focus is read after
        // stepping.
        Step(20);
        EXPECT_EQ(fresh.Focused(), c.scrolled) << c.placement;
        // Closed again so that the next case opens the shop anew instead of finding it open.
        LiveOpsSystem::Get<RemoteShopService>().remoteShop.CloseShop();
        Step();
    }
}

TEST_F(ShopServicesTest, WithoutTheLiveOpsShopATapIsLoggedAndNothingScrolls) {
    engine::LogCapture log;
    // `Start` is not called here, so there is no live-ops shop to open.
    shop.ShowShopPopup("header-coins", T::Coin);
    EXPECT_TRUE(log.Contains("[Shop] The live-ops shop is not there; header-coins opens nothing"));
    // Waits much longer than a normal scroll takes, to give a scroll that was queued by mistake
    // time to show itself.
    Step(90);
    EXPECT_EQ(header->Focused(), T::None);
    EXPECT_FALSE(log.Contains("not ready")) << "no scroll waits for a shop that never opens";
}

TEST_F(ShopServicesTest, TheShopHeaderFollowsTheCoinsAndTheOverlayCoversAStorePurchase) {
    Start(false);
    shop.Initialize();
    currency.AddHardCurrency(50, false);
    // Hammers rise by the same 50, so a coin panel that added up both currencies would show more
    // than 150.
    currency.AddTownCurrency(50, false);
    Step(60);
    EXPECT_EQ(header->coinPanel->CurrentValue(), 150);

    // The start signal raises the overlay and the failure signal takes it down; without the second
    // the player would stay behind a covered screen after cancelling.
    bus().Publish(OnPurchaseStartSignal(nullptr));
    bus().Publish(OnPurchaseFailedSignal(sdk::store::PurchaseFailureReason::UserCancelled));
    Step(40);
    EXPECT_EQ(overlay, (std::vector<std::string>{"show", "hide"}));

    shop.Dispose();
    currency.AddHardCurrency(50, false);
    // The same wait as before, so a panel that still followed the wallet would have had time to
    // reach 200.
    Step(60);
    EXPECT_EQ(header->coinPanel->CurrentValue(), 150) << "a disposed shop follows nothing";
}

}  // namespace
