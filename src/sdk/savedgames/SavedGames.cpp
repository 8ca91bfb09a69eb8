/*
 * Keeps saved games as JSON envelopes in the data folder, behind a sign-in and open handles. The
 * order is Initialize, then OpenSavedGame for a handle, then reads and writes with it; signing out
 * drops every handle. Requests draw their scripted outcome at the call, but touch the disk when
 * the delayed answer runs, so reads and writes check the handle at both moments. An envelope
 * carries the writing device, the byte count and the data in Base64, and counts as whole only when
 * these agree.
 */
#include "sdk/savedgames/SavedGames.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <map>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "sdk/core/Answers.h"

namespace sdk::savedgames {
namespace json = engine::json;
using engine::Json;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr const char* kTag = "SavedGames";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(const Bytes& bytes) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes take (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes are packed into 24 bits and cut into four 6-bit indexes. The single byte 77
        // gives the indexes 19 and 16 and then padding: "TQ==".
        uint32_t n = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::optional<Bytes> FromBase64(const std::string& text) {
    // Padding is required, so a length that is not a multiple of four is refused; the empty text
    // passes and gives no bytes.
    if (text.size() % 4 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    Bytes out;
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding is accepted only as the third or fourth character of the last group.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            // Once padding has begun nothing else may follow, so "TQ=A" is refused, as is any
            // character outside the alphabet.
            if (pad || (v[k] = value(c)) < 0) return std::nullopt;
        }
        uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
        out.push_back(uint8_t(n >> 16));
        // Each padding character drops one byte: "TQ==" gives back just the byte 77.
        if (pad < 2) out.push_back(uint8_t(n >> 8));
        if (pad < 1) out.push_back(uint8_t(n));
    }
    return out;
}

struct Envelope {
    std::string device;
    Bytes bytes;
};

std::string EnvelopeText(const std::string& device, const Bytes& bytes) {
    // Pairs that each start with a string make the JSON library build an object here, not an
    // array.
    return json::Dump(Json{{"device", device}, {"length", bytes.size()}, {"data", Base64(bytes)}});
}

// The envelope in `text`, or nothing when it is not a whole one.
std::optional<Envelope> ParseEnvelope(const std::string& text) {
    auto doc = json::Parse(text);
    if (!doc || !doc->is_object()) return std::nullopt;
    // The key is checked before it is indexed, so a missing field, like one of the wrong type,
    // ends as no value and fails the test below.
    auto device = doc->contains("device") ? json::TryString((*doc)["device"]) : std::nullopt;
    auto length = doc->contains("length") ? json::TryInt64((*doc)["length"]) : std::nullopt;
    auto data = doc->contains("data") ? json::TryString((*doc)["data"]) : std::nullopt;
    if (!device || !length || !data) return std::nullopt;
    auto bytes = FromBase64(*data);
    // Catches data that decodes well but is not what was written: "AAAAAAA=" holds 5 bytes, so a
    // length of 6 refuses it. Comparing as signed also keeps a negative length from matching.
    if (!bytes || static_cast<int64_t>(bytes->size()) != *length) return std::nullopt;
    return Envelope{*device, std::move(*bytes)};
}

// A saved game's name becomes a file name: nothing that leaves the folder.
bool SafeName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    // The letter test is undefined for negative char values, hence the cast. "slot_1" passes,
    // while "a/b" and "my save" do not.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

std::string Failure(const std::string& outcome, const char* request) {
    // The plain failure is worded from the request, such as "open failed"; any other scripted
    // outcome is itself the error text.
    return outcome == Behaviour::kFail ? std::string(request) + " failed" : outcome;
}

}  // namespace

// The state behind GameServices, kept out of the header. The five behaviours are looked up once,
// when it is built, while the device name is looked up each time it is needed.
struct GameServices::State {
    explicit State(GameServices& self)
        : self(self),
          startup(Settings().For(kSection, "startup")),
          signin(Settings().For(kSection, "signin")),
          open(Settings().For(kSection, "open")),
          read(Settings().For(kSection, "read")),
          write(Settings().For(kSection, "write")) {}
    static SdkSettings& Settings() { return SdkSettings::Current(); }

