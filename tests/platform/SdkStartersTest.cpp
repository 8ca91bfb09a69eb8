/*
 * Checks that the ad mediation and attribution SDKs are started once and report once however often
 * their starters are called, and that they receive the configured keys and options. Generation
 * hides two pairs of starter classes behind closures, so one test body drives both pairs. The
 * fixture owns the starters, and the closures reach them through it. A second test covers a failed
 * attribution start followed by a retry.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "liveops/LiveOpsService.h"
#include "platform/AdMediationService.h"
#include "platform/AttributionService.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/attribution/Attribution.h"
#include "sdk/core/EventLog.h"
#include "sdk/core/PlatformSettings.h"
#include "sdk/core/SdkSettings.h"
#include "PlatformFixture.h"

using namespace kinloom;

namespace {

// One generation's pair of starters, behind the same few calls.
struct Generation {
    const char* name;
    // Has to be called before the other closures, which dereference the pointers it fills.
    std::function<void()> make;
    std::function<void()> startMediation;
    std::function<bool()> mediationReady;
    // Returns a reference to the starter's own callback, so Add subscribes to that object and not
    // to a copy. The lambdas spell out their return type for this, since a deduced one would drop
    // the reference.
    std::function<engine::Callback<>&()> mediationCallback;
    std::function<void()> startAttribution;
    std::function<bool()> attributionReady;
    std::function<engine::Callback<>&()> attributionCallback;
};

class SdkStartersTest : public platformtest::PlatformTest {
protected:
    // Runs before the engine ends. Resetting a pointer that a test left empty does nothing.
    void BeforeEnd() override { oldMediation.reset(), oldAttribution.reset(), newMediation.reset(), newAttribution.reset(); }
    // The SDKs answer a few frames after they are asked, so a second call can come first.
    static void SlowSdks() {
        sdk::SdkSettings::Current().SetSection("ads", {{"init", {{"delay", 200}}}});
        sdk::SdkSettings::Current().SetSection("attribution", {{"start", {{"delay", 200}}}});
    }
    // Counts exact name matches in the current world. The tests use it to show that repeated
    // Initialize calls leave a single object behind.
    int ObjectsNamed(const std::string& name) {
        int n = 0;
        GetWorld().VisitAll(true, [&](engine::SceneObject& o) {
            n += o.GetName() == name;
            return true;
        });
        return n;
    }
    // The closures capture the fixture, not the starters, so the list can be built while the four
    // pointers are still empty; each call looks up the pointer anew.
    std::vector<Generation> Generations() {
        // The newer attribution class hands out its callback through a function where the other
        // three have a field. The closures even out that difference.
        return {
            {"old", [this] { oldMediation = std::make_unique<AdMediationManager>(), oldAttribution = std::make_unique<AttributionManager>(); },
             [this] { oldMediation->Initialize(); }, [this] { return oldMediation->IsInitialized(); },
             [this]() -> engine::Callback<>& { return oldMediation->InitializedCallback; },
             [this] { oldAttribution->Initialize(); }, [this] { return oldAttribution->IsInitialized(); },
             [this]() -> engine::Callback<>& { return oldAttribution->InitializedCallback; }},
            {"newer", [this] { newMediation = std::make_unique<AdMediationService>(), newAttribution = std::make_unique<AttributionService>(); },
             [this] { newMediation->Initialize(); }, [this] { return newMediation->IsInitialized(); },
             [this]() -> engine::Callback<>& { return newMediation->InitializedCallback; },
             [this] { newAttribution->Initialize(); }, [this] { return newAttribution->IsInitialized(); },
             [this]() -> engine::Callback<>& { return newAttribution->InitializedCallback(); }},
        };
    }

    std::unique_ptr<AdMediationManager> oldMediation;
    std::unique_ptr<AttributionManager> oldAttribution;
    std::unique_ptr<AdMediationService> newMediation;
    std::unique_ptr<AttributionService> newAttribution;
};

TEST_F(SdkStartersTest, EachSdkStartsOnceAndReportsOnceInEitherGeneration) {
    for (const Generation& g : Generations()) {
        SCOPED_TRACE(g.name);
        headless_.Restart();
        // Has to come before the first start, as the delay is what leaves room for the repeated
        // calls below.
        SlowSdks();
        // Created before the starters, so the search for the player's id at the end covers
        // everything logged from their construction on.
        engine::LogCapture log;
        g.make();
        int mediationCalls = 0, lateCalls = 0, attributionCalls = 0;
        g.mediationCallback().Add(GetEngine(), [&] { ++mediationCalls; });
        g.startMediation();
        g.startMediation();
        EXPECT_FALSE(g.mediationReady()) << "only the SDK's answer makes it ready";
        ASSERT_TRUE(StepUntil(g.mediationReady, 60));
        Step(20);
        EXPECT_EQ(mediationCalls, 1) << "two calls before the answer";
        // Added once the answer is in. The extra start that follows must neither replay the report
        // nor raise it again, so this count stays 0.
        g.mediationCallback().Add(GetEngine(), [&] { ++lateCalls; });
        g.startMediation();
        Step(20);
        EXPECT_EQ(lateCalls, 0) << "a subscriber after the answer";

        auto& mediation = sdk::ads::AdMediation::Current();
        const auto& settings = sdk::PlatformSettings::Current();
        const std::string id = LiveOpsService::PlayerUniqueIdentifier();
        EXPECT_TRUE(mediation.IsSdkKey(settings.Get("ads", "SdkKey")));
        // Keeps a missing setting from passing the check above as a match of two empty strings.
        EXPECT_FALSE(settings.Get("ads", "SdkKey").empty());
        EXPECT_TRUE(mediation.IsUserId(id)) << "the player's app-scoped id";
        EXPECT_EQ(mediation.GetExtraParameter("eifc"), settings.Get("ads", "Eifc"));

        g.attributionCallback().Add(GetEngine(), [&] { ++attributionCalls; });
        g.startAttribution();
        g.startAttribution();
        ASSERT_TRUE(StepUntil(g.attributionReady, 60));
        // The third call comes after the SDK is ready, where the first two came before its answer;
        // neither situation may lead to another start.
        g.startAttribution();
        Step(20);
        EXPECT_EQ(attributionCalls, 1);
        EXPECT_EQ(ObjectsNamed(AttributionManager::kObjectName), 1);
        int starts = 0;
        for (const auto& line : sdk::EventLog::Current().LinesOf(sdk::attribution::Attribution::kFile)) {
            // The file can hold other operations as well, and a line without an op reads as empty
            // text and is skipped.
            if (line.value("op", "") != "Start") continue;
            ++starts;
            EXPECT_EQ(line["args"]["environment"], "production");
            EXPECT_EQ(line["args"]["logLevel"], "info");
            EXPECT_EQ(line["args"]["allowSuppressLogLevel"], true);
            EXPECT_EQ(line["args"]["sendInBackground"], true);
        }
        EXPECT_EQ(starts, 1) << "one SDK start";
        EXPECT_EQ(log.Count("Already started"), 0) << "no second start reached the SDK";

        bool idLogged = false;
        for (const auto& e : log.Entries()) idLogged = idLogged || e.text.find(id) != std::string::npos;
        EXPECT_FALSE(idLogged) << "the player's id is in no log line";
    }
}

TEST_F(SdkStartersTest, AFailedAttributionStartIsTriedAgainAtTheNextCall) {
    sdk::SdkSettings::Current().SetSection("attribution", {{"start", {{"script", {"fail", "ok"}}}}});
    // A local object, so it is destroyed when the test body ends, before TearDown stops the
    // engine.
    AttributionManager manager;
    manager.Initialize();
    Step(5);
    EXPECT_FALSE(manager.IsInitialized());
    // The failure must leave the manager able to start again: this call consumes the script's
    // second outcome, ok.
    manager.Initialize();
    EXPECT_TRUE(StepUntil([&] { return manager.IsInitialized(); }, 30));
    EXPECT_EQ(ObjectsNamed(AttributionManager::kObjectName), 1) << "still one object";
}

}  // namespace
