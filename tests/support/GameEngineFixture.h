#pragma once
#include "app/RegisterAll.h"
#include "support/EngineFixture.h"

namespace testsupport {

// A fresh headless engine made ready as the game makes its own (kinloom::PrepareEngine: every registered
// prefab, scene and window, the asset catalogues, the ordered initialisers), for each test of the game.
class GameEngineFixture : public EngineFixture {
protected:
    GameEngineFixture() : EngineFixture(&kinloom::PrepareEngine) {}
};

}  // namespace testsupport
