#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/config/DataEditor.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "sdk/liveops/ConfigService.h"
#include "support/GameEngineFixture.h"
#include "support/TempDir.h"

// A headless engine, a fresh data folder and live-ops stand-in, and a seeded shared generator for each test.
class GameTest : public testsupport::GameEngineFixture {
protected:
    GameTest() {
        engine::DataFolder::Set(dir.Path());
        kinloom::PersonalDataManager::ResetInstance();
        sdk::liveops::ConfigService::ResetInstance();
        kinloom::DataEditor::Reset();
        engine::Engine::Current().SeedRandom(20);
    }
    ~GameTest() override {
        kinloom::PersonalDataManager::ResetInstance();
        sdk::liveops::ConfigService::ResetInstance();
        kinloom::DataEditor::Reset();
        engine::DataFolder::Reset();
    }

    // The shipped game configuration.
    static void StartShipped() {
        kinloom::DataEditor::Init();
        sdk::liveops::ConfigService::Instance().Start();
    }
    // A configuration of the given document only.
    static void StartWith(const std::string& document) {
        kinloom::DataEditor::Init();
        sdk::liveops::ConfigService::Instance().Models().SetDocument(engine::Json::parse(document));
        kinloom::DataEditor::PrepareGeneratedData();
    }

    testsupport::TempDir dir;
};
