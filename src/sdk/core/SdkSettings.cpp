/*
 * Reads the optional settings file and turns its entries into behaviours that decide how a request
 * is delayed and whether it fails. The constructor loads the document once; For then looks up a
 * section and a request and has Behaviour::Read lay the valid fields over the caller's defaults. A
 * behaviour is stateful after that, since drawing outcomes uses up its script and advances its
 * random generator. The file also holds helpers for reading a JSON object and for moving a bad
 * file aside.
 */
#include "sdk/core/SdkSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace sdk {
namespace json = engine::json;
using engine::Json;

// An empty result has two meanings, told apart by error: empty when the file does not exist,
// filled when it exists but is unusable. The error_code form of exists does not throw, and a
// failed check counts as a missing file.
std::optional<Json> ReadJsonObject(const std::filesystem::path& file, std::string& error) {
    error.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    auto text = engine::files::ReadText(file);
    if (!text) {
        error = "cannot be read";
        return std::nullopt;
    }
    auto doc = json::Parse(*text, &error);
    if (doc && !doc->is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    return doc;
}

void MoveAsideLogged(const std::filesystem::path& file, std::string_view tag, const std::string& why, std::string_view then) {
    // The move comes before the log line, because the line names the file's new place, or
    // "nowhere" when the move failed.
    auto moved = engine::files::MoveAside(file);
    engine::Log::Error(tag, file.string() + " error: " + why + "; moved aside to " +
                                (moved ? moved->filename().string() : std::string("nowhere")) + ", " + std::string(then));
}

// Sources are tried in order: script, fixed failure, random failure, success. With a script of two
// entries and fail set, the first two calls return those entries and the third returns kFail.
std::string Behaviour::NextOutcome() {
    if (!script.empty()) {
        std::string next = std::move(script.front());
        script.pop_front();
        return next;
    }
    if (fail) return kFail;
    if (failRate > 0) {
        // The generator is made on the first draw and kept, so one seed gives one repeatable
        // sequence; changing seed afterwards has no effect on it.
        if (!random_) random_.emplace(seed);
        if (random_->NextDouble() < failRate) return kFail;
    }
    return kOk;
}

// Accepts "now", "never" or whole milliseconds from 0 to kMaxMs; -1 or "soon" gives nothing, and
// the caller keeps its default.
std::optional<Delay> Behaviour::ReadDelay(const Json& v) {
    if (auto text = json::TryString(v)) {
        if (*text == "now") return Delay::Now();
        if (*text == "never") return Delay::Never();
        return std::nullopt;
    }
    if (auto ms = json::TryInt64(v); ms && *ms >= 0 && *ms <= Delay::kMaxMs) return Delay::Ms(*ms);
    return std::nullopt;
}

// b arrives holding the defaults and is changed field by field, so one bad value is logged and
// costs that field alone.
Behaviour Behaviour::Read(const Json& j, std::string_view where, Behaviour b) {
    if (!j.is_object()) {
        // A null entry counts as not set and is not logged.
        if (!j.is_null()) engine::Log::Error("SDK", std::string(where) + ": expected an object; the defaults are used");
        return b;
    }
    auto wrong = [&](const char* key, const char* expected) {
        engine::Log::Error("SDK", std::string(where) + "." + key + ": expected " + expected + "; the default is used");
    };
    if (auto it = j.find("delay"); it != j.end()) {
        if (auto d = ReadDelay(*it)) b.delay = *d;
        else wrong("delay", "milliseconds, \"now\" or \"never\"");
    }
    if (auto it = j.find("fail"); it != j.end()) {
        if (auto f = json::TryBool(*it)) b.fail = *f;
        else wrong("fail", "true or false");
    }
    if (auto it = j.find("fail_rate"); it != j.end()) {
        auto r = json::TryNumber(*it);
        if (r && *r >= 0 && *r <= 1) b.failRate = *r;
        else wrong("fail_rate", "a number from 0 to 1");
    }
    if (auto it = j.find("seed"); it != j.end()) {
        auto s = json::TryInt64(*it);
        // Checked before the cast, which would turn a negative number into a huge seed.
        if (s && *s >= 0) b.seed = static_cast<uint64_t>(*s);
        else wrong("seed", "a whole number");
    }
    if (auto it = j.find("script"); it != j.end()) {
        // Built apart from b and moved in only when each entry is a text, so a bad entry leaves
        // the default script whole. An empty list is valid and clears it.
        std::deque<std::string> script;
        bool ok = it->is_array();
        if (ok)
            for (const auto& e : *it) {
                auto s = json::TryString(e);
                if (!s) { ok = false; break; }
                script.push_back(*s);
            }
        if (ok) b.script = std::move(script);
        else wrong("script", "a list of outcome names");
    }
    return b;
}

SdkSettings::~SdkSettings() = default;

SdkSettings::SdkSettings(engine::Engine&) : sections_(std::make_unique<Json>(Json::object())) {
    auto file = engine::DataFolder::Path() / kFileName;
    std::string error;
    auto doc = ReadJsonObject(file, error);
    if (!doc) {
        // No error text means there is no settings file, which is normal and stays quiet.
        if (error.empty()) return;
        engine::Log::Error("SDK", file.string() + " error: " + error + "; the stand-ins use their defaults");
        return;
    }
    *sections_ = std::move(*doc);
    // Wrongly typed sections are reported once here but stay in the document; Section treats them
    // as empty.
    for (const auto& [name, section] : sections_->items())
        if (!section.is_object())
            engine::Log::Error("SDK", file.string() + " " + name + ": expected an object; the stand-in uses its defaults");
}

SdkSettings& SdkSettings::Current() { return engine::Engine::Current().Module<SdkSettings>(); }

// Returns a reference, into the stored document when the section is found, so copy what must
// outlast a later SetSection.
const Json& SdkSettings::Section(std::string_view name) const {
    auto it = sections_->find(std::string(name));
    return it != sections_->end() && it->is_object() ? *it : json::EmptyObject();
}

void SdkSettings::SetSection(const std::string& name, Json section) { (*sections_)[name] = std::move(section); }

// Each call builds a new Behaviour with its script at the start; a caller that wants the script to
// advance must keep the returned object.
Behaviour SdkSettings::For(std::string_view section, std::string_view request, Behaviour defaults) const {
    const Json& s = Section(section);
    auto it = s.find(std::string(request));
    if (it == s.end()) return defaults;
    return Behaviour::Read(*it, std::string(kFileName) + " " + std::string(section) + "." + std::string(request),
                           std::move(defaults));
}

}  // namespace sdk
