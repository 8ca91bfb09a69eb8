#include "gameplay/LevelView.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Text.h"

namespace kinloom {

void LevelView::Reset(int levelNumber, int sublevelCount) {
    if (auto* text = _levelText.Get()) text->SetText("Level " + std::to_string(levelNumber));
    ShowStages(0, sublevelCount);
}

void LevelView::ShowStages(int completed, int count) {
    _completed = completed;
    std::string marks;
    for (int i = 0; i < count; ++i) marks += i < completed ? "●" : "○";
    if (auto* text = _stageText.Get()) text->SetText(marks);
}

engine::tween::Sequence LevelView::AnimateStageComplete(int completed, int count) {
    auto sequence = engine::tween::MakeSequence(*this);
    sequence.AppendCallback(*this, [this, completed, count] { ShowStages(completed, count); });
    if (auto* text = _stageText.Get())
        sequence.Append(engine::tween::PunchScale(text->GetSceneObject().GetTransform(), {0.2f, 0.2f, 0}, _stageCompleteDuration, 5));
    else sequence.AppendInterval(_stageCompleteDuration);
    return sequence;
}

}  // namespace kinloom
