/*
 * Picks the data folder and remembers it in one function-local static, which Path, Set, Reset and
 * IsChosen share. The first Path() without a choice resolves one and passes it to Set, which
 * creates the folder.
 */
#include "engine/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path>& Chosen() {
    static std::optional<fs::path> chosen;
    return chosen;
}

// An unset variable and an empty one look the same to callers, so both fall through to the next
// rule.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

fs::path Home() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    // Without HOME the user database is asked, then the working directory is used.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::current_path();
}

}  // namespace

fs::path DataFolder::Resolve(const std::string& commandLineDir) {
    if (!commandLineDir.empty()) return commandLineDir;
    if (std::string d = Env("KINLOOM_DATA_DIR"); !d.empty()) return d;
    if (std::string x = Env("XDG_DATA_HOME"); !x.empty()) return fs::path(x) / "kinloom";
    return Home() / ".local" / "share" / "kinloom";
}

const fs::path& DataFolder::Path() {
    auto& chosen = Chosen();
    if (!chosen) Set(Resolve());
    return *chosen;
}

void DataFolder::Set(fs::path dir) {
    // A first run's folders are flushed into their parents, so a power cut cannot take them with the first saves.
    std::string error;
    auto made = files::MakeFolders(dir, &error);
    if (!made || !files::SyncNewFolders(*made, &error)) Log::Error("DataFolder", "Cannot create " + dir.string() + ": " + error);
    // The choice is stored even after a logged failure, so Path() does not try again.
    Chosen() = std::move(dir);
}

void DataFolder::Reset() { Chosen().reset(); }

bool DataFolder::IsChosen() { return Chosen().has_value(); }

}  // namespace engine
