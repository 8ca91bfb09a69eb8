/*
 * Runs one clue row through its life: filled with a clue, offered for picking, then ticked off and
 * folded away. Initialize resets the row for a new clue, SetAndAnimateSelectable moves it in and
 * out of the pickable state, and AnimateHide ends it. Selection, blinking and hiding each have
 * their own tween slot, so they can be stopped separately. Reword sets the text and, through
 * FaceReadingDirection, mirrors the row's parts when the reading direction changes.
 */
#include "gameplay/HintItem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/text/FontSet.h"
#include "engine/text/RichText.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "foundation/ui/AnchorFromToYoyo.h"
#include "foundation/ui/FadeTweens.h"
#include "level/model/HintData.h"

namespace kinloom {

void HintItem::Start() {
    if (auto* button = _button.Get()) button->onClick.Add(*this, [this] { ClickedCallback.InvokeLogged("HintItem.Clicked", *this); });
    // Called for its immediate part, which closes the button to input; Complete jumps any fade to
    // its end.
    SetAndAnimateSelectable(false).Complete();
}

// Only the height is reported. It is the larger of the row height and the text height plus margin:
// with a row height of 40, a text of 50 and a margin of 10 give 60. An empty text adds no margin.
engine::ui::AxisSizes HintItem::GetLayoutSizes(engine::ui::Axis axis) const {
    if (axis != engine::ui::Axis::Vertical) return {};
    const auto* text = _text.Get();
    const float textHeight = text && !text->GetText().empty() ? text->GetPreferredHeight() + _textMargin : 0.f;
    return {0, std::max(_rowHeight, textHeight), 0};
}

void HintItem::Initialize(std::shared_ptr<HintData> data) {
    // Stops a fold still under way, whose last step would switch the reused row off. Nothing here
    // switches the object on again after a finished fold; that is left to the caller.
    _tween.Stop();
    _hintData = std::move(data);
    // Comes before the resets below: a change of direction completes a running select, which can
    // start the blink and the arrow, and those lines then stop them.
    Reword();
    _isSelectable = false;
    _selectTween.Stop();
    StopTextBlink();
    if (auto* bullet = _bulletImage.Get()) bullet->SetColor(_textNormalColor.WithAlpha(1));
    if (auto* check = _checkImage.Get()) {
        // The check is hidden by its zero scale, not its alpha, because AnimateHide only scales it
        // up.
        check->SetColor(check->GetColor().WithAlpha(1));
        check->GetSceneObject().GetTransform().SetLocalScale({0, 0, 0});
    }
    if (auto* mover = _arrowMover.Get()) mover->StopTween();
    if (auto* arrow = _arrowImage.Get()) arrow->SetColor(arrow->GetColor().WithAlpha(0));
    // The row's own height again, after a fold.
    if (auto* layout = _layoutElement.Get()) layout->SetPreferredHeight(-1);
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(1);
}

// Leaves the selected state alone, so it can also refresh a row in use. Without a clue the text
// becomes empty.
void HintItem::Reword() {
    _dataText = _hintData ? _hintData->FormattedText() : std::string();
    if (auto* text = _text.Get()) text->SetText(_dataText);
    FaceReadingDirection(engine::ReadsRightToLeft(_dataText, GetEngine().Module<engine::FontSet>().RightToLeftLanguage()));
}

void HintItem::FaceReadingDirection(bool rightToLeft) {
    // The mirroring below is relative to where the parts stand, so it must run once per change and
    // not on each rewording.
    if (rightToLeft == _rightToLeft) return;
    // A select or unselect still under way would carry the arrow on to its old side and facing.
    _selectTween.Complete();
    _rightToLeft = rightToLeft;
    // Reflects a rectangle across its parent's vertical centre line. Anchors 0 to 0.25 become 0.75
    // to 1, and horizontal offsets 10 and 50 become -50 and -10. The old values are read before
    // anything is written, and the offsets are set last so that they decide the final rectangle.
    auto mirror = [](engine::RectTransform* rect) {
        if (!rect) return;
        const engine::Vec2 min = rect->GetAnchorMin(), max = rect->GetAnchorMax();
        const engine::Vec2 offsetMin = rect->GetOffsetMin(), offsetMax = rect->GetOffsetMax();
        rect->SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
        rect->SetPivot({1 - rect->GetPivot().x, rect->GetPivot().y});
        rect->SetOffsetMin({-offsetMax.x, offsetMin.y});
        rect->SetOffsetMax({-offsetMin.x, offsetMax.y});
    };
    // The list's scroll bar stands in the row's right margin, where a right-to-left row starts, and the arrow
    // hangs past the row's edge: that row's text, bullet, check and arrow start this much further in. Taken off
    // after each mirroring, the shift also undoes itself on the way back.
    constexpr float kScrollBarRoom = 20;
    for (engine::Component* part : {static_cast<engine::Component*>(_bulletImage.Get()), static_cast<engine::Component*>(_checkImage.Get()),
                                    static_cast<engine::Component*>(_arrowImage.Get())})
        if (engine::RectTransform* rect = part ? part->GetSceneObject().GetRectTransform() : nullptr) {
            mirror(rect);
            // A part at x = 12 goes to -12 and then -32; on the way back it goes to 32 and then
            // 12.
            rect->SetAnchoredPosition(rect->GetAnchoredPosition() - engine::Vec2{kScrollBarRoom, 0});
        }
    if (engine::RectTransform* rect = _text ? _text->GetSceneObject().GetRectTransform() : nullptr) {
        mirror(rect);
        // Only the edge where reading starts moves, so the text gets narrower instead of shifting.
        // Offsets 40 and -10 mirror to 10 and -40, and the right one becomes -60. Mirrored back
        // they are 60 and -10, and taking 20 off the left one restores 40.
        if (rightToLeft) rect->SetOffsetMax(rect->GetOffsetMax() - engine::Vec2{kScrollBarRoom, 0});
        else rect->SetOffsetMin(rect->GetOffsetMin() - engine::Vec2{kScrollBarRoom, 0});
    }
    if (auto* mover = _arrowMover.Get()) {
        mover->_fromPos.x = -mover->_fromPos.x - kScrollBarRoom;
        mover->_toPos.x = -mover->_toPos.x - kScrollBarRoom;
        if (mover->IsMoving()) mover->StartTween();  // on its new side
    }
    // The arrow points at the text, so it turns round with it.
    if (auto* arrow = _arrowImage.Get()) {
        engine::Transform& transform = arrow->GetSceneObject().GetTransform();
        const engine::Vec3 scale = transform.GetLocalScale();
        transform.SetLocalScale({-scale.x, scale.y, scale.z});
    }
}

// Input changes at once, even if the state is the same; the looks change through the returned
// sequence. When the state is unchanged that sequence is empty and isn't put in the slot, so a
// select already running goes on.
engine::tween::Sequence HintItem::SetAndAnimateSelectable(bool value) {
    if (auto* button = _button.Get()) {
        button->SetInteractable(value);
        // Only a row that can be picked takes the pointer; otherwise drags pass to the board beneath.
        if (auto* target = button->GetSceneObject().GetComponent<engine::Graphic>()) target->SetRaycastTarget(value);
    }
    bool unchanged = _isSelectable == value;
    _isSelectable = value;
    auto sequence = engine::tween::MakeSequence(*this);
    if (unchanged) return sequence;
    auto* arrow = _arrowImage.Get();
    auto* mover = _arrowMover.Get();
    auto* bullet = _bulletImage.Get();
    auto* check = _checkImage.Get();
    if (value) {
        engine::Vec2 start{};
        // +1 while the arrow points right, at a left-to-right text; -1 when mirrored for a right-to-left one.
        const float facing = _rightToLeft ? -1.f : 1.f;
        if (arrow) {
            auto& rect = *arrow->GetSceneObject().GetRectTransform();
            // Taken from the mover's start point, not from the arrow's present place, so the arrow
            // lands where its swing begins.
            start = mover ? mover->FromPos() : rect.GetAnchoredPosition();
            // The arrow flies in from 20 units towards the text at 2.5 times its size. For a start
            // x of -30 that is -10 in a left-to-right row and -50 in a mirrored one.
            rect.SetAnchoredPosition({start.x + 20 * facing, start.y});
            arrow->SetColor(arrow->GetColor().WithAlpha(0));
            rect.GetSceneObject().GetTransform().SetLocalScale({2.5f * facing, 2.5f, 1});
        }
        sequence.AppendCallback(*this, [this] { StartTextBlink(); });
        if (arrow) {
            auto& rect = *arrow->GetSceneObject().GetRectTransform();
            sequence.Append(FadeTweens::GraphicAlpha(*arrow, 1, _selectDuration));
            sequence.Join(engine::tween::AnchorPos(rect, start, _selectDuration));
            sequence.Join(engine::tween::Scale(rect.GetSceneObject().GetTransform(), {facing, 1, 1}, _selectDuration));
        } else sequence.AppendInterval(_selectDuration);
        if (bullet) sequence.Join(FadeTweens::GraphicAlpha(*bullet, 0, _selectDuration));
        if (check) sequence.Join(FadeTweens::GraphicAlpha(*check, 0, _selectDuration));
        // The swing waits for the fly-in to end, since both move the arrow's position.
        sequence.AppendCallback(*this, [this] {
            if (auto* m = _arrowMover.Get()) m->StartTween();
        });
    } else {
        sequence.AppendCallback(*this, [this] { StopTextBlink(); });
        if (arrow) sequence.Append(FadeTweens::GraphicAlpha(*arrow, 0, _selectDuration));
        else sequence.AppendInterval(_selectDuration);
        if (bullet) sequence.Join(FadeTweens::GraphicAlpha(*bullet, 1, _selectDuration));
        if (check) sequence.Join(FadeTweens::GraphicAlpha(*check, 1, _selectDuration));
        // The arrow keeps swinging while it fades and is stopped once invisible.
        sequence.AppendCallback(*this, [this] {
            if (auto* m = _arrowMover.Get()) m->StopTween();
        });
    }
    return _selectTween.Replace(sequence);
}

// Ticks the row in the complete colour, holds for _hideDelay, then fades and folds to toHeight
// together. Absent parts leave pauses, so the steps keep their times.
engine::tween::Sequence HintItem::AnimateHide(float toHeight) {
    _tween.Stop();
    auto sequence = engine::tween::MakeSequence(*this);
    if (auto* check = _checkImage.Get())
        sequence.Append(engine::tween::Scale(check->GetSceneObject().GetTransform(), 1.f, _correctDuration).SetEase(engine::tween::Ease::OutBack));
    else sequence.AppendInterval(_correctDuration);
    if (auto* text = _text.Get()) sequence.Join(FadeTweens::GraphicColor(*this, *text, _textCompleteColor, _correctDuration).SetEase(engine::tween::Ease::OutQuad));
    if (auto* bullet = _bulletImage.Get())
        sequence.Join(FadeTweens::GraphicColor(*this, *bullet, _textCompleteColor, _correctDuration).SetEase(engine::tween::Ease::OutQuad));
    sequence.AppendInterval(_hideDelay);
    if (auto* group = _canvasGroup.Get()) sequence.Append(FadeTweens::GroupAlpha(*group, 0, _hideDuration));
    else sequence.AppendInterval(_hideDuration);
    if (auto* layout = _layoutElement.Get()) {
        engine::Ref<engine::ui::LayoutElement> ref(layout);
        engine::Ref<engine::RectTransform> rect(_rectTransform);
        // The layout reads a negative height as unset, so the fold stops at zero; it starts from the height
        // the row has, which its text gave it.
        sequence.Join(engine::tween::To<float>(
                          *this,
                          [ref, rect] {
                              // The preferred height is -1 until the first write, so the first
                              // read falls through to the real height: a row 60 high folds from
                              // 60, not from -1. A negative toHeight ends at 0.
                              if (ref && ref->GetPreferredHeight() >= 0) return ref->GetPreferredHeight();
                              return rect ? rect->GetRect().height : 0.f;
                          },
                          [ref](float h) {
                              if (auto* l = ref.Get()) l->SetPreferredHeight(std::max(h, 0.f));
                          },
                          toHeight, _hideDuration)
                          .SetEase(engine::tween::Ease::InQuad));
    }
    sequence.AppendCallback(*this, [this] { GetSceneObject().SetActive(false); });
    return _tween.Replace(sequence);
}

void HintItem::StartTextBlink() {
    _selectTextBlinkTween.Stop();
    auto* text = _text.Get();
    if (!text) return;
    // Set at once so that the endless loop, which runs from the first colour to the second and
    // back, repeats without a jump.
    text->SetColor(_textSelectColor1);
    auto blink = engine::tween::MakeSequence(*this);
    blink.Append(FadeTweens::GraphicColor(*this, *text, _textSelectColor2, _textBlinkDuration));
    blink.Append(FadeTweens::GraphicColor(*this, *text, _textSelectColor1, _textBlinkDuration));
    blink.SetLoops(-1);
    _selectTextBlinkTween.Replace(blink);
}

void HintItem::StopTextBlink() {
    _selectTextBlinkTween.Stop();
    // Stopping leaves the text at whatever colour the blink had reached, so the normal one is put
    // back.
    if (auto* text = _text.Get()) text->SetColor(_textNormalColor);
}

}  // namespace kinloom
