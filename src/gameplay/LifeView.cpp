#include "gameplay/LifeView.h"

#include <string>

#include "engine/Transform.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Text.h"

namespace kinloom {

void LifeView::SetLife(int lifeCount) {
    _shown = lifeCount;
    if (auto* text = _lifeText.Get()) text->SetText(std::to_string(lifeCount));
}

engine::tween::Sequence LifeView::AnimateChange(int lifeCount) {
    auto sequence = engine::tween::MakeSequence(*this);
    if (auto* heart = _heartTransform.Get()) sequence.Append(engine::tween::PunchScale(*heart, {0.3f, 0.3f, 0}, _changeDuration, 6));
    else sequence.AppendInterval(_changeDuration);
    sequence.AppendCallback(*this, [this, lifeCount] { SetLife(lifeCount); });
    return sequence;
}

}  // namespace kinloom
