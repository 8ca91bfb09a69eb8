/*
 * Serves configuration values from a local JSON file, with two ways to read them. FetchAndActivate
 * waits out the scripted delay, reads the file unless a recent read still counts, and then reports
 * to the caller and to OnFetched. GetValue looks in the activated values and then in the
 * registered defaults, while the typed getters skip those and fall back to the caller's own
 * default. Until a first fetch succeeds, no key counts as remote.
 */
#include "sdk/remoteconfig/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "sdk/core/Answers.h"

namespace sdk {
using engine::Json;

namespace {
// A number as a whole one; 0 where it has none (out of range, not finite).
int64_t Whole(double d) {
    // The upper bound is exclusive because 2^63 itself does not fit an int64_t, and casting a
    // double outside the range is undefined. Fractions are cut towards zero: 2.9 gives 2 and -2.9
    // gives -2.
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    return std::isfinite(d) && d >= -kLimit && d < kLimit ? static_cast<int64_t>(d) : 0;
}
}  // namespace

struct RemoteConfig::Doc {
    Json values = Json::object();
};

RemoteConfig::RemoteConfig(engine::Engine& engine)
    : engine_(engine), active_(std::make_unique<Doc>()), fetch_(SdkSettings::Current().For("remote_config", "fetch")) {}
// Defined here, where Doc is complete, since unique_ptr needs the full type to delete it.
RemoteConfig::~RemoteConfig() = default;

RemoteConfig& RemoteConfig::Current() { return engine::Engine::Current().Module<RemoteConfig>(); }

bool RemoteConfig::ReadFile() {
    auto file = engine::DataFolder::Path() / kFileName;
    std::string error;
    auto doc = ReadJsonObject(file, error);
    // No document and no error text counts as a successful read of an empty set, so keys activated
    // earlier disappear.
    if (!doc && error.empty()) {
        active_->values = Json::object();
        loggedError_.clear();
        return true;
    }
    if (!doc) {
        // The same error is logged once in a row; a different error, or a good read in between,
        // makes it log again. The values read before stay in active_.
        if (error != loggedError_) engine::Log::Error("SDK", file.string() + " error: " + error + "; the defaults are used");
        loggedError_ = error;
        return false;
    }
    active_->values = std::move(*doc);
    loggedError_.clear();
    return true;
}

void RemoteConfig::FetchAndActivate(engine::Lifetime& owner, std::function<void(bool)> done) {
    bool fails = fetch_.NextFails();
    Answers::Current().After(owner, fetch_.delay, [this, self = lifetime_.GetWeak(), fails, done = std::move(done)] {
        // The answer is tied to the caller's lifetime, which may outlast this object, so its own
        // lifetime is checked before any member is touched.
        if (!self.Alive()) return;
        bool ok = !fails;
        const int64_t now = engine_.GetTime().UnscaledTimeNs();
        // With an interval of 1800 s, a fetch 600 s after the last good read leaves the file alone
        // and still answers true. A failed read does not set lastReadNs_, so the next fetch tries
        // the file again.
        bool throttled = lastReadNs_ && now - *lastReadNs_ < settings_.minimumFetchIntervalSeconds * engine::Time::kNsPerSecond;
        if (ok && !throttled) {
            ok = ReadFile();
            if (ok) lastReadNs_ = now;
        }
        if (ok) activated_ = true;
        if (done) done(ok);
        OnFetched.InvokeCatching(ok);
    });
}

// Returned as a void pointer because the header does not know the JSON type; callers cast it back
// to const Json*. It points into active_, so it must not be kept across a fetch.
const void* RemoteConfig::Remote(const std::string& key) const {
    if (!activated_) return nullptr;
    auto it = active_->values.find(key);
    return it == active_->values.end() ? nullptr : &*it;
}

RemoteConfig::Value RemoteConfig::GetValue(const std::string& key) const {
    Value v;
    auto fill = [&v](const Json& j) {
        if (j.is_string()) v.text = j.get<std::string>();
        else v.text = engine::json::Dump(j);
        if (auto n = engine::json::TryNumber(j)) {
            v.number = *n;
            v.integer = Whole(*n);
        } else if (j.is_string()) {
            char* end = nullptr;
            double d = std::strtod(v.text.c_str(), &end);
            // The whole text must be a number: "12.5" gives number 12.5 and integer 12, while
            // "12abc" leaves both at 0. The empty text is ruled out separately, as strtod also
            // stops at its terminator.
            if (end && *end == '\0' && !v.text.empty()) v.number = d, v.integer = Whole(d);
        }
        v.boolean = j.is_boolean() ? j.get<bool>() : (v.text == "true" || v.text == "1");
    };
    if (auto* remote = static_cast<const Json*>(Remote(key))) {
        fill(*remote);
        v.source = Source::Remote;
    } else if (auto it = defaults_.find(key); it != defaults_.end()) {
        // Defaults are texts, so wrapping one as a JSON string sends it through the same
        // conversion: a default of "30" reads as the number 30.
        fill(Json(it->second));
        v.source = Source::Default;
    }
    return v;
}

std::vector<std::pair<std::string, std::string>> RemoteConfig::AllValues() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (!activated_) return out;
    for (auto it = active_->values.begin(); it != active_->values.end(); ++it)
        out.emplace_back(it.key(), it->is_string() ? it->get<std::string>() : engine::json::Dump(*it));
    return out;
}

namespace {
void WrongType(const std::string& key, const char* expected) {
    engine::Log::Error("SDK", "Remote value " + key + " is not " + expected + "; the default is used");
}
}  // namespace

std::string RemoteConfig::GetString(const std::string& key, const std::string& def) const {
    auto* j = static_cast<const Json*>(Remote(key));
    if (!j) return def;
    // The comma operator logs first and then returns the default.
    if (!j->is_string()) return WrongType(key, "a text"), def;
    return j->get<std::string>();
}

int RemoteConfig::GetInt(const std::string& key, int def) const {
    auto* j = static_cast<const Json*>(Remote(key));
    if (!j) return def;
    auto v = engine::json::TryInt64(*j);
    // Checked before narrowing: 3000000000 fits 64 bits but not an int, so it gives the default
    // instead of a wrapped value.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return WrongType(key, "a 32-bit whole number"), def;
    return static_cast<int>(*v);
}

float RemoteConfig::GetFloat(const std::string& key, float def) const {
    auto* j = static_cast<const Json*>(Remote(key));
    if (!j) return def;
    auto v = engine::json::TryNumber(*j);
    // A double such as 1e39 is finite but beyond the largest float, so it is refused before the
    // cast.
    if (!v || !std::isfinite(*v) || std::fabs(*v) > std::numeric_limits<float>::max()) return WrongType(key, "a number"), def;
    return static_cast<float>(*v);
}

bool RemoteConfig::GetBool(const std::string& key, bool def) const {
    auto* j = static_cast<const Json*>(Remote(key));
    if (!j) return def;
    auto v = engine::json::TryBool(*j);
    if (!v) return WrongType(key, "true or false"), def;
    return *v;
}

}  // namespace sdk
