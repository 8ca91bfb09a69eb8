#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "sdk/core/SdkSettings.h"

namespace engine {
class Engine;
}

namespace sdk::savedgames {

// An opened saved game: its name and the handle the platform gave it. Empty (handle 0) when none was opened.
struct SavedGame {
    std::string name;
    uint64_t handle = 0;
    explicit operator bool() const { return handle != 0; }
};

enum class ConflictResolution { Automatic };

// The platform's game services with saved games, worked locally. Each run starts signed out. sdk.json
// "saved_games":
//   "startup": behaviour (delay): when the runtime's own start-up has finished (next frame by default);
//   "signin", "open", "read", "write": behaviours; a failing one answers with an error text (the scripted
//       outcome's name, or "<request> failed");
//   "device": the name written into each saved game (default "this_device").
// Each saved game is "<data>/cloud/<name>.json", an envelope {"device", "length", "data" (base64)} written
// atomically. One that is not a whole envelope reads as the error "corrupt": it is logged and kept as
// "<name>.bad", so no write replaces it unseen. Every request answers exactly once in a later frame (an error
// text that is empty means success), and only while its owner lives.
class GameServices {
public:
    static constexpr const char* kSection = "saved_games";
    static constexpr const char* kFolder = "cloud";
    static constexpr const char* kCorrupt = "corrupt";
    static constexpr const char* kNotOpen = "Saved game is either null or not opened yet!";
    static constexpr const char* kNotSignedIn = "not signed in";

    using OpenDone = std::function<void(const SavedGame& game, const std::string& error)>;
    using ReadDone = std::function<void(const SavedGame& game, const std::vector<uint8_t>& bytes, const std::string& error)>;
    using WriteDone = std::function<void(const SavedGame& game, const std::string& error)>;

    explicit GameServices(engine::Engine& engine);
    ~GameServices();
    static GameServices& Current();

    // The runtime's own start-up.
    bool IsStartupFinished() const;
    engine::Callback<> OnStartupFinished;

    // Signs in; the result comes once as one of the two events. While signed in it succeeds again without
    // asking (the silent sign-in of a later start).
    void Initialize();
    bool IsInitialized() const;
    void SignOut();
    engine::Callback<> OnUserLoginSucceeded;
    engine::Callback<> OnUserLoginFailed;

    template <class O>
    void OpenSavedGame(O& owner, const std::string& name, ConflictResolution policy, OpenDone done) {
        OpenSavedGame(engine::LifetimeOf(owner).GetWeak(), name, policy, std::move(done));
    }
    template <class O>
    void ReadSavedGame(O& owner, const SavedGame& game, ReadDone done) {
        ReadSavedGame(engine::LifetimeOf(owner).GetWeak(), game, std::move(done));
    }
    template <class O>
    void WriteSavedGame(O& owner, const SavedGame& game, std::vector<uint8_t> bytes, WriteDone done) {
        WriteSavedGame(engine::LifetimeOf(owner).GetWeak(), game, std::move(bytes), std::move(done));
    }
    void OpenSavedGame(engine::Lifetime::Weak owner, const std::string& name, ConflictResolution policy, OpenDone done);
    void ReadSavedGame(engine::Lifetime::Weak owner, const SavedGame& game, ReadDone done);
    void WriteSavedGame(engine::Lifetime::Weak owner, const SavedGame& game, std::vector<uint8_t> bytes, WriteDone done);
    bool IsOpen(const SavedGame& game) const;

    std::filesystem::path PathOf(const std::string& name) const;
    // Tests: writes the saved game as another device would (a whole envelope, at once).
    void WriteAsDevice(const std::string& name, const std::string& device, const std::vector<uint8_t>& bytes);
    // The device that wrote the saved game last, or nothing when it has no whole envelope.
    std::optional<std::string> LastWriter(const std::string& name) const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace sdk::savedgames
