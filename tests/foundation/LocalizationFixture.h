#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Resources.h"
#include "support/GameEngineFixture.h"
#include "support/TempDir.h"

// The data folder is chosen before the engine starts: its boot initialisers already read prefs.
struct LocalizationDataFolder {
    LocalizationDataFolder() { engine::DataFolder::Set(data.Path()); }
    ~LocalizationDataFolder() { engine::DataFolder::Reset(); }
    testsupport::TempDir data;
};

// A headless engine with its own data folder (prefs) and, when a test writes one, its own resources folder
// holding a small translation table and language configuration.
class LocalizationTest : protected LocalizationDataFolder, public testsupport::GameEngineFixture {
protected:
    ~LocalizationTest() override { engine::Resources::SetDirForTests({}); }

    // Rows joined with CR LF, cells given with tabs.
    void WriteStrings(const std::string& text) { Write("Strings", text); }
    void WriteLanguageConfig(const std::string& json) { Write("Config/language_config", json); }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((resources.Path() / name).parent_path());
        std::ofstream(resources.Path() / name, std::ios::binary) << text;
        engine::Resources::SetDirForTests(resources.Path());
    }

    testsupport::TempDir resources;
};
