/*
 * Fills a pool of clue rows from the sublevel's clue list, folds rows away as clues are answered
 * and draws the list's scroll bar. A reset makes the rows that are lacking, hands each clue to the
 * row at its index and switches the surplus rows off, so the pool grows but is not shrunk here.
 * Later calls go through the same pool: the hide animation finds rows by text, while lookups by
 * index stop at the count from the last reset. The scroll view, track and thumb come from the
 * build step, and the bar is then recomputed after every frame's updates from the sizes and scroll
 * position it finds.
 */
#include "gameplay/HintView.h"

#include <algorithm>
#include <string>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SkinPanel.h"
#include "foundation/ui/AnchorFromToYoyo.h"
#include "foundation/util/ImageExtension.h"
#include "level/model/HintData.h"

namespace kinloom {

void HintView::ApplySkin(const SkinPanel& skinPanel) {
    auto* background = _backgroundRenderer.Get();
    if (!background) return;
    ImageExtension::SetDrawType(*background, skinPanel.BGDrawMode());
    background->SetSprite(skinPanel.BGSprite());
    background->SetColor(skinPanel.BGColor());
}

void HintView::ResetView(const HintList& hints, int, int) {
    while (_hintItems.size() < hints.size()) _hintItems.push_back(&MakeRow());
    // Kept apart from the pool's size, since rows left from a longer sublevel stay in the pool:
    // after 6 clues and then 4, the pool has 6 rows and this is 4.
    _shownCount = static_cast<int>(hints.size());
    for (size_t i = 0; i < _hintItems.size(); ++i) {
        auto* row = _hintItems[i].Get();
        if (!row) continue;
        row->GetSceneObject().SetActive(i < hints.size());
        // Only rows in use are given new data; a surplus row is just switched off and still holds
        // its former clue.
        if (i < hints.size()) row->Initialize(hints[i]);
    }
    // Done before the scroll position is set, so that the position is applied to content of the
    // new height rather than to the previous sublevel's.
    if (auto* group = _verticalGroup.Get()) engine::ui::LayoutRebuilder::ForceRebuild(*group->GetSceneObject().GetRectTransform());
    // A new sublevel's clues start from the top of a scrolled list.
    if (auto* scroll = GetSceneObject().GetComponent<engine::ui::ScrollView>()) scroll->SetVerticalNormalizedPosition(1);
}

engine::tween::Sequence HintView::AnimateHideHints(const HintList& hints) {
    auto sequence = engine::tween::MakeSequence(*this);
    // The layout leaves its spacing beside a row even at height 0, so the row folds on to minus
    // that spacing. With a spacing of 2 it ends at -2, which cancels its gap, and the rows below
    // close up without a jump when it is deactivated.
    const float toHeight = _verticalGroup ? -_verticalGroup->GetSpacing() : 0.f;
    bool first = true;
    for (const auto& hint : hints) {
        if (!hint) continue;
        for (const auto& ref : _hintItems) {
            auto* row = ref.Get();
            // The comparison is by text, not by index, so a row takes part only while its stored
            // text equals what the clue formats to now. The loop does not stop at the first match.
            if (!row || row->DataText() != hint->FormattedText()) continue;
            // The first clue's animation is appended, which gives the later ones a step to join;
            // they then start along with it.
            if (first) sequence.Append(row->AnimateHide(toHeight));
            else sequence.Join(row->AnimateHide(toHeight));
        }
        first = false;
    }
    return sequence;
}

engine::tween::Sequence HintView::AnimateHintsSelectable(bool value) {
    auto sequence = engine::tween::MakeSequence(*this);
    for (const auto& ref : _hintItems)
        if (auto* row = ref.Get(); row && row->GetSceneObject().IsActiveSelf()) sequence.Join(row->SetAndAnimateSelectable(value));
    return sequence;
}

engine::Ref<engine::ui::Text> HintView::RowText(int index) const {
    // The limit is the count of the last reset, not the pool's size, so a switched-off row is
    // never handed out. Before the first reset the count is 0 and each index gives an empty
    // reference.
    if (index < 0 || index >= RowCount()) return {};
    auto* row = _hintItems[index].Get();
    return row ? row->Text() : engine::Ref<engine::ui::Text>{};
}

engine::Ref<engine::ui::Text> HintView::FirstClueText() const { return RowText(0); }

void HintView::OnBeginDrag(const engine::ui::PointerEvent&) { BeginDragCallback.InvokeLogged("HintView.BeginDrag"); }

void HintView::BuildScrollingRows(engine::ui::ViewBuilder& b, const engine::ui::Padding& inset, const engine::ui::Padding& rowPadding) {
    b.Panel("Viewport", engine::Color::Clear()).Stretch(inset).Do([](engine::SceneObject& o) { o.AddComponent<engine::ui::RectMask>(); });
    // Held now because the scroll view, added after both panels are closed, needs the viewport and
    // the content, and the builder's last object has moved on by then.
    auto& viewport = b.Last();
    // Anchored and pivoted at its top edge, so the content keeps its top in place and grows
    // downwards as rows are added or wrap onto more lines.
    b.Panel("Content").Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 0}).Vertical(2, rowPadding).Fit(false, true).Bind(_verticalGroup);
    auto& content = b.Last();
    b.End();
    b.End();
    // Inside the viewport's right edge, in the rows' own right margin.
    b.Panel("ScrollTrack", engine::Color::FromBytes(90, 70, 50).WithAlpha(0.15f)).RaycastTarget(false).Do([&](engine::SceneObject& o) {
        engine::RectTransform* r = o.GetRectTransform();
        r->SetAnchors({1, 0}, {1, 1});
        // The two offsets make a track 6 units wide that stops 12 short of the viewport at either
        // end. With a right inset of 10 it lies between 19 and 13 units in from the container's
        // right edge.
        r->SetOffsetMin({-inset.right - 9, inset.bottom + 12});
        r->SetOffsetMax({-inset.right - 3, -inset.top - 12});
    });
    b.Bind(_scrollTrack);
    // Spans the track's width and hangs from its top, so the update has only a height and a
    // downward offset to set.
    b.Panel("Thumb", engine::Color::FromBytes(90, 70, 50).WithAlpha(0.55f)).RaycastTarget(false).Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 0});
    b.Bind(_scrollThumb);
    b.End();
    b.End();
    // Hidden until an update finds that the rows overflow.
    _scrollTrack->GetSceneObject().SetActive(false);
    // On the list's own object, so a drag there reaches both the scroll and the list.
    auto& scroll = GetSceneObject().AddComponent<engine::ui::ScrollView>();
    scroll.SetHorizontal(false).SetMovementType(engine::ui::MovementType::Clamped);
    scroll.SetViewport(viewport.GetRectTransform());
    scroll.SetContent(content.GetRectTransform());
}

