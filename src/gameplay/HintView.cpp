#include "gameplay/HintView.h"

#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/FadeTweens.h"
#include "level/model/HintData.h"

namespace kinloom {

void HintView::ResetHints(const HintList& hints, int sublevelNumber, int sublevelCount) {
    for (auto& row : _rows)
        if (auto* t = row.text.Get()) engine::DestroyImmediate(t->GetSceneObject());
    _rows.clear();
    if (auto* stage = _stageText.Get()) stage->SetText(engine::Format("Stage {0} / {1}", sublevelNumber, sublevelCount));
    auto* content = _contentRectTransform.Get();
    if (!content) return;
    engine::ui::ViewBuilder b(content->GetSceneObject());
    float y = 0;
    for (const auto& hint : hints) {
        if (!hint) continue;
        engine::Ref<engine::ui::Text> text;
        b.Text("Clue" + std::to_string(_rows.size()), hint->FormattedText().empty() ? hint->Text() : hint->FormattedText(), 30)
            .Anchor({0, 1}, {1, 1})
            .Pivot({0.5f, 1})
            .Pos({0, -y})
            .Size({-40, _rowHeight})
            .Color(engine::Color::FromBytes(70, 52, 44))
            .RaycastTarget(false)
            .Bind(text);
        if (hint->IsAchieved())
            if (auto* t = text.Get()) t->SetColor(t->GetColor().WithAlpha(_answeredAlpha));
        _rows.push_back({hint, text});
        y += _rowHeight;
    }
}

engine::tween::Sequence HintView::AnimateHideHints(const HintList& hints) {
    auto sequence = engine::tween::MakeSequence(*this);
    for (const auto& hint : hints)
        for (const auto& row : _rows)
            if (row.hint == hint)
                if (auto* t = row.text.Get()) sequence.Join(FadeTweens::GraphicAlpha(*t, _answeredAlpha, _hintHideDuration));
    return sequence;
}

engine::Ref<engine::ui::Text> HintView::RowText(int index) const {
    return index >= 0 && index < RowCount() ? _rows[index].text : engine::Ref<engine::ui::Text>{};
}

engine::Ref<engine::ui::Text> HintView::FirstClueText() const { return RowText(0); }

void HintView::OnBeginDrag(const engine::ui::PointerEvent&) { BeginDragCallback.InvokeLogged("HintView.BeginDrag"); }

}  // namespace kinloom
