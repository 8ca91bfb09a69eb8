#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Json.h"

namespace engine {
class Engine;
}

namespace sdk {

// The ids and keys the game builds in (live-ops game id and key, analytics keys, the application id...),
// read from "Config/platform_settings.json" of the resources. The stand-ins take them and ignore them.
class PlatformSettings {
public:
    static constexpr const char* kFile = "Config/platform_settings.json";

    explicit PlatformSettings(engine::Engine& engine);
    ~PlatformSettings();
    static PlatformSettings& Current();

    // The text under section.key, or "" (logged when the section has the key with another type).
    std::string Get(std::string_view section, std::string_view key) const;
    const engine::Json& Section(std::string_view section) const;

private:
    std::unique_ptr<engine::Json> doc_;
};

}  // namespace sdk
