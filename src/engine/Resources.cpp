/*
 * Finds the resources folder and reads files from it by relative path. The folder is worked out
 * anew at each call, so a changed override or environment variable takes effect at once. Existence
 * checks and loading both go through Resolve, which decides what counts as inside.
 */
#include "engine/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path& Override() {
    static fs::path dir;
    return dir;
}

fs::path ExeDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

// Compares whole path components, so /a/res2 is not inside /a/res, as a plain text prefix would
// have it.
bool Inside(const fs::path& root, const fs::path& p) {
    auto r = root.begin(), pi = p.begin();
    for (; r != root.end(); ++r, ++pi) {
        if (r->empty()) continue;  // a trailing separator
        if (pi == p.end() || *r != *pi) return false;
    }
    return true;
}

}  // namespace

fs::path Resources::Dir() {
    if (!Override().empty()) return Override();
    if (const char* env = std::getenv("KINLOOM_RESOURCES"); env && *env) return env;
#ifdef KINLOOM_RESOURCES_DIR
    if (std::error_code ec; fs::is_directory(KINLOOM_RESOURCES_DIR, ec)) return KINLOOM_RESOURCES_DIR;
#endif
    return (ExeDir() / ".." / "resources").lexically_normal();
}

std::optional<fs::path> Resources::Resolve(std::string_view path) {
    fs::path rel(path);
    // Joining an absolute path to the root would replace the root, so it is refused before the
    // join.
    if (path.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    rel = rel.lexically_normal();
    // After normalizing, a path that climbs out starts with "..": "a/../b" becomes "b" and passes,
    // "a/../../b" becomes "../b" and is refused.
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    std::error_code ec;
    // The root is resolved too, since both sides must be free of links to be compared.
    fs::path root = fs::weakly_canonical(Dir(), ec);
    if (ec) return std::nullopt;
    // A link inside the folder must not lead out of it either.
    fs::path full = fs::weakly_canonical(root / rel, ec);
    if (ec || !Inside(root, full)) return std::nullopt;
    return full;
}

bool Resources::Exists(std::string_view path) {
    auto full = Resolve(path);
    std::error_code ec;
    return full && fs::is_regular_file(*full, ec);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto full = Resolve(path);
    if (!full) {
        Log::Error("Resources", "Refused a path outside the resources: " + std::string(path));
        return std::nullopt;
    }
    auto text = files::ReadText(*full);
    if (!text) Log::Warning("Resources", "Not found: " + std::string(path));
    return text;
}

void Resources::SetDirForTests(fs::path dir) { Override() = std::move(dir); }

}  // namespace engine
