#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Lifetime.h"
#include "sdk/core/SdkSettings.h"

namespace engine {
class Engine;
}

namespace sdk::gameservices {

// The engine maker's game services, worked locally: their initialisation and an authentication service with
// anonymous sign-in (the remote configuration they carry is the remote-configuration stand-in's).
// sdk.json "game_services": {"init": behaviour, "sign_in": behaviour}. Each request answers once in a later
// frame, only while its owner lives; a failed one leaves the state as it was, so it can be asked again.
class GameServicesCore {
public:
    static constexpr const char* kSection = "game_services";
    enum class State { Uninitialized, Initializing, Initialized };

    explicit GameServicesCore(engine::Engine&) {}
    static GameServicesCore& Current();

    State GetState() const { return state_; }
    // Starts the services in the named environment; a call while they start or after they started is
    // logged and answers nothing.
    void Initialize(engine::Lifetime& owner, const std::string& environment, std::function<void(bool ok)> done);
    const std::string& Environment() const { return environment_; }
    // Initialisations begun so far.
    int Starts() const { return starts_; }

    bool IsSignedIn() const { return signedIn_; }
    void SignInAnonymously(engine::Lifetime& owner, std::function<void(bool ok)> done);
    int SignIns() const { return signIns_; }

private:
    Behaviour& BehaviourOf(std::optional<Behaviour>& slot, const char* request);

    State state_ = State::Uninitialized;
    std::string environment_;
    bool signedIn_ = false;
    int starts_ = 0;
    int signIns_ = 0;
    std::optional<Behaviour> init_, signIn_;  // read once, so a script runs across requests
    engine::Lifetime lifetime_;
};

}  // namespace sdk::gameservices
