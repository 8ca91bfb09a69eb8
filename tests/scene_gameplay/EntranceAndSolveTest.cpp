#include <gtest/gtest.h>

#include "RegularLoopFixture.h"

using namespace kinloom;

namespace {

using looptest::RegularLoopTest;

// The engine ends while level 1's entrance is still playing (its camera and card tweens are killed with their
// objects): the start of the level must not go on with the scene's components once they are freed.
TEST_F(RegularLoopTest, EndingTheEngineDuringLevelOnesEntranceTouchesNothingFreed) {
    for (int framesIn : {0, 1, 12}) {
        Restart();
        ASSERT_TRUE(GetEngine().GetScenes().LoadScene(app::kBootScene));
        ASSERT_TRUE(StepUntil([&] { return Loader().GameScene() && State() && State()->LevelState == GameplayState::Initialized && !Loading().AnyActive(); }, 900))
            << framesIn;
        Step(framesIn);
        ASSERT_EQ(State()->LevelState, GameplayState::Initialized) << "still in the entrance " << framesIn;
        headless_.End();
    }
}

}  // namespace