void HintView::UpdateScrollBar() {
    auto* track = _scrollTrack.Get();
    auto* thumb = _scrollThumb.Get();
    auto* scroll = GetSceneObject().GetComponent<engine::ui::ScrollView>();
    if (!track || !thumb || !scroll || !scroll->GetViewport() || !scroll->GetContent()) return;
    const float view = scroll->GetViewport()->GetSize().y, content = scroll->GetContent()->GetSize().y;
    // One unit of slack keeps rounding in the layout from bringing up a bar: in a view of 400,
    // content of 401 shows none and 402 does.
    const bool overflows = content > view + 1;
    if (track->GetSceneObject().IsActiveSelf() != overflows) track->GetSceneObject().SetActive(overflows);
    if (!overflows) return;
    const float height = track->GetSize().y;
    // The thumb takes the share of the track that the view has of the content, but at least 24
    // units and at most the whole track. A track of 300 with a view of 400 gives 120 for content
    // of 1000; for content of 8000 the share would be 15, so 24 is used.
    const float thumbHeight = std::min(height, std::max(height * view / content, 24.f));
    // The scroll position is 1 at the top and 0 at the bottom, so it is turned round to measure
    // how far down the list is.
    const float top = 1 - std::clamp(scroll->GetVerticalNormalizedPosition(), 0.f, 1.f);
    thumb->SetSizeDelta({0, thumbHeight});
    // The thumb can travel only the track's height less its own: 120 in a track of 300 leaves 180,
    // so halfway down the list it sits at -90.
    thumb->SetAnchoredPosition({0, -top * (height - thumbHeight)});
}

