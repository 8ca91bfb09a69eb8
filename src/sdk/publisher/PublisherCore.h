#pragma once
#include <optional>
#include <string>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "sdk/core/SdkSettings.h"

namespace engine {
class Engine;
}

namespace sdk {

// The publisher's core SDK: started once, it reads initialised after its "publisher.init" delay (the next
// frame by default), or raises its failure then and stays uninitialised; it keeps the version the player first installed and hands out settings records.
class PublisherCore {
public:
    static constexpr const char* kInstallVersionKey = "publisher_install_version";

    explicit PublisherCore(engine::Engine& engine);
    static PublisherCore& Current();

    void Initialize();
    bool IsInitialized() const { return initialized_; }
    engine::Callback<> OnInitialized;
    engine::Callback<> OnInitializationFailed;
    // The version of the first run on this data folder.
    std::string GetInstallVersion() const;

    // A settings record by provider name ("LiveOpsSystem"...): its section of the platform settings.
    struct LiveOpsSystemSettings {
        std::string ApiGameID;
        std::string PublicKey;
        std::string DebugBuild = "Stage";
        std::string ProductionBuild = "Production";
    };
    // The registered record, else the build's one from the platform settings.
    LiveOpsSystemSettings GetLiveOpsSettings() const;
    // The provider's registration under "LiveOpsSystem": the record the game reads from now on.
    void RegisterLiveOpsSettings(LiveOpsSystemSettings settings) { liveOpsSettings_ = std::move(settings); }

private:
    std::optional<LiveOpsSystemSettings> liveOpsSettings_;
    bool started_ = false;
    bool initialized_ = false;
    engine::Lifetime lifetime_;
};

}  // namespace sdk
