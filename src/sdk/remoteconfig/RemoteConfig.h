#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "sdk/core/SdkSettings.h"

namespace engine {
class Engine;
}

namespace sdk {

// The mobile analytics SDK's remote configuration, worked locally: fetch and activate read
// "<data>/remote_config.json" ({"key": value, ...}); a key has source "remote" only when that file holds it.
class RemoteConfig {
public:
    static constexpr const char* kFileName = "remote_config.json";
    enum class Source { Static, Default, Remote };
    struct Value {
        std::string text;
        int64_t integer = 0;
        double number = 0;
        bool boolean = false;
        Source source = Source::Static;
    };
    struct Settings {
        int64_t fetchTimeoutMs = 0;
        // Seconds: a fetch within this time of the last one that read the file answers from what it read.
        int64_t minimumFetchIntervalSeconds = 1800;
    };

    explicit RemoteConfig(engine::Engine& engine);
    ~RemoteConfig();
    static RemoteConfig& Current();

    void SetConfigSettings(Settings settings) { settings_ = settings; }
    const Settings& GetSettings() const { return settings_; }
    void SetDefaults(const std::map<std::string, std::string>& defaults) { defaults_ = defaults; }
    // Answers once (after the "remote_config.fetch" delay) with whether the fetch worked; raises
    // OnFetched after every fetch, also a failed one.
    void FetchAndActivate(engine::Lifetime& owner, std::function<void(bool ok)> done);
    engine::Callback<bool> OnFetched;
    Value GetValue(const std::string& key) const;
    bool HasActivated() const { return activated_; }
    // The activated keys with their values as text, in the file's order (none before the first activation).
    std::vector<std::pair<std::string, std::string>> AllValues() const;

    // Typed reads: the caller's default unless the key is remote; a remote value of another type gives
    // the default and a log line.
    std::string GetString(const std::string& key, const std::string& def) const;
    int GetInt(const std::string& key, int def) const;
    float GetFloat(const std::string& key, float def) const;
    bool GetBool(const std::string& key, bool def) const;

private:
    bool ReadFile();
    const void* Remote(const std::string& key) const;

    engine::Engine& engine_;
    Settings settings_;
    std::map<std::string, std::string> defaults_;
    struct Doc;
    std::unique_ptr<Doc> active_;
    std::optional<int64_t> lastReadNs_;
    std::string loggedError_;  // a broken file is logged once, until it reads again
    Behaviour fetch_;
    bool activated_ = false;
    engine::Lifetime lifetime_;
};

}  // namespace sdk
