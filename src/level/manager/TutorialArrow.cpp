/*
 * Places an arrow just past the end of a text, using the text's preferred width, and mirrors it
 * for right-to-left text. The layout is rebuilt and the frame allowed to end before anything is
 * measured.
 */
#include "level/manager/TutorialArrow.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/task/Awaitables.h"
#include "engine/text/FontSet.h"
#include "engine/text/RichText.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace kinloom {

engine::Task<> TutorialArrow::RepositionArrow() {
    if (!_refText) co_return;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&_refText->GetTransform()))
        engine::ui::LayoutRebuilder::ForceRebuild(*rect);
    co_await engine::EndOfFrame();
    // Both are fetched again after the wait, since either may have been destroyed in the meantime.
    engine::ui::Text* text = _refText.Get();
    engine::RectTransform* arrow = _rectTransform.Get();
    if (!text || !arrow) co_return;
    // A right-to-left text ends on its left: the arrow stands there and turns round to point right at it.
    const bool rightToLeft = text->GetStyle().align == engine::TextAlign::Left &&
                             engine::ReadsRightToLeft(text->GetText(), GetEngine().Module<engine::FontSet>().RightToLeftLanguage());
    const float along = text->GetPreferredWidth() + _widthAdjustment;
    auto* frame = dynamic_cast<engine::RectTransform*>(arrow->GetParent());
    // For right-to-left text the distance is taken off the frame's width: a width of 400 and an
    // along of 270 give x = 130.
    const float x = rightToLeft && frame ? frame->GetRect().width - along : along;
    arrow->SetAnchoredPosition({x, arrow->GetAnchoredPosition().y});
    engine::Transform& transform = arrow->GetSceneObject().GetTransform();
    const engine::Vec3 scale = transform.GetLocalScale();
    // Taking the absolute value first keeps a repeated call from turning the arrow back.
    transform.SetLocalScale({std::fabs(scale.x) * (rightToLeft ? -1.f : 1.f), scale.y, scale.z});
}

}  // namespace kinloom
