#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Callback.h"
#include "engine/Math.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutElement.h"
#include "foundation/ui/TweenSlot.h"

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
namespace ui {
class Button;
class LayoutElement;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class AnchorFromToYoyo;
class HintData;

// One clue row: its text, a bullet that turns into a check mark when answered, and an arrow that points at it
// while the eraser picks a clue. Rows are matched to clues by the formatted text they show. A row is as tall
// as its wrapped text asks (never below `_rowHeight`), so a long clue pushes the rows after it down.
class HintItem : public engine::Component, public engine::ui::LayoutSource {
public:
    std::string _dataText;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _rectTransform;
    // Sizes the row in its list; the row's height while it shows.
    engine::Ref<engine::ui::LayoutElement> _layoutElement;
    // Images or glyphs.
    engine::Ref<engine::Graphic> _bulletImage;
    engine::Ref<engine::Graphic> _checkImage;
    engine::Ref<AnchorFromToYoyo> _arrowMover;
    engine::Ref<engine::Graphic> _arrowImage;
    float _selectDuration = 0.3f;
    float _correctDuration = 0.3f;
    float _hideDelay = 0.4f;
    float _hideDuration = 0.5f;
    engine::Color _textNormalColor = engine::Color::FromBytes(70, 52, 44);
    // Answered clues stay readable but step back.
    engine::Color _textCompleteColor = engine::Color::FromBytes(120, 150, 110).WithAlpha(0.4f);
    engine::Color _textSelectColor1 = engine::Color::FromBytes(200, 70, 60);
    engine::Color _textSelectColor2 = engine::Color::FromBytes(240, 150, 60);
    float _textBlinkDuration = 0.4f;
    float _rowHeight = 46;
    // Room above and below a text of several lines.
    float _textMargin = 4;

    engine::Callback<HintItem&> ClickedCallback;

    void Start() override;
    // The height the row's text needs at the row's width; no minimum, so a fold can take the row to nothing.
    engine::ui::AxisSizes GetLayoutSizes(engine::ui::Axis axis) const override;

    void Initialize(std::shared_ptr<HintData> data);
    // Shows its clue's text as formatted now (after a language change), from the side that text reads from.
    void Reword();
    // The row takes clicks exactly when selectable; animates only a change of state.
    engine::tween::Sequence SetAndAnimateSelectable(bool value);
    // Checks the clue, then folds the row away to `toHeight` and deactivates it.
    engine::tween::Sequence AnimateHide(float toHeight);
    void StartTextBlink();
    void StopTextBlink();

    bool IsSelectable() const { return _isSelectable.value_or(false); }
    const std::string& DataText() const { return _dataText; }
    const std::shared_ptr<HintData>& Data() const { return _hintData; }
    engine::Ref<engine::ui::Text> Text() const { return _text; }

private:
    // A clue read right to left starts at the row's right edge: the bullet, the check, the arrow and the text's
    // margins are mirrored across the row while it shows one, the arrow turned to point left at the text.
    void FaceReadingDirection(bool rightToLeft);

    std::shared_ptr<HintData> _hintData;
    bool _rightToLeft = false;
    std::optional<bool> _isSelectable;
    TweenSlot _tween;
    TweenSlot _selectTween;
    TweenSlot _selectTextBlinkTween;
};

}  // namespace kinloom
