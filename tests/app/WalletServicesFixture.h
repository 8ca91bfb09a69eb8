#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticService.h"
#include "app/CurrencyService.h"
#include "app/DailyChallengeService.h"
#include "app/LocalReposService.h"
#include "app/ProductService.h"
#include "app/ProgressService.h"
#include "app/signals/CurrencyChangedSignal.h"
#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Lifetime.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "foundation/config/DataEditor.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "platform/IapService.h"
#include "sdk/liveops/ConfigService.h"
#include "app/RegisterAll.h"
#include "engine/Engine.h"
#include "foundation/ui/rewards/CurrencyAtlases.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

// An analytics client that keeps what it is sent.
class RecordingAnalyticClient : public kinloom::BaseAnalyticClient {
public:
    kinloom::AnalyticType Type() const override { return kinloom::AnalyticType::Game; }
    std::vector<std::string> events;

protected:
    void Send(const kinloom::AnalyticEvent& event) override { events.push_back(event.name + " " + event.params.dump()); }
};

// The newer generation's wallet and product services made as the global scope makes them, on a headless
// engine with a fresh data folder, a clock the test moves, and the live-ops stand-in over a small catalogue
// (its registry is started by the test, once the data folder is the test's).
class WalletServicesTest : public testsupport::EngineFixture {
protected:
    static void Prepare(engine::Engine& engine) {
        kinloom::RegisterAll(engine.GetRegistry());
        kinloom::CurrencyAtlases::AddTo(engine.GetAssets());
    }

    WalletServicesTest() : EngineFixture(&Prepare) {
        engine::DataFolder::Set(dir.Path());
        kinloom::PersonalDataManager::ResetInstance();
        sdk::liveops::ConfigService::ResetInstance();
        kinloom::DataEditor::Reset();
        engine::Clock::SetGame(&clock);
        analytics->AddClient(&analyticsClient);
        recording = bus().Subscribe<kinloom::CurrencyChangedSignal>(
            [this](const kinloom::CurrencyChangedSignal& s) { signals.push_back({s.Type, s.Value}); });
        products.Initialize();
        currency.Initialize();
    }
    ~WalletServicesTest() override {
        engine::Clock::SetGame(nullptr);
        kinloom::PersonalDataManager::ResetInstance();
        sdk::liveops::ConfigService::ResetInstance();
        kinloom::DataEditor::Reset();
        engine::DataFolder::Reset();
    }

    static engine::MessageBus& bus() { return engine::MessageBus::Current(); }
    static engine::Prefs& Prefs() { return engine::Prefs::Current(); }
    // What a fresh run would read from disk.
    static engine::Prefs OnDisk() { return engine::Prefs(engine::Prefs::Current().File()); }

    // The catalogue of the live-ops stand-in: the shipped item ids, start currencies and the given extra models,
    // in a run of the newer generation unless `newerGeneration` is false.
    static nlohmann::ordered_json Config(const std::string& startCurrencies = "", const std::string& extraModels = "",
                                         bool newerGeneration = true) {
        std::string ids, items;
        if (!startCurrencies.empty()) {
            items = startCurrencies;
            ids = R"("start_0", "start_1")";
        }
        return nlohmann::ordered_json::parse(R"({"models": {
            "MyItem": [{"id": "item_coins", "Name": "Coins"}, {"id": "item_hammers", "Name": "Hammers"},
                       {"id": "item_hints", "Name": "Hint"}, {"id": "item_erasers", "Name": "Eraser"},
                       {"id": "item_freezes", "Name": "Freeze"}, {"id": "item_event_currency", "Name": "Event"}],
            "SimpleGameItem": [)" + items + R"(],
            "General": [{"id": "general", "StartCurrencies": [)" + ids + R"(]}],
            "ExperimentConfigs": [{"id": "experiments", "RedesignGroup": )" +
                                             (newerGeneration ? "true" : "false") + "}]" + extraModels + "}}");
    }
    // The configuration is ready, as the start-up announces it.
    void StartWith(const nlohmann::ordered_json& config) {
        std::ofstream(dir.Path() / "fixture_config.json") << config.dump();
        sdk::liveops::ConfigService::Instance().SetConfigOverride(dir.Path() / "fixture_config.json");
        kinloom::DataEditor::Init();
        sdk::liveops::ConfigService::Instance().Models().SetDocument(engine::Json::parse(config.dump()));
        kinloom::DataEditor::PrepareGeneratedData();
        // The registry exists before the first scene, as the boot makes it.
        kinloom::LiveOpsSystem::Current().Initialize();
        currency.InitializeAfterBalancy();
    }
    // The live-ops service started over the configuration.
    void StartLiveOps() {
        kinloom::LiveOpsSystem::Get<kinloom::LiveOpsService>().Initialize();
        Step(5);
    }
    std::vector<std::pair<kinloom::GameItemType, int>> TakeSignals() { return std::exchange(signals, {}); }

    testsupport::TempDir dir;
    engine::ManualClock clock{engine::DateTime(2026, 3, 10, 10, 0, 0, engine::DateTimeKind::Utc)};
    RecordingAnalyticClient analyticsClient;
    engine::SceneObject& boot = engine::SceneObject::Create("Boot");
    engine::Ref<kinloom::AnalyticService> analytics = &boot.AddComponent<kinloom::AnalyticService>();
    engine::Ref<kinloom::LocalReposService> repos = &boot.AddComponent<kinloom::LocalReposService>();
    kinloom::IapService iap{bus()};
    kinloom::ProgressService progress{bus()};
    kinloom::DailyChallengeService daily{*repos, progress, [] { return false; }};
    kinloom::ProductService products{repos.Get(), &iap, nullptr, nullptr, bus(), &daily};
    kinloom::CurrencyService currency{bus(), &products, &daily, analytics.Get()};
    std::vector<std::pair<kinloom::GameItemType, int>> signals;
    engine::Lifetime testLife;
    engine::Subscription recording;
};
