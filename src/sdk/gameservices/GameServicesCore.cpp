/*
 * Plays the start and the anonymous sign-in of a game service by drawing an outcome from the
 * settings and delivering it after a delay. Sign-in succeeds only if the start had finished when
 * it was asked for. Delayed answers hang on this object's own lifetime, and the caller's is
 * checked only before its callback runs.
 */
#include "sdk/gameservices/GameServicesCore.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "sdk/core/Answers.h"

namespace sdk::gameservices {

namespace {
constexpr const char* kTag = "GameServices";
}

GameServicesCore& GameServicesCore::Current() { return engine::Engine::Current().Module<GameServicesCore>(); }

// Fills the slot at the first request and keeps it, so settings changed afterwards have no effect
// on that kind of request.
Behaviour& GameServicesCore::BehaviourOf(std::optional<Behaviour>& slot, const char* request) {
    if (!slot) slot = SdkSettings::Current().For(kSection, request);
    return *slot;
}

void GameServicesCore::Initialize(engine::Lifetime& owner, const std::string& environment, std::function<void(bool)> done) {
    if (state_ != State::Uninitialized) {
        engine::Log::Warning(kTag, "Already initialising or initialised; the call is ignored");
        return;
    }
    state_ = State::Initializing;
    environment_ = environment;
    ++starts_;
    Behaviour& b = BehaviourOf(init_, "init");
    // The outcome is drawn when asked, not when answered, so scripted outcomes follow the order of
    // the calls.
    const bool fails = b.NextFails();
    // The state settles even when the asker has gone.
    Answers::Current().After(lifetime_, b.delay, [this, owner = owner.GetWeak(), fails, done = std::move(done)] {
        // A failure returns to Uninitialized, which lets the next call through the guard above.
        state_ = fails ? State::Uninitialized : State::Initialized;
        if (fails) engine::Log::Error(kTag, "Initialisation failed");
        if (done && owner.Alive()) done(!fails);
    });
}

void GameServicesCore::SignInAnonymously(engine::Lifetime& owner, std::function<void(bool)> done) {
    ++signIns_;
    Behaviour& b = BehaviourOf(signIn_, "sign_in");
    // The outcome is drawn first, so a sign-in made too early still uses up one script entry. It
    // fails even if the start completes before the answer is due.
    const bool fails = b.NextFails() || state_ != State::Initialized;
    Answers::Current().After(lifetime_, b.delay, [this, owner = owner.GetWeak(), fails, done = std::move(done)] {
        if (fails) engine::Log::Error(kTag, "Anonymous sign-in failed");
        else signedIn_ = true;
        if (done && owner.Alive()) done(!fails);
    });
}

}  // namespace sdk::gameservices
