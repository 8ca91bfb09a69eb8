#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/Json.h"

// The data folders the boot benchmarks start from (their second argument).
enum BootFolder : int64_t {
    kFreshFolder = 0,      // none: a new player's first start
    kLevelTwoPrefs = 1,    // only preferences at level 2 (the figures taken before the others existed)
    kReturningFolder = 2,  // a returning player's at level 3: every record an earlier run wrote
};

// A returning player's folder under `root`: made once by `play` (a run on a fresh folder that saves what a
// player's run does), then set at level 3.
inline std::filesystem::path ReturningFolder(const std::filesystem::path& root,
                                             const std::function<void(const std::filesystem::path&)>& play) {
    const auto folder = root / "returning";
    if (std::filesystem::exists(folder / "prefs.json")) return folder;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    play(folder);
    std::stringstream text;
    text << std::ifstream(folder / "prefs.json").rdbuf();
    engine::Json prefs = engine::Json::parse(text.str(), nullptr, false);
    if (!prefs.is_object()) prefs = engine::Json::object();
    prefs["PrefKey_LevelLinear"] = 3;
    std::ofstream(folder / "prefs.json", std::ios::trunc) << prefs.dump(1);
    return folder;
}

// Makes `data` the folder of the kind (untimed).
inline void PrepareFolder(BootFolder kind, const std::filesystem::path& data, const std::filesystem::path& returning) {
    std::filesystem::remove_all(data);
    if (kind == kReturningFolder) {
        std::filesystem::copy(returning, data, std::filesystem::copy_options::recursive);
        return;
    }
    std::filesystem::create_directories(data);
    if (kind == kLevelTwoPrefs)
        std::ofstream(data / "prefs.json") << R"({"PrefKey_LevelLinear": 2, "PrefKey_BootCount": 1})";
}
