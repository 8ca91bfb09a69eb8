/*
 * Loads one JSON resource at construction and answers lookups by section and key from it. If the
 * resource is missing, malformed or not an object, the error is logged and lookups run on the
 * empty object set up beforehand.
 */
#include "sdk/core/PlatformSettings.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace sdk {

PlatformSettings::~PlatformSettings() = default;

PlatformSettings::PlatformSettings(engine::Engine&) : doc_(std::make_unique<engine::Json>(engine::Json::object())) {
    auto text = engine::Resources::LoadText(kFile);
    // This text stands when the resource cannot be loaded, since Parse, which is handed the string
    // to fill, is then skipped.
    std::string error = "cannot be read";
    auto doc = text ? engine::json::Parse(*text, &error) : std::nullopt;
    if (doc && doc->is_object()) *doc_ = std::move(*doc);
    else engine::Log::Error("SDK", std::string(kFile) + " error: " + (doc ? "not an object" : error));
}

PlatformSettings& PlatformSettings::Current() { return engine::Engine::Current().Module<PlatformSettings>(); }

const engine::Json& PlatformSettings::Section(std::string_view section) const {
    return engine::json::GetObject(*doc_, section);
}

std::string PlatformSettings::Get(std::string_view section, std::string_view key) const {
    return engine::json::GetString(Section(section), key);
}

}  // namespace sdk
