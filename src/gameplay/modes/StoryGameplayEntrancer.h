#pragma once
#include "engine/Ref.h"
#include "gameplay/PlainGameplayEntrancer.h"

namespace kinloom {

class GameplayUtil;

// The classic story's entrance: the plain kind without a zoom slider; the camera takes the first sublevel's
// own framing and the tray stays where the level put it.
class StoryGameplayEntrancer : public PlainGameplayEntrancer {
public:
    engine::Ref<GameplayUtil> _gameplayUtil;

    void ConfigureInitialView() override;
    engine::tween::Sequence AnimateEntrance() override;
};

}  // namespace kinloom
