/*
 * Shows a balloon over a building lot with a slot per requirement or person and, in the build
 * view, a price button. Slots, persons and clear buttons are parallel lists: index i means the
 * same place in each of them and in the callback that reports a clear click. SetAsBuildView and
 * SetAsBirthView place the balloon and set each slot to filled or empty; UpdateSlotView adds a
 * highlighted state in between. The show and hide methods drive only the container's scale, the
 * input and the reported state, so content can be set separately.
 */
#include "features/town/BuildingDescView.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SimpleFrameSkin.h"
#include "features/stories_skins_shop/SkinFrame.h"
#include "features/town/TownAsset.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonSlot.h"
#include "features/town/TownViewText.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/ui/Rotator.h"
#include "foundation/util/IntExtension.h"
#include "game/GameConstants.h"

namespace kinloom {

namespace tw = engine::tween;

// Every requirement of a building that reads must have a slot with its clear button.
static_assert(BuildingDescView::kSlotCount == static_cast<int>(TownAsset::kMaxReqs));

// Each clear listener captures its index by value, so it goes on reporting its own slot after the
// loop has ended.
void BuildingDescView::Start() {
    if (auto* b = _actionButton.Get()) b->onClick.Add(*this, [this] { ActionCallback.InvokeCatching(); });
    // Exactly five clear buttons report; a town file with more requirements is refused when it is read.
    for (int i = 0; i < kSlotCount && i < static_cast<int>(_closeButtons.size()); ++i)
        if (auto* b = _closeButtons[i].Get()) b->onClick.Add(*this, [this, i] { ClearSlotClickedCallback.InvokeCatching(i); });
}

// Returns null for an index outside the list as well as for an unset ref, so callers can loop over
// data longer than the view and test just the pointer.
TownPersonSlot* BuildingDescView::SlotAt(int i) const {
    return i >= 0 && i < static_cast<int>(_slots.size()) ? _slots[i].Get() : nullptr;
}

TownPerson* BuildingDescView::PersonAt(int i) const {
    return i >= 0 && i < static_cast<int>(_persons.size()) ? _persons[i].Get() : nullptr;
}

void BuildingDescView::SetCloseButton(int i, bool shown) {
    if (i < 0 || i >= static_cast<int>(_closeButtons.size())) return;
    if (auto* b = _closeButtons[i].Get()) b->GetSceneObject().SetActive(shown);
}

// The list is indexed by the slot count itself, so entry 0 belongs to a balloon without slots.
// With six entries, a count of 5 takes the last one and a count of 7 logs a warning and takes it
// too. An empty list gives width 0.
float BuildingDescView::BoxWidthFor(int count) const {
    if (_boxWidths.empty()) return 0;
    const int last = static_cast<int>(_boxWidths.size()) - 1;
    if (count > last) {
        engine::Log::Warning("Town", "A balloon of " + std::to_string(count) + " slots has no box width; the last one is used");
        count = last;
    }
    return _boxWidths[std::max(count, 0)];
}

void BuildingDescView::RepositionAndResize(engine::Vec2 anchorPos, int count) {
    // The root moves only up and down. Sideways, the lot's position goes into the container's
    // pivot: x = 0 gives 0.5, and minus or plus the canvas half width gives 0 or 1, so the balloon
    // scales out of the lot's side.
    if (auto* root = _rectTransform.Get()) root->SetAnchoredPosition({0, anchorPos.y});
    if (auto* container = _containerRectTransform.Get())
        container->SetPivot({(anchorPos.x + kCanvasHalfWidth) / (2 * kCanvasHalfWidth), container->GetPivot().y});
    if (auto* arrow = _arrowRectTransform.Get()) arrow->SetAnchoredPosition({anchorPos.x, arrow->GetAnchoredPosition().y});
    auto* box = _boxRectTransform.Get();
    if (!box) return;
    const float width = BoxWidthFor(count);
    // How far the box may leave the centre without passing the widest box's edges. With a maximum
    // of 700 and a width of 500 the reach is 100, so a lot at x = 250 puts the box at 100 while
    // the arrow stays at 250. The inner min keeps the reach from going negative, which std::clamp
    // does not allow.
    const float reach = (_maxBoxWidth - std::min(width, _maxBoxWidth)) / 2;
    box->SetSizeDelta({width, box->GetSizeDelta().y});
    box->SetAnchoredPosition({std::clamp(anchorPos.x, -reach, reach), box->GetAnchoredPosition().y});
    if (auto* bg = _bgBox.Get()) {
        bg->SetSizeDelta(box->GetSizeDelta());
        bg->SetAnchoredPosition(box->GetAnchoredPosition());
    }
    // The build button stays on its card, which follows a lot near the edge.
    if (auto* button = _actionButton.Get())
        if (auto* rect = button->GetSceneObject().GetRectTransform())
            rect->SetAnchoredPosition({box->GetAnchoredPosition().x, rect->GetAnchoredPosition().y});
}

// The cell is moved, not the slot, so the person and the clear button inside it come along. Three
// shown slots sit at -1, 0 and 1 pitch, two at -0.5 and 0.5.
void BuildingDescView::ShowSlots(int count) {
    // The shown cells sit side by side, centred in the box.
    const int shown = std::min(count, static_cast<int>(_slots.size()));
    for (int i = 0; i < shown; ++i)
        if (auto* slot = SlotAt(i); slot && slot->GetSceneObject().GetParent())
            if (auto* cell = slot->GetSceneObject().GetParent()->GetRectTransform())
                cell->SetAnchoredPosition({kCellPitch * (static_cast<float>(i) - static_cast<float>(shown - 1) / 2), 0});
    for (int i = 0; i < static_cast<int>(_slots.size()); ++i)
        if (auto* slot = SlotAt(i)) slot->GetSceneObject().SetActive(i < count);
    for (int i = 0; i < static_cast<int>(_persons.size()); ++i)
        if (auto* person = PersonAt(i)) person->GetSceneObject().SetActive(i < count);
    // Only the buttons past the count are hidden here; those of the shown slots are set when each
    // slot is filled or cleared.
    for (int i = count; i < static_cast<int>(_closeButtons.size()); ++i) SetCloseButton(i, false);
}

void BuildingDescView::SetAsBuildView(engine::Vec2 anchorPos, const std::vector<BuildingPersonReq>& reqs,
                                      const std::vector<TownPersonData>& personsData, int buildCost, bool isBuildable) {
    const int count = static_cast<int>(reqs.size());
    if (count > static_cast<int>(_slots.size()))
        engine::Log::Warning("Town", "A building of " + std::to_string(count) + " requirements in a balloon of " +
                                         std::to_string(_slots.size()) + " slots; the rest are not shown");
    RepositionAndResize(anchorPos, count);
    ShowSlots(count);
    LocalizerBase* translator = Localizable::GetRunningLocalizer();
    for (int i = 0; i < count; ++i) {
        auto* slot = SlotAt(i);
        if (!slot) continue;
        // This reset has to precede the fill below: UpdateSlotFinalView turns the slot's raycasts
        // off again, so that the person gets the clicks.
        slot->SetCanvasGrupBlockRaycast(true);
        slot->UnhighlightSlot();
        slot->SetLabelText(TownLabelText(translator, reqs[i].Label));
        const TownPersonData empty;
        // The record list may be shorter than the requirements; a missing record is treated as an
        // empty slot.
        const TownPersonData& record = i < static_cast<int>(personsData.size()) ? personsData[i] : empty;
        if (record.IsEmpty()) ClearSlotView(i);
        else UpdateSlotFinalView(i, record, true);
    }
    SetButtonActive(true);
    SetButtonInteractable(isBuildable);
    SetButtonCostText(buildCost);
    SetLabelActive(false);
}

void BuildingDescView::SetAsBirthView(engine::Vec2 anchorPos, const std::vector<TownPersonData>& personsData) {
    // Here the persons decide the number of slots, not a building's requirements. They are shown
    // without clear buttons, and there is no price button.
    const int count = static_cast<int>(personsData.size());
    RepositionAndResize(anchorPos, count);
    ShowSlots(count);
    for (int i = 0; i < count; ++i) {
        if (personsData[i].IsEmpty()) ClearSlotView(i);
        else UpdateSlotFinalView(i, personsData[i], false);
    }
    SetButtonActive(false);
    SetLabelActive(false);
}

// The state between empty and filled: the person is visible but has no border and takes no clicks,
// while the slot stays visible behind it, highlighted by isCorrect. UpdateSlotFinalView and
// ClearSlotView both remove the highlight, so either one ends this state.
void BuildingDescView::UpdateSlotView(int slot, const TownPersonData& data, bool isCorrect) {
    if (auto* person = PersonAt(slot)) {
        person->SetFromData(data);
        person->SetCanvasGroupAlpha(1);
        person->SetCanvasGroupClickable(false);
        person->SetBorderEnabled(false);
    }
    SetCloseButton(slot, false);
    if (auto* s = SlotAt(slot)) {
        s->SetCanvasGroupAlpha(1);
        s->HiglightSlot(isCorrect);
    }
}

void BuildingDescView::UpdateSlotFinalView(int slot, const TownPersonData& data, bool canClose) {
    if (auto* person = PersonAt(slot)) {
        person->SetFromData(data);
        person->SetCanvasGroupAlpha(1);
        person->SetCanvasGroupClickable(true);
        person->SetBorderEnabled(true);
    }
    SetCloseButton(slot, canClose);
    if (auto* s = SlotAt(slot)) {
        // The slot is made transparent, not inactive. Its object's active flag belongs to
        // ShowSlots, and LocalizeBuildView reads it, so a filled slot still gets its label
        // translated and is ready when the person is cleared.
        s->SetCanvasGroupAlpha(0);
        s->SetCanvasGrupBlockRaycast(false);
        s->UnhighlightSlot();
    }
}

void BuildingDescView::ClearSlotView(int slot) {
    // Only the view is emptied: the person object keeps its last data and is merely invisible
    // until the next update.
    if (auto* person = PersonAt(slot)) {
        person->SetCanvasGroupAlpha(0);
        person->SetCanvasGroupClickable(false);
    }
    SetCloseButton(slot, false);
    if (auto* s = SlotAt(slot)) {
        s->SetCanvasGroupAlpha(1);
        s->SetCanvasGrupBlockRaycast(true);
        s->UnhighlightSlot();
    }
}

// The null test keeps a null argument from matching an unset ref in the list; it gives -1 like an
// unknown slot.
int BuildingDescView::GetSlotIndex(const TownPersonSlot* slot) const {
    for (int i = 0; i < static_cast<int>(_slots.size()); ++i)
        if (slot && _slots[i].Get() == slot) return i;
    return -1;
}

void BuildingDescView::SetButtonActive(bool active) {
    if (auto* b = _actionButton.Get()) b->GetSceneObject().SetActive(active);
}

void BuildingDescView::SetButtonInteractable(bool interactable) {
    auto* b = _actionButton.Get();
    if (!b) return;
    b->SetInteractable(interactable);
    if (auto* image = b->GetSceneObject().GetComponent<engine::ui::Image>())
        image->SetSprite(interactable ? _buttonActiveSprite : _buttonInactiveSprite);
}

void BuildingDescView::SetCostIcon(const engine::Sprite& icon) {
    if (auto* i = _costIcon.Get()) i->SetSprite(icon);
}

void BuildingDescView::SetButtonCostText(int cost) {
    if (auto* t = _costText.Get()) t->SetText(IntExtension::FormatNumber(cost));
}

void BuildingDescView::SetLabelActive(bool active) {
    if (auto* o = _labelGO.Get()) o->SetActive(active);
}

void BuildingDescView::SetLabelText(std::string text) {
    if (auto* t = _labelText.Get()) t->SetText(std::move(text));
}

// Rewrites just the labels, leaving persons and button as they are. The requirements are passed in
// again because SetAsBuildView does not store them.
void BuildingDescView::LocalizeBuildView(const std::vector<BuildingPersonReq>& reqs) {
    LocalizerBase* translator = Localizable::GetRunningLocalizer();
    for (int i = 0; i < static_cast<int>(reqs.size()); ++i)
        if (auto* slot = SlotAt(i); slot && slot->GetSceneObject().IsActiveSelf())
            slot->SetLabelText(TownLabelText(translator, reqs[i].Label));
}

void BuildingDescView::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

void BuildingDescView::ApplySkin(const SkinFrame& frame) {
    for (auto& ref : _persons)
        if (auto* p = ref.Get()) p->ApplySkin(frame);
}

void BuildingDescView::ApplySkin(const SimpleFrameSkin& frame) {
    // Forget() drops the result of the call, so nothing here waits for a person's skin to be
    // applied.
    for (auto& ref : _persons)
        if (auto* p = ref.Get()) p->ApplySkin(frame).Forget();
}

void BuildingDescView::SetInput(bool on) {
    if (auto* group = _canvasGroup.Get()) {
        group->SetBlocksRaycasts(on);
        group->SetInteractable(on);
    }
}

tw::Tween BuildingDescView::AnimateShow() {
    SetIsShow(true);
    // The previous tween is stopped first, or two of them would drive the same scale. Input is on
    // from the start of the growth, and listeners have already been told. Without a container the
    // state still changes, but the returned tween is empty.
    _showHideTween.Kill(true);
    SetInput(true);
    auto* container = _containerRectTransform.Get();
    if (!container) return {};
    container->SetLocalScale({0, 0, 1});
    _showHideTween = tw::Scale(*container, 1, _showDuration).SetEase(tw::Ease::OutBack);
    return _showHideTween;
}

tw::Tween BuildingDescView::AnimateHide() {
    SetIsShow(false);
    _showHideTween.Kill(true);
    // Input goes off at once, so a balloon that is still shrinking takes no clicks.
    SetInput(false);
    auto* container = _containerRectTransform.Get();
    if (!container) return {};
    _showHideTween = tw::Scale(*container, 0, _hideDuration);
    return _showHideTween;
}

void BuildingDescView::ImmediateHide() {
    SetIsShow(false);
    _showHideTween.Kill(true);
    SetInput(false);
    if (auto* container = _containerRectTransform.Get()) container->SetLocalScale({0, 0, 1});
}

void BuildingDescView::SetIsShow(bool show) {
    // The field is set before the callback, so listeners read the new state. Repeating the same
    // value reports again.
    IsShow = show;
    ShowStateChangedCallback.InvokeCatching(show);
}

BuildingDescView& BuildingDescView::BuildInto(engine::SceneObject& parent) {
    const engine::Color ink = engine::Color::FromBytes(0x3B, 0x33, 0x52);
    const engine::Color cream = engine::Color::FromBytes(0xFF, 0xF8, 0xEC);
    engine::ui::ViewBuilder b(parent);
    b.Panel("BuildingDescView").Stretch().Group(1, false, false);
    auto& view = b.Last().AddComponent<BuildingDescView>();
    b.Bind(view._canvasGroup);
    b.Panel("Balloon").Anchor({0.5f, 0.5f}).Size({720, 400}).Bind(view._rectTransform);
    // RepositionAndResize rewrites only the x of this pivot, so with y at 0 the balloon keeps
    // scaling from its bottom edge.
    b.Panel("Container").Stretch().Pivot({0.5f, 0}).Bind(view._containerRectTransform);
    b.Image("Arrow", engine::Sprite::Shape("shape/triangle"), cream).Anchor({0.5f, 0}).Pos({0, 30}).Size({50, 44}).RaycastTarget(false);
    b.Last().GetTransform().SetLocalEulerAngles({0, 0, 180});
    b.Bind(view._arrowRectTransform);
    b.Panel("Box", engine::Sprite::Shape("shape/rounded?r=30"), cream).Anchor({0.5f, 0}).Pivot({0.5f, 0}).Pos({0, 50}).Size({540, 320});
    b.Bind(view._boxRectTransform);
    b.Panel("Slots").Stretch({10, 10, 10, 100});
    for (int i = 0; i < kSlotCount; ++i) {
        // A cell per slot: the slot fades out under the person placed on it, so the person is its sibling.
        b.Panel("Cell" + std::to_string(i)).Anchor({0.5f, 0.5f}).Size({96, 210});
        b.Panel("Slot" + std::to_string(i)).Stretch().Group();
        auto& slot = b.Last().AddComponent<TownPersonSlot>();
        b.Bind(slot._canvasGroup);
        b.Image("Ring", engine::Sprite::Shape("shape/ring?w=8"), engine::Color::FromBytes(0xF2, 0xC9, 0x4C)).Anchor({0.5f, 1}).Pos({0, -70}).Size({96, 96}).RaycastTarget(false);
        b.Bind(slot._slotImage);
        slot._rotator = &b.Last().AddComponent<Rotator>();
        slot._rotator->SetRotateVec({0, 0, -90});
        slot._rotator->SetPaused(true);
        b.Text("Label", "", 22).Anchor({0.5f, 0}).Pos({0, 24}).Size({110, 44}).Color(ink).RaycastTarget(false).Bind(slot._labelText);
        // Draws nothing, but is the slot's raycast target, since the ring and the label have
        // theirs off. The tag marks the hit object as a person slot.
        b.Image("HitArea", engine::Color::Clear()).Stretch();
        b.Last().SetTag(std::string(GameConstants::TagPersonSlot));
        b.End();
        // The slot's panel was closed just above, so the container is the cell again and the
        // person becomes the slot's sibling. Inside the slot it would fade out with the slot's
        // group.
        TownPerson* person = engine::Instantiate<TownPerson>(TownPerson::Template(), &b.Container());
        person->GetSceneObject().GetRectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
        person->GetSceneObject().GetRectTransform()->SetAnchoredPosition({0, -80});
        person->GetSceneObject().GetTransform().SetLocalScale({0.75f, 0.75f, 1});
        person->SetNameTextColor(engine::Color::White());
        person->SetCanvasGroupAlpha(0);
        view._persons.emplace_back(person);
        b.Button("Clear", "\u00D7").Anchor({1, 1}).Pos({-6, -14}).Size({40, 40}).Color(engine::Color::FromBytes(222, 88, 72)).Active(false);
        view._closeButtons.emplace_back(b.Last().GetComponent<engine::ui::Button>());
        b.End();
        // The three lists grow by one entry per pass, which keeps their indexes aligned.
        view._slots.emplace_back(&slot);
    }
    b.End();
    b.End();  // box
    view._buttonActiveSprite = engine::Sprite::Shape("shape/rounded?r=24");
    view._buttonInactiveSprite = engine::Sprite::Shape("shape/rounded?r=8");
    b.Button("BuildButton", "").Anchor({0.5f, 0}).Pos({0, 100}).Size({220, 80}).Color(engine::Color::FromBytes(0x4C, 0xAF, 0x50)).Bind(view._actionButton);
    {
        // A second builder fills the button from inside, so the outer one still adds the label to
        // the container.
        engine::ui::ViewBuilder inner(b.Last());
        inner.Panel("Cost").Stretch().Horizontal(8, {}, engine::ui::TextAnchor::MiddleCenter);
        inner.Image("Hammer", engine::Sprite::Emoji("\U0001F528")).Width(50).Height(50).RaycastTarget(false).Bind(view._costIcon);
        inner.Text("CostText", "0", 40).Width(100).Height(60).Color(engine::Color::White()).RaycastTarget(false).Bind(view._costText);
        inner.End();
    }
    b.Panel("Label", engine::Sprite::Shape("shape/rounded?r=16"), ink).Anchor({0.5f, 1}).Pos({0, -10}).Size({300, 50}).Active(false);
    view._labelGO = &b.Last();
    b.Text("LabelText", "", 26).Stretch().Color(engine::Color::White()).RaycastTarget(false).Bind(view._labelText);
    b.End();
    b.End();  // container
    b.End();  // balloon
    b.End();
    // Leaves the new view at zero scale with its input off, as AnimateShow expects to open it.
    view.ImmediateHide();
    return view;
}

}  // namespace kinloom
