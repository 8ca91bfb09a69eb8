#include "level/manager/TutorialArrow.h"

#include "engine/task/Awaitables.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace kinloom {

engine::Task<> TutorialArrow::RepositionArrow() {
    if (!_refText) co_return;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&_refText->GetTransform()))
        engine::ui::LayoutRebuilder::ForceRebuild(*rect);
    co_await engine::EndOfFrame();
    engine::ui::Text* text = _refText.Get();
    engine::RectTransform* arrow = _rectTransform.Get();
    if (!text || !arrow) co_return;
    arrow->SetAnchoredPosition({text->GetPreferredWidth() + _widthAdjustment, arrow->GetAnchoredPosition().y});
}

}  // namespace kinloom