    GameServices& self;
    Behaviour startup, signin, open, read, write;
    bool startupFinished = false;
    bool signedIn = false;
    // Handle to name for each open game. Handles count up from 1 and are not reused after a
    // sign-out, so 0, given out by a failed open, never matches an entry.
    std::map<uint64_t, std::string> opened;
    uint64_t nextHandle = 1;
    // Owns the delayed start-up and sign-in answers, which use this object; opens, reads and
    // writes run under their caller's lifetime instead.
    engine::Lifetime lifetime;

    std::string Device() const { return json::GetString(Settings().Section(kSection), "device", "this_device"); }

    // The injected error of the next request of `b`, or "".
    static std::string Injected(Behaviour& b, const char* request) {
        std::string outcome = b.NextOutcome();
        return outcome == Behaviour::kOk ? std::string() : Failure(outcome, request);
    }

    // Moves a saved game that is not a whole envelope aside; true when there was one.
    bool SetAsideIfCorrupt(const std::string& name, const std::string& why) {
        // The caller has already judged the file; nothing is parsed again here.
        auto file = self.PathOf(name);
        auto moved = engine::files::MoveAside(file);
        engine::Log::Error(kTag, file.string() + " is not a whole saved game (" + why + "); kept as " +
                                     (moved ? moved->filename().string() : std::string("it is")));
        return true;
    }
};

GameServices::GameServices(engine::Engine&) : state_(std::make_unique<State>(*this)) {
    State& s = *state_;
    // Raised through a delayed answer so that listeners can subscribe after construction. Only the
    // delay of "startup" is used: no outcome is drawn, so start-up has no failing path.
    Answers::Current().After(s.lifetime, s.startup.delay, [this] {
        state_->startupFinished = true;
        OnStartupFinished.InvokeLogged("[SavedGames] start-up finished");
    });
}

GameServices::~GameServices() = default;

GameServices& GameServices::Current() { return engine::Engine::Current().Module<GameServices>(); }

bool GameServices::IsStartupFinished() const { return state_->startupFinished; }
bool GameServices::IsInitialized() const { return state_->signedIn; }

void GameServices::Initialize() {
    State& s = *state_;
    // A repeated call while signed in raises the success event again without drawing a sign-in
    // outcome, so a scripted failure stays for a real attempt.
    if (s.signedIn) {
        Answers::Current().After(s.lifetime, Delay::Now(), [this] { OnUserLoginSucceeded.InvokeLogged("[SavedGames] login"); });
        return;
    }
    std::string error = State::Injected(s.signin, "sign-in");
    Answers::Current().After(s.lifetime, s.signin.delay, [this, error] {
        if (!error.empty()) {
            engine::Log::Error(kTag, "Sign-in failed: " + error);
            OnUserLoginFailed.InvokeLogged("[SavedGames] login failed");
            return;
        }
        state_->signedIn = true;
        engine::Log::Info(kTag, "Signed in");
        OnUserLoginSucceeded.InvokeLogged("[SavedGames] login");
    });
}

void GameServices::SignOut() {
    state_->signedIn = false;
    // Makes the handles given out so far invalid; a read or write still waiting finds this when
    // its answer runs and reports kNotOpen.
    state_->opened.clear();
    engine::Log::Info(kTag, "Signed out");
}

bool GameServices::IsOpen(const SavedGame& game) const {
    auto it = state_->opened.find(game.handle);
    // The name must match as well as the handle, because reads and writes build the path from the
    // name in the caller's copy. A handle opened for "a" cannot be used with the name "b".
    return it != state_->opened.end() && it->second == game.name;
}

std::filesystem::path GameServices::PathOf(const std::string& name) const {
    return engine::DataFolder::Path() / kFolder / (name + ".json");
}

