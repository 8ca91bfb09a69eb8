#pragma once
#include "foundation/config/DataEditor.h"
#include "sdk/liveops/ConfigService.h"
#include "support/GameEngineFixture.h"

namespace leveltest {

// A headless engine with the shipped game configuration loaded.
class ShippedConfigTest : public testsupport::GameEngineFixture {
protected:
    void SetUp() override {
        kinloom::DataEditor::Reset();
        kinloom::DataEditor::Init();
        sdk::liveops::ConfigService::Instance().Start();
    }
    void TearDown() override {
        kinloom::DataEditor::Reset();
        EngineFixture::TearDown();
    }
};

}  // namespace leveltest
