// Finds clue table rows that say the same as an earlier row about other persons.
// Usage: cluedupes filter TABLE [OUTDIR] [--keep-languages]
//          writes FilteredClues.txt, DeletedClues.txt, ProcesedClues.txt, ProcesedCluesDuplicates.txt
//        cluedupes report TABLE [OUTDIR]
//          writes TextData/ProcesedCluesDuplicates_2.txt
// OUTDIR defaults to the current folder.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "level/cluelib/ClueDatabaseManager.h"

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    bool keepLanguages = false;
    std::vector<std::string> rest;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--keep-languages") keepLanguages = true;
        else rest.emplace_back(argv[i]);
    }
    if ((mode != "filter" && mode != "report") || rest.empty()) {
        std::fprintf(stderr, "usage: cluedupes filter|report TABLE [OUTDIR] [--keep-languages]\n");
        return 2;
    }
    std::ifstream in(rest[0], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", rest[0].c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::filesystem::path out = rest.size() > 1 ? std::filesystem::path(rest[1]) : std::filesystem::current_path();
    if (mode == "filter") {
        kinloom::DuplicateCluesRemover remover;
        remover.mainText = text.str();
        remover.removeOtherLanguages = !keepLanguages;
        remover.dataFolder = out;
        remover.RemoveDuplicates();
    } else {
        kinloom::ClueDatabaseManager manager;
        manager.textAssetInput = text.str();
        manager.dataFolder = out;
        manager.RemoveDuplicates();
    }
    return 0;
}
