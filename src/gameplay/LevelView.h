#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace kinloom {

// The header's level number and its stage marks.
class LevelView : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Text> _stageText;
    float _stageCompleteDuration = 0.3f;

    void Reset(int levelNumber, int sublevelCount);
    // The mark of stage `completed` of `count` fills.
    engine::tween::Sequence AnimateStageComplete(int completed, int count);
    int CompletedStages() const { return _completed; }

private:
    void ShowStages(int completed, int count);
    int _completed = 0;
};

}  // namespace kinloom
