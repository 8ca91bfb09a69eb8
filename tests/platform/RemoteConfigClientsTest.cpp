/*
 * Runs the same checks against two remote configuration clients, held through one pointer to
 * BaseRemoteConfigManager. A test writes a JSON file, calls Make for a restarted engine and a new
 * client, then starts the client and steps until it is initialized and has reported through its
 * callback. Values are read back with the typed getters, where getting the passed default means
 * that nothing was activated or the key did not fit. Tests that need a failure put it into
 * SdkSettings between Make and the client's first call.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "platform/BaseRemoteConfigManager.h"
#include "platform/GameServicesManager.h"
#include "platform/GameServicesRemoteConfigManager.h"
#include "sdk/core/SdkSettings.h"
#include "sdk/gameservices/GameServicesCore.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "PlatformFixture.h"

using namespace kinloom;

namespace {

// Both remote-configuration clients over the remote-configuration stand-in's file.
class RemoteConfigClientsTest : public platformtest::PlatformTest {
protected:
    // TearDown calls this ahead of headless_.End(), so the client is destroyed while the engine it
    // subscribed with is still running.
    void BeforeEnd() override { client.reset(); }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next call can read it. Opening it truncates, so a second write replaces the first.
    void WriteRemote(const std::string& json) { std::ofstream(dir / sdk::RemoteConfig::kFileName) << json; }
    // A fresh run with the named client; `updates` counts its ConfigsUpdatedCallback.
    void Make(bool second) {
        // The previous client goes before the restart takes away the engine its callback was added
        // with.
        client.reset();
        headless_.Restart();
        updates = 0;
        if (second) client = std::make_unique<GameServicesRemoteConfigManager>(services);
        else client = std::make_unique<BaseRemoteConfigManager>();
        // Subscribing here, ahead of any Initialize or FetchConfigs, means the first report is
        // counted too.
        client->ConfigsUpdatedCallback.Add(GetEngine(), [this] { ++updates; });
    }
    // Gives up after 60 and returns false. An earlier report satisfies the count, so this tells
    // something about a start only after Make has zeroed updates.
    bool Started() {
        return StepUntil([this] { return client->IsInitialized() && updates > 0; }, 60);
    }

    // Outlives each client: Make replaces the client but keeps this object, and being declared
    // first it is also destroyed last.
    GameServicesManager services;
    std::unique_ptr<BaseRemoteConfigManager> client;
    int updates = 0;
};

// Each value differs from the default listed for it in the test below, so a getter that fell back
// to its default cannot pass. The key appopen_min_pause_duration is left out on purpose for the
// absent-key check.
const char* kRemote = R"({"experiment_name": "ads_test", "experiment_cohort": "b", "interstitial_cooldown": 30.5,
    "interstitial_reset_after_rv": true, "int_start_level_android": 9, "banner_menu_enabled": true,
    "appopen_boot_start_count": 3, "appopen_boot_step": 2, "appopen_splash_duration": 1.5, "race_payment_type": 1})";

TEST_F(RemoteConfigClientsTest, TheTenKeysReadWithTheirTypesAndTheCallersDefaultOtherwise) {
    using Value = std::variant<std::string, int, float, bool>;
    // Both values of a row must hold the same alternative, because the default's type picks the
    // getter. The row with 30.5f and 45.0f goes through GetFloatValue, and comparing the variants
    // also compares which alternative they hold.
    struct Key {
        const char* key;
        Value remote;
        Value def;
    };
    const Key keys[] = {
        {"experiment_name", std::string("ads_test"), std::string()},   {"experiment_cohort", std::string("b"), std::string()},
        {"interstitial_cooldown", 30.5f, 45.0f},                       {"interstitial_reset_after_rv", true, false},
        {"int_start_level_android", 9, 6},                             {"banner_menu_enabled", true, false},
        {"appopen_boot_start_count", 3, 5},                            {"appopen_boot_step", 2, 4},
        {"appopen_splash_duration", 1.5f, 2.0f},                       {"race_payment_type", 1, 0},
    };
    auto read = [this](const char* key, const Value& def) -> Value {
        return std::visit(
            [&](const auto& d) -> Value {
                using T = std::decay_t<decltype(d)>;
                // The parameter is a const reference, so its type is decayed before the
                // comparison. The branches are resolved at compile time because a getter's call
                // need not compile for the other types, such as GetStringValue with an int
                // default.
                if constexpr (std::is_same_v<T, std::string>) return client->GetStringValue(key, d);
                else if constexpr (std::is_same_v<T, int>) return client->GetIntValue(key, d);
                else if constexpr (std::is_same_v<T, float>) return client->GetFloatValue(key, d);
                else return client->GetBoolValue(key, d);
            },
            def);
    };
    WriteRemote(kRemote);
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "game services" : "mobile analytics");
        Make(second);
        for (const Key& k : keys) EXPECT_EQ(read(k.key, k.def), k.def) << k.key << ": before the start";
        client->Initialize();
        // No frame has been stepped since Initialize, so the file's values must not show yet.
        for (const Key& k : keys) EXPECT_EQ(read(k.key, k.def), k.def) << k.key << ": before the first activation";
        ASSERT_TRUE(Started());
        for (const Key& k : keys) EXPECT_EQ(read(k.key, k.def), k.remote) << k.key;
        EXPECT_EQ(client->GetIntValue("appopen_min_pause_duration", 7), 7) << "absent from the file";
        // Capturing starts after the earlier reads, so the single error counted below belongs to
        // the mistyped read alone.
        engine::LogCapture log;
        EXPECT_EQ(client->GetIntValue("experiment_name", 4), 4) << "a text read as a number";
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "experiment_name"), 1);
    }
}

TEST_F(RemoteConfigClientsTest, AFetchBeforeTheStartOnlyStartsAndEveryFetchReportsAFailedOneToo) {
    WriteRemote(R"({"race_payment_type": 2})");
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "game services" : "mobile analytics");
        Make(second);
        // Initialize is not called here: the fetch itself has to start the client. The 20 further
        // steps give a wrongly queued second fetch time to raise the count to 2.
        client->FetchConfigs();
        ASSERT_TRUE(Started());
        Step(20);
        EXPECT_EQ(updates, 1) << "the start's own fetch, no second one";
        EXPECT_EQ(client->GetIntValue("race_payment_type", 0), 2);

        Make(second);
        // Set ahead of Initialize so that the start's own fetch already fails. The client must
        // still report, or code waiting for the callback would hang.
        sdk::SdkSettings::Current().SetSection("remote_config", {{"fetch", {{"fail", true}}}});
        client->Initialize();
        EXPECT_TRUE(StepUntil([this] { return updates == 1; }, 60)) << "a failed fetch still reports";
        client->FetchConfigs();
        EXPECT_TRUE(StepUntil([this] { return updates == 2; }, 60));
        // The file says 2, so getting 8 back shows that neither failed fetch let a value through.
        EXPECT_EQ(client->GetIntValue("race_payment_type", 8), 8) << "nothing activated";
    }
}

TEST_F(RemoteConfigClientsTest, TheMobileClientFetchesAtMostEveryHalfHourAndRequestsNoToken) {
    WriteRemote(R"({"race_payment_type": 2, "experiment_name": "x"})");
    Make(false);
    client->Initialize();
    ASSERT_TRUE(Started());
    // 1800 seconds is the half hour of the test's name.
    EXPECT_EQ(sdk::RemoteConfig::Current().GetSettings().minimumFetchIntervalSeconds, 1800);
    EXPECT_EQ(client->InstallationToken(), "");
    EXPECT_EQ(client->GetKeyValueStrings(), "race_payment_type : 2\nexperiment_name : x\n") << "in the file's order";
    WriteRemote(R"({"race_payment_type": 5})");
    // This fetch falls inside the interval: it still reports, taking updates from 1 to 2, but the
    // value stays 2 although the file now says 5.
    client->FetchConfigs();
    ASSERT_TRUE(StepUntil([this] { return updates == 2; }, 60));
    EXPECT_EQ(client->GetIntValue("race_payment_type", 0), 2) << "a level start a minute later reads no new file";
}

TEST_F(RemoteConfigClientsTest, TheGameServicesClientStaysUnstartedAfterAFailedStartAndStartsAgainAtTheNextCall) {
    WriteRemote(R"({"race_payment_type": 2})");
    struct Case {
        const char* name;
        const char* section;
        const char* request;
    };
    // Each case fails one of the two requests a start is made of, once, and lets the repeat
    // succeed.
    for (Case c : {Case{"services start", "game_services", "init"}, {"anonymous sign-in", "game_services", "sign_in"}}) {
        SCOPED_TRACE(c.name);
        Make(true);
        sdk::SdkSettings::Current().SetSection(c.section, {{c.request, {{"delay", 100}, {"script", {"fail", "ok"}}}}});
        // The delay keeps the first request pending, so the second call arrives in the middle of a
        // start and must join it instead of making another.
        client->Initialize();
        client->Initialize();
        Step(30);
        auto& core = sdk::gameservices::GameServicesCore::Current();
        EXPECT_FALSE(client->IsInitialized());
        EXPECT_EQ(updates, 0);
        EXPECT_EQ(client->GetIntValue("race_payment_type", 7), 7);
        client->FetchConfigs();
        ASSERT_TRUE(Started());
        EXPECT_EQ(client->GetIntValue("race_payment_type", 7), 2);
        EXPECT_EQ(core.Environment(), "production");
        // When init fails, the services start twice. When the sign-in fails, the services are
        // already up and just the sign-in is repeated, so the count stays 1. The std::string makes
        // this a comparison of text, not of pointers.
        EXPECT_EQ(core.Starts(), c.request == std::string("init") ? 2 : 1) << "one start per try, none while one runs";
        EXPECT_TRUE(core.IsSignedIn());
        EXPECT_EQ(client->GetKeyValueStrings(), "") << "these services list no keys";
    }
}

}  // namespace
