#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What ships with the game, read from the resources folder: $KINLOOM_RESOURCES, else the folder the build
// names, else <exe dir>/../resources. A path that would leave that folder is refused.
class Resources {
public:
    static std::filesystem::path Dir();
    // The text of `path` (relative to the folder, e.g. "Config/language_config.json"), or nothing (logged)
    // when it is missing or refused.
    static std::optional<std::string> LoadText(std::string_view path);
    static bool Exists(std::string_view path);
    // The full path of `path` inside the folder, or nothing when it would leave it.
    static std::optional<std::filesystem::path> Resolve(std::string_view path);
    // Tests point it elsewhere; an empty path goes back to the rules above.
    static void SetDirForTests(std::filesystem::path dir);
};

}  // namespace engine
