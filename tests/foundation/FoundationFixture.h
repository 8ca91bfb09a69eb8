/*
 * Gives each test its own temporary data folder and newly reset singletons, with shorthands for
 * files in that folder. The folder is set before the singletons are reset, and on the way out they
 * are reset before the folder setting is undone.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "foundation/config/DataEditor.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "sdk/liveops/ConfigService.h"
#include "support/FileText.h"
#include "support/TempDir.h"

// A fresh data folder, save store and live-ops stand-in for each test.
class FoundationTest : public ::testing::Test {
protected:
    FoundationTest() {
        engine::DataFolder::Set(dir.Path());
        kinloom::PersonalDataManager::ResetInstance();
        sdk::liveops::ConfigService::ResetInstance();
        kinloom::DataEditor::Reset();
    }
    ~FoundationTest() override {
        kinloom::PersonalDataManager::ResetInstance();
        sdk::liveops::ConfigService::ResetInstance();
        kinloom::DataEditor::Reset();
        engine::DataFolder::Reset();
    }

    // As a new run would find the folder.
    void Restart() { kinloom::PersonalDataManager::ResetInstance(); }

    std::filesystem::path File(const std::string& name) const { return dir.Path() / name; }
    static std::string Read(const std::filesystem::path& p) { return testsupport::ReadFile(p); }
    static void Write(const std::filesystem::path& p, const std::string& text) { testsupport::WriteFile(p, text); }
    // Counts direct entries, folders included, without descending into them.
    size_t FilesInFolder() const {
        size_t n = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.Path())) ++n;
        return n;
    }

    // Members are destroyed after the destructor body, so the directory outlives the resets there.
    testsupport::TempDir dir;
};
