#pragma once
#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "support/GameEngineFixture.h"
#include "support/TempDir.h"

namespace platformtest {

// A fresh game engine on a fresh data folder, quiet on the console.
class PlatformTest : public testsupport::GameEngineFixture {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::DataFolder::Set(dir.Path());
        headless_.Restart();
    }
    void TearDown() override {
        BeforeEnd();
        headless_.End();
        engine::Clock::SetGame(nullptr);
        engine::DataFolder::Reset();
        engine::Log::SetConsoleEnabled(true);
    }
    // What the test made that must go before the engine does.
    virtual void BeforeEnd() {}

    testsupport::TempDir dir;
};

}  // namespace platformtest
