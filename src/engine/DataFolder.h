#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The folder of save records, prefs and the stand-ins' files. Chosen once per run: `--data-dir`, else
// $KINLOOM_DATA_DIR, else $XDG_DATA_HOME/kinloom, else ~/.local/share/kinloom.
class DataFolder {
public:
    // What the rules above give for this command line (empty: not given). Does not create anything.
    static std::filesystem::path Resolve(const std::string& commandLineDir = {});
    // The folder of this run: what Set chose, else Resolve(); created when missing.
    static const std::filesystem::path& Path();
    static void Set(std::filesystem::path dir);
    // Whether this run has its folder yet (Set, or a Path() that resolved it).
    static bool IsChosen();
    // Forget the choice (the next Path() resolves again).
    static void Reset();
};

}  // namespace engine
