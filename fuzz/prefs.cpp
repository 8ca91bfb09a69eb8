// Prefs from any file: loading never throws; an unreadable file is moved aside as it was; and what was taken
// saves and loads back to the same file (no value written that cannot be read back).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzSupport.h"
#include "engine/Files.h"
#include "engine/Prefs.h"

namespace {
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    fuzz::Quiet();
    const fs::path file = fuzz::DataDir() / engine::Prefs::kFileName;
    fs::path kept = file;
    kept += ".bad";
    std::error_code ec;
    const std::string text(fuzz::Text(data, size));
    std::ofstream(file, std::ios::binary) << text;
    try {
        engine::Prefs prefs(file);
        if (!fs::exists(file)) {
            fuzz::Check(fs::exists(kept), "an unreadable prefs file was not kept");
            fuzz::Check(Read(kept) == text, "the kept copy is not the file as it was");
        }
        fuzz::Check(prefs.Save(), "prefs could not be saved");
        const std::string saved = Read(file);
        engine::Prefs again(file);
        fuzz::Check(fs::exists(file), "prefs could not read their own file");
        fuzz::Check(again.Save() && Read(file) == saved, "prefs do not read back what they saved");
    } catch (...) {
        fuzz::Check(false, "prefs threw");
    }
    fs::remove(file, ec);
    fs::remove(kept, ec);
    return 0;
}
