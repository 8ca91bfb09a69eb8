/*
 * Gives the live-ops tests a fake wallet, a fake store and a started system over a temporary data
 * folder and a fixed clock. Boot writes the configuration as JSON into that folder, points the
 * config service at it and then starts the services, so a test changes the setup through
 * liveOpsSection or editConfig and boots again. The wallet and the store are not connected by the
 * fixture: a test creates them and hands them to the services it needs. Data folder, clock and log
 * switch are global, so TearDown puts them back.
 */
#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <map>

#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "foundation/config/DataEditor.h"
#include "liveops/InventoryService.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupContainer.h"
#include "liveops/OfferPopupTemplates.h"
#include "liveops/PurchaseService.h"
#include "liveops/RewardService.h"
#include "sdk/liveops/ConfigService.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

// The game's wallet for the live-ops services: balances by item id; rewards are added to them.
class TestWallet : public kinloom::IInventoryAdapter, public kinloom::IRewardAdapter {
public:
    // The lifetime is a member, so it ends together with the adapter. Tests keep adapters as
    // locals, which are destroyed before TearDown ends the engine.
    engine::Lifetime& GetLifetime() override { return lifetime; }
    engine::Callback<const std::string&, int>& OnItemAmountChangedEvent() override { return changed; }
    // An id without a balance gives null, even if the catalogue knows it. item_gems starts out
    // that way.
    std::shared_ptr<kinloom::UnnyInventoryItem> CreateInventoryItem(const std::string& id) override {
        auto it = balances.find(id);
        return it == balances.end() ? nullptr : std::make_shared<kinloom::UnnyInventoryItem>(id, it->second);
    }
    // Stops at zero, so taking 50 from 49 leaves 0. A charge made without checking the balance
    // shows up as a 0 where the test expects 49.
    void RemoveItem(const std::string& id, int amount) override { Set(id, std::max(0, balances[id] - amount)); }
    // Looks before it indexes, because operator[] would insert the id with 0, and
    // CreateInventoryItem would then find an item the wallet never held.
    int GetItemAmount(const std::string& id) override { return balances.count(id) ? balances[id] : 0; }
    // Counts calls, not items, so a reward of two items raises grants by one. Items new to the
    // wallet start from 0.
    void GrantReward(const kinloom::RewardInfo& info) override {
        ++grants;
        for (const auto& item : info.Items) Set(item->UnnyId, balances[item->UnnyId] + item->Amount);
    }
    // Stores before it notifies, so a listener that reads the wallet sees the new amount. Writing
    // to balances directly raises no event.
    void Set(const std::string& id, int amount) {
        balances[id] = amount;
        changed.Invoke(id, amount);
    }

    // Enough for one si_hammers purchase, which costs 50 coins and 1 hammer.
    std::map<std::string, int> balances{{"item_coins", 100}, {"item_hammers", 3}};
    int grants = 0;
    engine::Callback<const std::string&, int> changed;
    engine::Lifetime lifetime;
};

// The game's store: takes the money at once, counting the payments; knows the price texts of `prices`.
class TestStore : public kinloom::IPurchaseAdapter {
public:
    engine::Lifetime& GetLifetime() override { return lifetime; }
    bool IsInitialized() override { return ready; }
    // The product list is ignored. ready is set before the callback, so code run from done already
    // sees an initialised store.
    void InitializeWithProducts(const std::vector<sdk::liveops::Product>&, std::function<void()> done) override {
        ready = true;
        done();
    }
    // Answers inside the call and accepts each payment. A purchase refused before the store is
    // reached therefore leaves no entry in payments.
    void Purchase(const std::string& productId, std::function<void(bool)> done) override {
        payments.push_back(productId);
        done(true);
    }
    // prices is empty by default, so a product has no price text until a test adds one.
    std::optional<kinloom::ProductInfo> GetProductInfo(const std::string& id) override {
        auto it = prices.find(id);
        if (it == prices.end()) return std::nullopt;
        kinloom::ProductInfo info;
        info.ProductID = id;
        info.LocalizedPriceString = it->second;
        return info;
    }
    bool ready = false;
    std::vector<std::string> payments;
    std::map<std::string, std::string> prices;
    engine::Lifetime lifetime;
};

// A started live-ops system over a small configuration: two popup offers of one event for "ReturnHome",
// shop slots sold for coins (one of them for temporary no-ads days, one once a day) and a once-a-day pack
// sold for real money.
class LiveOpsTest : public testsupport::EngineFixture {
protected:
    // ev_home starts 100 seconds before this moment, so its offers are already running at boot.
    static constexpr int64_t kNow = 1'700'000'000;

