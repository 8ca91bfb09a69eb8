// Checks a game configuration file: every record reads, every reference resolves, every level text parses.
// Usage: configcheck [FILE]   (without FILE: the shipped configuration)
#include <cstdio>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "foundation/config/DataEditor.h"
#include "level/build/LevelData.h"
#include "sdk/liveops/ConfigService.h"

int main(int argc, char** argv) {
    engine::LogCapture log;
    engine::DataFolder::Set(std::filesystem::temp_directory_path() / "kinloom-configcheck");
    auto& service = sdk::liveops::ConfigService::Instance();
    if (argc > 1) service.SetConfigOverride(argv[1]);
    if (!service.LoadDocument()) return 2;
    kinloom::DataEditor::PrepareGeneratedData();
    int problems = log.Count(engine::LogLevel::Error);
    for (const std::string& r : kinloom::DataEditor::UnresolvedReferences()) {
        std::printf("unresolved: %s\n", r.c_str());
        ++problems;
    }
    for (const auto& level : kinloom::DataEditor::Configs::Levels)
        if (!level->JsonData.empty() && !kinloom::ParseLevelRecord(level->JsonData, level->GetId())) ++problems;
    std::printf("%zu records, %d problem(s)\n", service.Models().Size(), problems);
    return problems == 0 ? 0 : 1;
}
