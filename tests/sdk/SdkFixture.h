#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/liveops/ConfigService.h"
#include "support/EngineFixture.h"
#include "support/FileText.h"
#include "support/TempDir.h"

// A headless engine on a fresh data folder, with the game clock on a manual clock.
class SdkTest : public testsupport::EngineFixture {
protected:
    SdkTest() {
        engine::Log::SetConsoleEnabled(false);
    }
    ~SdkTest() override {
        engine::Clock::SetGame(nullptr);
        engine::DataFolder::Reset();
        engine::Log::SetConsoleEnabled(true);
    }
    void SetUp() override {
        engine::DataFolder::Set(dir.Path());
        headless_.Restart();
        engine::Clock::SetGame(&clock);
    }
    // A new run on the same data folder (the engine's end resets the game clock).
    void Restart() {
        headless_.Restart();
        engine::Clock::SetGame(&clock);
    }

    static std::string Read(const std::filesystem::path& p) { return testsupport::ReadFile(p); }
    static void Write(const std::filesystem::path& p, const std::string& text) { testsupport::WriteFile(p, text); }
    void Behave(const std::string& section, engine::Json value) {
        sdk::SdkSettings::Current().SetSection(section, std::move(value));
    }

    testsupport::TempDir dir;
    engine::ManualClock clock{engine::DateTime::FromUnixSeconds(1'700'000'000)};
};

// The live-ops service over a small configuration written as the --config file; the service's own models
// are registered as the game's schema would register them.
class LiveOpsSdkTest : public SdkTest {
protected:
    static constexpr int64_t kNow = 1'700'000'000;

    void UseConfig(const engine::Json& doc) {
        Write(dir / "fixture_config.json", engine::json::Dump(doc));
        Service().SetConfigOverride(dir / "fixture_config.json");
        Service().SetStorageHooks({.prepareModelsAndData = [] { RegisterModels(); }});
    }
    static void RegisterModels() {
        auto& m = sdk::liveops::ConfigService::Instance().Models();
        m.Register<sdk::liveops::GameEvent>("GameEvent");
        m.Register<sdk::liveops::Offer>("Offer");
        m.Register<sdk::liveops::OfferGroup>("OfferGroup");
        m.Register<sdk::liveops::StoreItem>("StoreItem");
        m.Register<sdk::liveops::StorePage>("StorePage");
        m.Register<sdk::liveops::StoreSlot>("StoreSlot");
        m.Register<sdk::liveops::Item>("Item");
    }
    static sdk::liveops::ConfigService& Service() { return sdk::liveops::ConfigService::Instance(); }
    // Starts the service and runs the frames it takes to be ready.
    void StartService() {
        ASSERT_TRUE(Service().Init(GetEngine().GetLifetime(), {}));
        Step(3);
        ASSERT_TRUE(Service().IsInitialized());
    }

    // Two items, a chain of two store items, a one-purchase offer in a window, and a page with one slot
    // limited to one purchase a day.
    static engine::Json Fixture() {
        return engine::Json::parse(R"({
          "models": {
            "Item": [{"id": "coin", "Name": "Coin"}, {"id": "hammer", "Name": "Hammer"}],
            "StoreItem": [
              {"id": "si_coins", "Name": "Coins", "Price": {"Type": 1, "Items": [{"ItemId": "hammer", "Count": 2}]},
               "Reward": [{"ItemId": "coin", "Count": 100}]},
              {"id": "si_pack", "Name": "Pack", "Price": {"Type": 0, "ProductId": "com.kinloom.pack"},
               "Reward": [{"ItemId": "coin", "Count": 500}]},
              {"id": "si_ad", "Name": "Ad", "Price": {"Type": 2, "Ads": 2}, "Reward": [{"ItemId": "coin", "Count": 5}]},
              {"id": "si_c1", "Name": "C1", "Price": {"Type": 1}}, {"id": "si_c2", "Name": "C2", "Price": {"Type": 1}}
            ],
            "Offer": [{"id": "tlo", "Name": "Weekend", "StoreItem": "si_pack", "Duration": 3600, "Limit": 1}],
            "OfferGroup": [{"id": "chain", "Name": "Chain", "StoreItems": ["si_c1", "si_c2"]}],
            "GameEvent": [
              {"id": "ev_weekend", "Name": "Weekend", "StartTime": 1699999000, "EndTime": 1700100000, "Offers": ["tlo"]},
              {"id": "ev_always", "Name": "Always", "Offers": ["chain"]},
              {"id": "ev_later", "Name": "Later", "StartTime": 1800000000, "Offers": []}
            ],
            "StoreSlot": [{"id": "slot_coins", "StoreItem": "si_coins", "LimitPerCycle": 1, "CycleSeconds": 86400}],
            "StorePage": [{"id": "page_main", "Name": "Main", "Slots": ["slot_coins"]}]
          },
          "liveops": {
            "abTests": [{"name": "shop_layout", "status": 1, "variant": "grid"}, {"name": "old", "status": 2, "variant": "a"}],
            "segments": ["payers"]
          }
        })");
    }
};
