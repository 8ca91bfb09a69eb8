#pragma once
#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"

namespace kinloom {

class CoupleLevel;

// Holds the couple level being played: a fresh copy of a level template per create. Builds of the game have
// no debug template.
class CoupleLevelManager : public engine::Component {
public:
    void Initialize() { _debugLevelTemplate = {}; }
    // Null (logged) when the template builds no couple level.
    engine::Ref<CoupleLevel> CreateLevel(const engine::Prefab& levelTemplate);
    void DestroyCurrentLevel();

    engine::Prefab _debugLevelTemplate;
    engine::Ref<CoupleLevel> CurrentLevel;
};

}  // namespace kinloom
