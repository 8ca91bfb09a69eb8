/*
 * Narrows the scene's created level to the wanted class by dynamic_cast, trying a cached reference
 * first; a failed cast leaves the cache empty, so it is tried again next time.
 */
#include "app/GameState.h"

#include "gameplay/modes/CoupleLevel.h"
#include "level/model/Level.h"

namespace kinloom {

namespace {
template <class T>
T* Derive(engine::Ref<T>& cache, const engine::Ref<BaseLevel>& base) {
    if (T* live = cache.Get()) return live;
    cache = dynamic_cast<T*>(base.Get());
    return cache.Get();
}
}  // namespace

Level* GameState::CurrentLevel() { return Derive(currentLevel, CurrentBaseLevel); }

kinloom::CoupleLevel* GameState::CoupleLevel() { return Derive(currentCoupleLevel, CurrentBaseLevel); }

}  // namespace kinloom
