/*
 * Starts the publisher SDK once and serves values that do not wait for that start. Initialize
 * draws its scripted outcome at the call and hands the answer to Answers, which later raises one
 * of the two callbacks. The install version and the settings record are read straight from Prefs
 * and PlatformSettings.
 */
#include "sdk/publisher/PublisherCore.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "sdk/core/Answers.h"
#include "sdk/core/PlatformSettings.h"

namespace sdk {

PublisherCore::PublisherCore(engine::Engine&) {}

PublisherCore& PublisherCore::Current() { return engine::Engine::Current().Module<PublisherCore>(); }

void PublisherCore::Initialize() {
    if (started_) return;
    started_ = true;
    auto& prefs = engine::Prefs::Current();
    // Written only when absent, so a player who installed 1.0 and now runs 1.2 keeps 1.0.
    if (!prefs.HasKey(kInstallVersionKey)) {
        prefs.SetString(kInstallVersionKey, KINLOOM_VERSION);
        prefs.Save();
    }
    Behaviour b = SdkSettings::Current().For("publisher", "init");
    const bool fails = b.NextFails();
    Answers::Current().After(lifetime_, b.delay, [this, fails] {
        if (fails) {
            engine::Log::Error("Publisher", "Initialisation failed");
            OnInitializationFailed.InvokeCatching();
            return;
        }
        initialized_ = true;
        OnInitialized.InvokeCatching();
    });
}

std::string PublisherCore::GetInstallVersion() const {
    return engine::Prefs::Current().GetString(kInstallVersionKey, KINLOOM_VERSION);
}

PublisherCore::LiveOpsSystemSettings PublisherCore::GetLiveOpsSettings() const {
    if (liveOpsSettings_) return *liveOpsSettings_;
    auto& s = PlatformSettings::Current();
    LiveOpsSystemSettings r;
    r.ApiGameID = s.Get("liveops", "ApiGameID");
    r.PublicKey = s.Get("liveops", "PublicKey");
    // An empty setting leaves the record's own default, "Stage" here, in place.
    if (auto v = s.Get("liveops", "DebugBuild"); !v.empty()) r.DebugBuild = v;
    if (auto v = s.Get("liveops", "ProductionBuild"); !v.empty()) r.ProductionBuild = v;
    return r;
}

}  // namespace sdk
