#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"
#include "engine/Random.h"

namespace engine {
class Engine;
}

namespace sdk {

// A stand-in's JSON file: the object it holds, or nothing with the reason in `error` (a missing file
// reads as nothing with an empty reason).
std::optional<engine::Json> ReadJsonObject(const std::filesystem::path& file, std::string& error);
// Moves a stand-in's unreadable file aside ("<name>.bad", never over an earlier copy) and logs under `tag`
// why and what happens instead (`then`: "the store starts empty").
void MoveAsideLogged(const std::filesystem::path& file, std::string_view tag, const std::string& why, std::string_view then);

// When a stand-in answers: after some milliseconds of engine time (0: at the next frame), or never (the
// request is withheld, so a caller's bounded wait ends by its time-out).
struct Delay {
    static constexpr int64_t kMaxMs = 1'000'000'000'000;  // about 31 years: beyond it a wait is "never"
    int64_t ms = 0;
    bool never = false;
    static Delay Now() { return {}; }
    static Delay Ms(int64_t ms) { return {ms, false}; }
    static Delay Never() { return {0, true}; }
};

// What a stand-in does with one kind of request: its delay and whether it fails. Failures are a switch,
// a seeded rate or a queue of scripted outcomes (taken first, one per request).
class Behaviour {
public:
    static constexpr const char* kOk = "ok";
    static constexpr const char* kFail = "fail";

    Delay delay;
    bool fail = false;
    double failRate = 0;
    uint64_t seed = 1;
    std::deque<std::string> script;

    // The next outcome: the script's front, else "fail" or "ok" by the switch and the rate.
    std::string NextOutcome();
    bool NextFails() { return NextOutcome() != kOk; }

    // Reads {"delay": ms | "now" | "never", "fail": bool, "fail_rate": 0..1, "seed": n, "script": [..]} over
    // `defaults`; a wrong-typed value keeps its default and is logged with `where`.
    static Behaviour Read(const engine::Json& j, std::string_view where, Behaviour defaults);
    static Behaviour After(Delay delay) {
        Behaviour b;
        b.delay = delay;
        return b;
    }
    static std::optional<Delay> ReadDelay(const engine::Json& v);

private:
    std::optional<engine::Random> random_;
};

// The stand-ins' settings of this run: "<data>/sdk.json", one section per stand-in. A file that does not
// parse is logged once with its reason and left as it is; the stand-ins then use their defaults. Tests set
// sections in code, which replace the file's.
class SdkSettings {
public:
    static constexpr const char* kFileName = "sdk.json";

    explicit SdkSettings(engine::Engine& engine);
    ~SdkSettings();
    static SdkSettings& Current();

    // The section's object, or an empty one.
    const engine::Json& Section(std::string_view name) const;
    void SetSection(const std::string& name, engine::Json section);
    // The behaviour of `request` in `section` (sdk.json: {"<section>": {"<request>": {...}}}).
    Behaviour For(std::string_view section, std::string_view request, Behaviour defaults = {}) const;

private:
    std::unique_ptr<engine::Json> sections_;
};

}  // namespace sdk
