/*
 * Reads the text of a built-in configuration and parses it into a JSON object. Both steps log
 * their failure and return none, so the caller decides what to use instead.
 */
#include "foundation/config/BuiltInConfig.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace kinloom::builtin_config {

std::optional<engine::Json> ParseObject(std::string_view text, std::string_view name, std::string_view tag,
                                        std::string_view expected) {
    std::string error;
    std::optional<engine::Json> doc = engine::json::Parse(text, &error);
    // Text such as [1, 2] is valid JSON but no object; the error text is then empty and the log
    // says "not an object".
    if (doc && doc->is_object()) return doc;
    engine::Log::Error(tag, std::string(name) + " is no " + std::string(expected) + ": " +
                                (error.empty() ? "not an object" : error));
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view resource, std::string_view tag, std::string_view consequence) {
    std::optional<std::string> text = engine::Resources::LoadText(resource);
    if (!text) engine::Log::Error(tag, std::string(resource) + " is missing; " + std::string(consequence));
    return text;
}

}  // namespace kinloom::builtin_config
