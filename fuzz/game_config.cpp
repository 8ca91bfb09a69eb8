// The game configuration from a file: LoadDocument takes a JSON object as the document and falls back to
// the next source for anything else (here the data folder's "{}"), and every model class reads what it
// was given without throwing.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/Json.h"
#include "foundation/config/DataEditor.h"
#include "sdk/liveops/ConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    using sdk::liveops::ConfigService;
    fuzz::Quiet();
    const fs::path dir = fuzz::DataDir();
    const fs::path file = dir / "override.json";
    std::ofstream(file, std::ios::binary) << fuzz::Text(data, size);
    if (!fs::exists(dir / ConfigService::kDataFolderConfig))
        std::ofstream(dir / ConfigService::kDataFolderConfig) << "{}";

    auto parsed = engine::json::Parse(fuzz::Text(data, size));
    const bool taken = parsed && parsed->is_object();
    try {
        ConfigService& service = ConfigService::Instance();
        service.SetConfigOverride(file);
        fuzz::Check(service.LoadDocument(), "no source of the configuration was taken");
        const engine::Json& document = service.Models().Document();
        fuzz::Check(taken ? document == *parsed : document.empty(), "the document is not the source taken");
        if (taken) kinloom::DataEditor::PrepareGeneratedData();
    } catch (...) {
        fuzz::Check(false, "reading the configuration threw");
    }
    ConfigService::ResetInstance();
    return 0;
}