// Builds the row but does not add it to the pool; the caller does that, as the reset does. Without
// a living row to copy from, the new one keeps the default colors and sizes of its type.
HintItem& HintView::MakeRow() {
    const HintItem* look = nullptr;
    // Runs through to the end on purpose, so the last living row is the one copied and dead
    // references are passed over.
    for (const auto& ref : _hintItems)
        if (ref) look = ref.Get();
    engine::SceneObject& parent = _verticalGroup ? _verticalGroup->GetSceneObject() : GetSceneObject();
    engine::ui::ViewBuilder b(parent);
    b.Panel("HintItem" + std::to_string(_hintItems.size()), engine::Color::White().WithAlpha(0)).RaycastTarget(false);
    auto& object = b.Last();
    auto& row = object.AddComponent<HintItem>();
    // Copied before the children are built, since their sizes and colors are read from these
    // fields.
    if (look) {
        row._textNormalColor = look->_textNormalColor;
        row._textCompleteColor = look->_textCompleteColor;
        row._textSelectColor1 = look->_textSelectColor1;
        row._textSelectColor2 = look->_textSelectColor2;
        row._rowHeight = look->_rowHeight;
        row._textMargin = look->_textMargin;
    }
    row._rectTransform = object.GetRectTransform();
    row._button = &object.AddComponent<engine::ui::Button>();
    // Unset until a fold takes the row's height over; the row itself asks for its text's height.
    row._layoutElement = &object.AddComponent<engine::ui::LayoutElement>();
    b.Group(1);
    row._canvasGroup = object.GetComponent<engine::CanvasGroup>();
    // With the default row height of 46 this is 18.4, which makes the bullet 9.2 across and the
    // check's and arrow's boxes 27.6, the same as their font size.
    const float size = row._rowHeight * 0.4f;
    b.Image("Bullet", row._textNormalColor).Anchor({0, 0.5f}).Pos({24, 0}).Size({size * 0.5f, size * 0.5f}).RaycastTarget(false);
    row._bulletImage = static_cast<engine::Graphic*>(b.Get<engine::ui::Image>());
    // Placed exactly where the bullet is, so the one can take the other's place when the clue is
    // answered.
    b.Text("Check", "✓", row._rowHeight * 0.6f).Anchor({0, 0.5f}).Pos({24, 0}).Size({size * 1.5f, size * 1.5f}).Color(row._textCompleteColor.WithAlpha(1))
        .RaycastTarget(false);
    row._checkImage = static_cast<engine::Graphic*>(b.Get<engine::ui::Text>());
    b.Text("Arrow", "➜", row._rowHeight * 0.6f).Anchor({0, 0.5f}).Pos({-4, 0}).Size({size * 1.5f, size * 1.5f}).Color(row._textSelectColor1)
        .RaycastTarget(false);
    row._arrowImage = static_cast<engine::Graphic*>(b.Get<engine::ui::Text>());
    auto& mover = b.Last().AddComponent<AnchorFromToYoyo>();
    mover._rectTransform = b.Last().GetRectTransform();
    // The same spot the arrow was built at, so its swing of 10 units starts without a jump.
    mover._fromPos = {-4, 0};
    mover._toPos = {6, 0};
    row._arrowMover = &mover;
    // Left-aligned, so each line starts by its bullet.
    b.Text("Text", "", 30).Stretch({48, 12, 0, 0}).Align(engine::ui::TextAnchor::MiddleLeft).Color(row._textNormalColor).RaycastTarget(false).Bind(row._text);
    b.End();
    return row;
}

}  // namespace kinloom
