// Imports a tab-separated clue table into a clue library: every row becomes a disabled, untagged template
// with its persons renumbered, appended after the library's entries.
// Usage: clueimport TABLE [LIBRARY]   (LIBRARY defaults to the shipped resources/Clues/ClueLibrary.json)
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "level/cluelib/ClueDatabaseManager.h"

namespace {
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: clueimport TABLE [LIBRARY]\n");
        return 2;
    }
    const std::filesystem::path libraryFile =
        argc > 2 ? std::filesystem::path(argv[2]) : engine::Resources::Dir() / kinloom::ClueDataSO::kShippedPath;
    kinloom::ClueDataSO library;
    // Writing back what was read: a library that cannot be read whole is left as it is.
    std::error_code ec;
    if (std::filesystem::exists(libraryFile, ec)) {
        auto text = ReadFile(libraryFile);
        int skipped = 0;
        auto read = text ? kinloom::ClueDataSO::FromJson(*text, skipped) : std::nullopt;
        if (!read || skipped > 0) {
            std::fprintf(stderr, "%s cannot be read whole; mend it first, nothing is written\n", libraryFile.c_str());
            return 1;
        }
        library = std::move(*read);
    }
    kinloom::ClueDatabaseManager manager;
    manager.textAssetInput = ReadFile(argv[1]);
    manager.clueDataSO = &library;
    if (!manager.ParseTextFileClueToClueFileObject()) return 1;
    manager.ParseClueFromFileObjectToClueDataSO();
    std::string error;
    if (!engine::files::WriteAtomic(libraryFile, library.ToJson(), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%zu rows imported; %s holds %zu templates\n", manager.cluesFromFile.size(), libraryFile.c_str(),
                library.clues.size());
    return 0;
}