void GameServices::OpenSavedGame(engine::Lifetime::Weak owner, const std::string& name, ConflictResolution, OpenDone done) {
    State& s = *state_;
    std::string error;
    // The checks run in this order, and a scripted outcome is drawn only for a request that passed
    // the first two. Refusals still wait for the same delay, so the callback does not run inside
    // this call.
    if (!s.signedIn) error = kNotSignedIn;
    else if (!SafeName(name)) error = "bad saved game name";
    else error = State::Injected(s.open, "open");
    Answers::Current().After(owner, s.open.delay, [this, name, error, done = std::move(done)] {
        if (!error.empty()) {
            engine::Log::Error(kTag, "Open of " + name + " failed: " + error);
            done(SavedGame{name, 0}, error);
            return;
        }
        // Opening does not look at the disk, so a name with no file opens like any other. Opening
        // a name twice gives two handles, both valid.
        SavedGame game{name, state_->nextHandle++};
        state_->opened[game.handle] = name;
        done(game, {});
    });
}

void GameServices::ReadSavedGame(engine::Lifetime::Weak owner, const SavedGame& game, ReadDone done) {
    State& s = *state_;
    std::string error = IsOpen(game) ? State::Injected(s.read, "read") : kNotOpen;
    // Mutable because the answer may still change its captured error.
    Answers::Current().After(owner, s.read.delay, [this, game, error, done = std::move(done)]() mutable {
        if (error.empty() && !IsOpen(game)) error = kNotOpen;  // signed out meanwhile
        if (!error.empty()) {
            engine::Log::Error(kTag, "Read of " + game.name + " failed: " + error);
            done(game, {}, error);
            return;
        }
        auto file = PathOf(game.name);
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            done(game, {}, {});  // a new saved game holds nothing
            return;
        }
        auto text = engine::files::ReadText(file);
        auto envelope = text ? ParseEnvelope(*text) : std::nullopt;
        // An unreadable file and a broken envelope both answer kCorrupt. Once the file has been
        // moved aside, the next read of that name finds none and answers empty without an error.
        if (!envelope) {
            state_->SetAsideIfCorrupt(game.name, text ? "not an envelope" : "cannot be read");
            done(game, {}, kCorrupt);
            return;
        }
        done(game, envelope->bytes, {});
    });
}

void GameServices::WriteSavedGame(engine::Lifetime::Weak owner, const SavedGame& game, Bytes bytes, WriteDone done) {
    State& s = *state_;
    std::string error = IsOpen(game) ? State::Injected(s.write, "write") : kNotOpen;
    // The bytes move into the answer, so the caller need not keep them until the write happens.
    Answers::Current().After(owner, s.write.delay, [this, game, error, bytes = std::move(bytes), done = std::move(done)]() mutable {
        if (error.empty() && !IsOpen(game)) error = kNotOpen;
        if (error.empty()) {
            auto file = PathOf(game.name);
            std::error_code ec;
            // Whatever is there that is not a whole saved game is kept, never written over.
            if (std::filesystem::exists(file, ec)) {
                // A whole envelope is simply replaced, whichever device wrote it; no conflict is
                // reported here.
                auto text = engine::files::ReadText(file);
                if (!text || !ParseEnvelope(*text)) state_->SetAsideIfCorrupt(game.name, "found before a write");
            }
            std::string why;
            // The device name is taken at the moment of writing, not when the write was requested.
            if (!engine::files::WriteAtomic(file, EnvelopeText(state_->Device(), bytes), &why)) error = "write failed: " + why;
        }
        if (!error.empty()) engine::Log::Error(kTag, "Write of " + game.name + " failed: " + error);
        done(game, error);
    });
}

// Writes at once, with no sign-in, handle, delay or scripted outcome, under a device name of the
// caller's choice. LastWriter then reports that device, and a failure shows up only in the log.
void GameServices::WriteAsDevice(const std::string& name, const std::string& device, const Bytes& bytes) {
    std::string why;
    if (!engine::files::WriteAtomic(PathOf(name), EnvelopeText(device, bytes), &why))
        engine::Log::Error(kTag, "Write of " + name + " as " + device + " failed: " + why);
}

std::optional<std::string> GameServices::LastWriter(const std::string& name) const {
    // A missing, unreadable or broken file all give nothing. Unlike ReadSavedGame, this leaves a
    // broken file where it is.
    auto text = engine::files::ReadText(PathOf(name));
    auto envelope = text ? ParseEnvelope(*text) : std::nullopt;
    if (!envelope) return std::nullopt;
    return envelope->device;
}

}  // namespace sdk::savedgames
