/*
 * Keeps one couple level at a time: CreateLevel destroys the current one, copies the template and
 * keeps the copy only if it holds a CoupleLevel.
 */
#include "gameplay/modes/CoupleLevelManager.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "gameplay/modes/CoupleLevel.h"

namespace kinloom {

engine::Ref<CoupleLevel> CoupleLevelManager::CreateLevel(const engine::Prefab& levelTemplate) {
    DestroyCurrentLevel();
    // A valid debug template replaces whatever level was asked for.
    const engine::Prefab& chosen = _debugLevelTemplate.IsValid() ? _debugLevelTemplate : levelTemplate;
    engine::SceneObject* copy = engine::Instantiate(chosen, static_cast<engine::SceneObject*>(nullptr));
    CoupleLevel* level = copy ? copy->GetComponent<CoupleLevel>() : nullptr;
    if (!level) {
        engine::Log::Error("Couple", "The level template holds no couple level");
        // The failed copy is removed at once; CurrentLevel stays empty, because the old level is
        // already gone.
        if (copy) engine::DestroyImmediate(*copy);
        return nullptr;
    }
    copy->SetActive(true);
    CurrentLevel = level;
    return CurrentLevel;
}

void CoupleLevelManager::DestroyCurrentLevel() {
    if (CoupleLevel* level = CurrentLevel.Get()) level->DestroyLevel();
    CurrentLevel.Reset();
}

}  // namespace kinloom