    // The data folder has to be set before the engine restarts, or the run would not begin on the
    // temporary one. Console logging is off during the tests; LogCapture is what they read.
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::DataFolder::Set(dir.Path());
        headless_.Restart();
        Boot();
    }
    // The engine ends first, while its clock and folder are still in place. The global clock
    // pointer is then cleared because it points to a member that dies with the fixture.
    void TearDown() override {
        headless_.End();
        engine::Clock::SetGame(nullptr);
        engine::DataFolder::Reset();
        engine::Log::SetConsoleEnabled(true);
    }
    // A new run on the same data folder, started again.
    void RestartGame() {
        // The folder, the clock and the two configuration hooks survive, so the new run meets what
        // the old one saved.
        headless_.Restart();
        Boot();
    }
    // Stops before LiveOpsService is initialised, so a test can act while no profile is loaded
    // yet.
    void RestartGameWithoutStart() {
        headless_.Restart();
        Boot(false);
    }
    // Runs in a fixed order: clock, configuration file, config override, then the services that
    // read them. With start set to false, the popup templates and their container are left out
    // too.
    void Boot(bool start = true) {
        engine::Clock::SetGame(&clock);
        nlohmann::ordered_json doc = Config();
        if (!liveOpsSection.is_null()) doc["liveops"] = liveOpsSection;
        // Runs last, so a test's change also sees the liveops section and can override it.
        if (editConfig) editConfig(doc);
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the config service gets its path.
        std::ofstream(dir / "fixture_config.json") << doc.dump();
        sdk::liveops::ConfigService::Instance().SetConfigOverride(dir / "fixture_config.json");
        kinloom::DataEditor::Init();
        kinloom::LiveOpsSystem::Current().Initialize();
        if (!start) return;
        kinloom::LiveOpsSystem::Get<kinloom::LiveOpsService>().Initialize();
        // Offer popups are made in the scene's container, from their templates.
        kinloom::OfferPopupTemplates::Register(GetEngine().GetRegistry());
        kinloom::OfferPopupContainer::Create();
        // The start finishes over several frames. Tests begin after these steps and can expect
        // loaded profiles.
        Step(5);
    }
    static nlohmann::ordered_json Config() {
        // Tests depend on these numbers and on the order of lists. The page holds slot_once third
        // and slot_pack fourth, which makes them Slot2 and Slot3 in the shop window. si_hammers
        // turns 3 hammers into 3 - 1 + 5 = 7.
        return nlohmann::ordered_json::parse(R"({
          "models": {
            "MyItem": [{"id": "item_coins", "Name": "Coins"}, {"id": "item_hammers", "Name": "Hammers"},
                       {"id": "item_no_ads_day", "Name": "NoAdsDay"}, {"id": "item_gems", "Name": "Gems"}],
            "ShopSettings": [{"id": "shop_settings", "HardCurrencies": ["item_coins"], "SoftCurrencies": ["item_hammers"],
                              "TemporaryNoAds": [{"Item": "item_no_ads_day", "SecondsPerItem": 86400}]}],
            "MyStoreItem": [
              {"id": "si_hammers", "Name": "Hammers", "Price": {"Type": 1, "Items": [{"ItemId": "item_coins", "Count": 50}, {"ItemId": "item_hammers", "Count": 1}]},
               "Reward": [{"ItemId": "item_hammers", "Count": 5}]},
              {"id": "si_noads", "Name": "No ads", "Price": {"Type": 1, "Items": [{"ItemId": "item_coins", "Count": 10}]},
               "Reward": [{"ItemId": "item_no_ads_day", "Count": 2}]},
              {"id": "si_pack", "Name": "Pack", "Price": {"Type": 0, "ProductId": "pack_1"},
               "Reward": [{"ItemId": "item_hammers", "Count": 10}]},
              {"id": "120", "Name": "store.daily_gift", "Price": {"Type": 1}, "Reward": [{"ItemId": "item_coins", "Count": 20}, {"ItemId": "item_gems", "Count": 2}]},
              {"id": "121", "Name": "store.hammer_pack", "Price": {"Type": 1, "Items": [{"ItemId": "item_coins", "Count": 50}, {"ItemId": "item_hammers", "Count": 1}]},
               "Reward": [{"ItemId": "item_coins", "Count": 20}, {"ItemId": "item_gems", "Count": 2}]},
              {"id": "5", "Name": "store.big", "Price": {"Type": 1}, "Reward": [{"ItemId": "item_coins", "Count": 20}, {"ItemId": "item_gems", "Count": 2}]}
            ],
            "MyShopSlot": [{"id": "slot_hammers", "StoreItem": "si_hammers"}, {"id": "slot_noads", "StoreItem": "si_noads"},
                           {"id": "slot_once", "StoreItem": "si_hammers", "LimitPerCycle": 1, "CycleSeconds": 86400},
                           {"id": "slot_pack", "StoreItem": "si_pack", "LimitPerCycle": 1, "CycleSeconds": 86400}],
            "MyShopSection": [{"id": "page_main", "Name": "Main", "Slots": ["slot_hammers", "slot_noads", "slot_once", "slot_pack"]}],
            "TLOPopupUI": [{"id": "popup_ui", "Name": "Popup", "Asset": "TLOPopup"}],
            "OfferTLO": [{"id": "tlo_a", "Name": "Starter", "StoreItem": "si_hammers", "PopupUI": "popup_ui", "Priority": 1},
                         {"id": "tlo_b", "Name": "Quiet", "StoreItem": "si_noads", "PopupUI": "popup_ui", "Priority": 2,
                          "Duration": 600}],
            "LiveGameEvent": [{"id": "ev_home", "Name": "Home", "StartTime": 1699999900, "Offers": ["tlo_a", "tlo_b"]}],
            "PopupEventPlacement": [{"id": "pl_home", "PlacementName": "ReturnHome", "Events": ["ev_home"], "Frequency": 0,
                                     "MaxPopups": 2, "SessionLimit": 0}],
            "OfferPopupSettings": [{"id": "offer_popups", "EventPlacements": ["pl_home"]}]
          },
          "localization": {"en": {"store.daily_gift": "Daily Gift", "store.hammer_pack": "Hammer Pack", "store.big": "<b>Big</b> Pack"}}
        })");
    }

    // The service's own section (A/B tests, segments), when a test sets one.
    nlohmann::ordered_json liveOpsSection;
    // Changes a test makes to the configuration before each boot.
    std::function<void(nlohmann::ordered_json&)> editConfig;
    // Googletest makes a new fixture object for each test, so tests share no files, while restarts
    // inside one test do.
    testsupport::TempDir dir;
    // Stepping frames does not move this clock; tests advance it themselves, which lets them
    // expect exact seconds.
    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(kNow)};
};
