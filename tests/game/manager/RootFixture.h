#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analytics/AnalyticManager.h"
#include "analytics/BaseAnalyticClient.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "foundation/ui/BaseHapticManager.h"
#include "game/GameFixture.h"
#include "game/GameManager.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupContainer.h"
#include "liveops/OfferPopupService.h"
#include "platform/IAPManager.h"
#include "sdk/core/SdkSettings.h"
#include "support/FileText.h"

// A game manager made from its prefab on a fresh data folder, with the shipped configuration (or one changed
// by the test, written where the live-ops stand-in reads it).
class RootTest : public GameTest {
protected:
    // A new run on the fresh data folder, so the live-ops service listens to this run's configuration stand-in.
    // The player is long past the first hours without interstitials, unless a test says otherwise.
    RootTest() {
        Restart();
        engine::Prefs::Current().SetString("first_login_time", "946684800");
        engine::Prefs::Current().Save();
    }

    kinloom::GameManager& Root() {
        kinloom::GameManager* gm = kinloom::GameManager::Instance();
        if (!gm) throw std::runtime_error("no game manager");
        return *gm;
    }
    // Initialised, with the configuration applied.
    kinloom::GameManager& Started() {
        auto& gm = Root();
        gm.Initialize();
        EXPECT_TRUE(StepUntil([&] { return gm.LiveOpsInitialized(); }));
        // No scene is loaded: offer popups need a container of their own, as every scene has.
        if (!kinloom::LiveOpsSystem::Get<kinloom::OfferPopupService>().GetOfferPopupContainer()) kinloom::OfferPopupContainer::Create();
        return gm;
    }
    // Started, with `client` hearing the analytics and the store ready.
    kinloom::GameManager& StoreReady(kinloom::BaseAnalyticClient& client) {
        auto& gm = Started();
        gm.AnalyticManager()->AddClient(&client);
        EXPECT_TRUE(StepUntil([&] { return gm.IAPManager()->IsInitialized(); }));
        Step(1);
        return gm;
    }
    static void Behave(const std::string& section, engine::Json value) {
        sdk::SdkSettings::Current().SetSection(section, std::move(value));
    }
    // The shipped configuration with the experiment values changed by `change`, as the data folder's own.
    void WriteConfig(const std::function<void(engine::Json& experiments)>& change) {
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        change(doc["models"]["ExperimentConfigs"][0]);
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
    }
};

// Every event the game sends, by name and arguments.
class RecordingClient : public kinloom::BaseAnalyticClient {
public:
    kinloom::AnalyticType Type() const override { return kinloom::AnalyticType::Game; }
    std::vector<kinloom::AnalyticEvent> events;
    const kinloom::AnalyticEvent* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    // The advertisements' own reports (display, failure, revenue), for tests about what the game sends beside.
    static bool IsAdEvent(const std::string& name) {
        return name == "TrackAdRevenue" || name.rfind("RV", 0) == 0 || name.rfind("Interstitial", 0) == 0 ||
               name.rfind("IntOpen", 0) == 0 || name.rfind("Banner", 0) == 0;
    }
    std::vector<std::string> NamesBesideAds() const {
        std::vector<std::string> names;
        for (const auto& e : events)
            if (!IsAdEvent(e.name)) names.push_back(e.name);
        return names;
    }

protected:
    void Send(const kinloom::AnalyticEvent& event) override { events.push_back(event); }
};

// Haptics that write each light pulse into a shared journal, so a test sees it beside the handlers' steps.
class JournalHaptics : public kinloom::BaseHapticManager {
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void DoHapticLight() override {
        if (journal) journal->push_back("haptic");
    }
};

// A root whose light pulses go into `journal`, started, with one frame stepped so its views have wired their
// buttons.
class JournalledRootTest : public RootTest {
protected:
    kinloom::GameManager& StartedWithJournal() {
        auto& gm = Root();
        auto& haptics = gm.GetSceneObject().AddComponent<JournalHaptics>();
        haptics.journal = &journal;
        gm._hapticManager = &haptics;
        Started();
        Step(1);
        return gm;
    }
    std::vector<std::string> journal;
};
