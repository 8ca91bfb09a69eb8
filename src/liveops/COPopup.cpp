/*
 * Shows a chain offer as a ladder of its remaining steps and moves the ladder on when a step is
 * bought. Init fills the popup and builds slots and arrows; from then on OnStoreItemPurchased
 * drives the changes. _slots stays in ladder order with the buyable step in front, _slotPositions
 * holds the places computed at setup, and _arrows joins neighbouring visible cells. Slots and
 * arrows hand their motion to optional animation components, whose completion callbacks carry the
 * follow-up work: unlocking the next step, hiding the old one and closing the popup once the offer
 * is over.
 */
#include "liveops/COPopup.h"

#include <algorithm>
#include <climits>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/text/RichText.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/config/EventSchema.h"
#include "foundation/localisation/Localizable.h"
#include "liveops/COGridLayout.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"
#include "liveops/OfferService.h"
#include "liveops/PurchaseService.h"
#include "liveops/ShopMirror.h"
#include "liveops/ShopSlotViews.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/liveops/PurchaseBook.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "OFFER SYSTEM";
namespace tween = engine::tween;

// Null when the offer, its group or the UI config is absent; callers then leave the images as they
// are.
std::shared_ptr<config::COPopupUI> PopupUIOf(const COData* coData) {
    return coData && coData->group ? coData->group->PopupUI.Get() : nullptr;
}

// An unset reference keeps the sprite the image already has.
void SetImage(engine::ui::Image* image, const sdk::liveops::AssetReference& reference) {
    if (image && reference.IsSet()) UnnyObjectExtensions::LoadAndSetSprite(reference, image);
}

engine::Vec3 At(engine::Vec2 p) { return {p.x, p.y, 0}; }

}  // namespace

// --- slot --------------------------------------------------------------------------------------------------------

void COPopupSlotView::Init(std::shared_ptr<COData> coData, std::shared_ptr<sdk::liveops::StoreItem> storeItem, int gridIndex) {
    _coData = std::move(coData);
    _storeItem = std::move(storeItem);
    _gridIndex = gridIndex;
    // Just the first ladder step starts unlocked. The flag has to be set before the background,
    // button and lock icon below are initialised, since each of them reads it.
    _isUnlocked = gridIndex == 0;
    UpdateRewards();
    InitBackground();
    InitButton();
    UpdateLockIcon();
}

void COPopupSlotView::UpdateRewards() {
    engine::Transform* container = _rewardContainer.Get();
    if (!container) return;
    // Clears the views of an earlier Init first, so rewards don't pile up; this happens even when
    // there is no item to show.
    container->GetSceneObject().DestroyImmediateAllChildren();
    if (!_storeItem || !_rewardViewTemplate.IsValid()) return;
    for (const auto& item : _storeItem->Reward.items)
        if (auto* made = engine::Instantiate(_rewardViewTemplate, container))
            if (auto* view = made->GetComponent<RewardView>()) view->Init(item, nullptr);
}

void COPopupSlotView::InitBackground() {
    if (auto ui = PopupUIOf(_coData.get())) SetImage(_background.Get(), _isUnlocked ? ui->ActiveSlotBackground : ui->InactiveSlotBackground);
}

void COPopupSlotView::InitButton() {
    BuyButton* button = _buyButton.Get();
    if (!button || !_coData) return;
    auto ui = PopupUIOf(_coData.get());
    // Stands in for the button image when there is no UI config, so the button is still
    // initialised with its offer and item.
    const sdk::liveops::AssetReference none;
    button->Init(_coData, _storeItem, ui ? (_isUnlocked ? ui->ActiveSlotButton : ui->InactiveSlotButton) : none);
}

void COPopupSlotView::UpdateLockIcon() {
    if (auto* lock = _lockIcon.Get()) lock->SetActive(!_isUnlocked);
}

void COPopupSlotView::SetPosition(engine::Vec2 position) {
    _targetPosition = position;
    GetSceneObject().GetTransform().SetLocalPosition(At(position));
}

void COPopupSlotView::MoveToPosition(engine::Vec2 position, bool isNewSlot, std::function<void()> onCompleted) {
    // Both fields are stored before the animation starts, because COPopupSlotMoveAnimation reads
    // them back through TargetPosition and IsNewSlot.
    _targetPosition = position;
    _isNewSlot = isNewSlot;
    AnimateOrComplete(_moveAnimation.Get(), *this, [this, onCompleted = std::move(onCompleted)] {
        // Without a move animation the slot still lands where it belongs.
        GetSceneObject().GetTransform().SetLocalPosition(At(_targetPosition));
        if (onCompleted) onCompleted();
    });
}

void COPopupSlotView::Disappear(std::function<void()> onCompleted) {
    AnimateOrComplete(_disappearAnimation.Get(), *this, std::move(onCompleted));
}

void COPopupSlotView::Refresh() {
    if (BuyButton* button = _buyButton.Get()) button->RefreshButtonState();
    // The button state is refreshed for any slot, but unlocking is for the one that has reached
    // the front, and happens once.
    if (_gridIndex != 0 || _isUnlocked) return;
    // Set before the animation starts: without an unlock clip the callback runs at once, and
    // UpdateLockIcon would then still see a locked slot. The background and button change right
    // away, while the lock icon waits for the animation to end.
    _isUnlocked = true;
    AnimateOrComplete(_unlockAnimation.Get(), *this, [this] { UpdateLockIcon(); });
    InitBackground();
    InitButton();
}

// --- arrow -------------------------------------------------------------------------------------------------------

void COPopupSlotArrow::Init(int index, const COData& coData) {
    _index = index;
    SetBackground(coData);
}

void COPopupSlotArrow::SetPosition(engine::Vec2 position) { GetSceneObject().GetTransform().SetLocalPosition(At(position)); }

void COPopupSlotArrow::SetBackground(const COData& coData) {
    if (auto ui = PopupUIOf(&coData)) SetImage(_arrowImage.Get(), ui->Arrow);
}

void COPopupSlotArrow::SetDirection(int direction) {
    // 0 keeps the image as drawn and 2 turns it half round; 1 and 3 share 270 degrees because both
    // lead down to the next row.
    const float degrees = direction == 0 ? 0.f : direction == 2 ? 180.f : 270.f;
    GetSceneObject().GetTransform().SetLocalEulerAngles({0, 0, degrees});
}

void COPopupSlotArrow::Disappear() {
    // The arrow is hidden when its animation is over, not destroyed; it stays a child of the grid
    // until the ladder is rebuilt.
    AnimateOrComplete(_disappearAnimation.Get(), *this, [this] { GetSceneObject().SetActive(false); });
}

// --- popup -------------------------------------------------------------------------------------------------------

void COPopup::Init(std::shared_ptr<kinloom::OfferData> offerData, kinloom::OfferService& offerService,
                   kinloom::OfferPopupService& offerPopupService) {
    BaseOfferPopup::Init(offerData, offerService, offerPopupService);
    _coData = std::dynamic_pointer_cast<COData>(offerData);
    // SetupGridItems uses _coData without a null check, so another kind of offer must stop here,
    // before UpdateUI.
    if (!_coData) {
        engine::Log::Error(kTag, "A chain popup was given another kind of offer");
        return;
    }
    UpdateUI();
}

void COPopup::UpdateUI() {
    if (auto ui = PopupUIOf(_coData.get())) {
        SetImage(_popupBackground.Get(), ui->PopupBackground);
        SetImage(_headerBackground.Get(), ui->HeaderBackground);
        SetImage(_headerImage.Get(), ui->HeaderForeground);
    }
    ShowTexts();
    if (auto* timer = _timerView.Get())
        timer->InitTimer([offer = std::weak_ptr<COData>(_coData)]() -> int32_t {
            auto o = offer.lock();
            return o ? static_cast<int32_t>(std::clamp<int64_t>(o->GetSecondsLeft(), INT32_MIN, INT32_MAX)) : 0;
        }, [] {});
    UpdateCollectedRewards();
    SetupGridItems();
}

void COPopup::ShowTexts() {
    // Also runs on a language change, which can arrive while no chain offer is set.
    if (!_coData) return;
    // Escaped so that markup characters in an offer's name appear as text.
    if (auto* title = _headerTitle.Get()) title->SetText(engine::EscapeRichText(LocalizedOfferName(*_coData)));
    if (auto* description = _description.Get(); description && _coData->group && !_coData->group->PopupDescription.key.empty())
        description->SetText(_coData->group->PopupDescription.Value());
}

// Requires _coData; callers check it first or run after Init has.
std::vector<std::string> COPopup::Bought() const {
    return sdk::liveops::ConfigService::Instance().Purchases().GroupPurchases(_coData->GetInstanceID());
}

void COPopup::UpdateCollectedRewards() {
    engine::ui::Text* counter = _counter.Get();
    if (!counter || !_coData || !_coData->group) return;
    const auto& items = _coData->group->StoreItemIds;
    const auto bought = Bought();
    // Counts steps of the chain, not purchases, so other ids in the record don't matter: with A
    // bought out of A, B and C the counter shows 1/3.
    const auto done = std::count_if(items.begin(), items.end(),
                                    [&](const std::string& id) { return std::find(bought.begin(), bought.end(), id) != bought.end(); });
    counter->SetText(engine::Format("{0}/{1}", done, items.size()));
}

// Index of the first step not yet bought: 2 when A and B of A, B, C are. The result is 0 both when
// nothing and when everything is bought, so it is a valid index unless the chain is empty.
int COPopup::GetFirstSlotIndex() const {
    const auto& items = _coData->group->StoreItemIds;
    const auto bought = Bought();
    for (size_t i = 0; i < items.size(); ++i)
        if (std::find(bought.begin(), bought.end(), items[i]) == bought.end()) return static_cast<int>(i);
    return 0;
}

void COPopup::SetupGridItems() {
    COGridLayout* grid = _gridLayout.Get();
    if (!_slotTemplate.IsValid() || !grid) {
        engine::Log::Error(kTag, GetSceneObject().GetName() + " has no slot template: no ladder");
        return;
    }
    if (!_coData->group) return;
    engine::SceneObject& gridObject = grid->GetSceneObject();
    // Slots and arrows are both children of the grid object, so this removes the whole old ladder
    // before a new one is built.
    gridObject.DestroyImmediateAllChildren();
    const auto& items = _coData->group->StoreItemIds;
    const int first = GetFirstSlotIndex();
    const int count = static_cast<int>(items.size()) - first;
    _slots.clear();
    _slotPositions.clear();
    // Has to come before the positions are computed, as they are mirrored according to this flag.
    grid->rightToLeft = ShopMirror::ReadsRightToLeft();
    // Steps from the seventh on get the appear position: with 8 steps left, 0 to 5 have their own
    // cells and 6 and 7 share the spot beyond the last one.
    for (int i = 0; i < count; ++i) _slotPositions.push_back(grid->CalculateCellPosition(i));
    auto& models = sdk::liveops::ConfigService::Instance().Models();
    for (int i = 0; i < count; ++i) {
        COPopupSlotView* slot = engine::Instantiate<COPopupSlotView>(_slotTemplate, &gridObject);
        if (!slot) {
            engine::Log::Error(kTag, "The chain popup's slot template has no slot view");
            break;
        }
        if (auto* rect = slot->GetSceneObject().GetRectTransform()) {
            COGridLayout::Pin(*rect);
            grid->ResizeContent(*rect);
        }
        // The slot is given its place on the ladder, i, not its place in the chain: with two steps
        // bought, ladder step 0 shows items[2] and is the unlocked one.
        slot->Init(_coData, models.Get<sdk::liveops::StoreItem>(items[first + i]), i);
        ShopMirror::Follow(slot->GetSceneObject());
        slot->SetPosition(_slotPositions[i]);
        _slots.emplace_back(slot);
        // Later steps are created now but stay hidden until UpdateSlots moves them into the last
        // visible cell.
        if (i >= COConstants::MAX_SLOTS) slot->GetSceneObject().SetActive(false);
    }
    SpawnArrows(_slotPositions);
}

void COPopup::SpawnArrows(const std::vector<engine::Vec2>& cellPositions) {
    _arrows.clear();
    if (!_arrowTemplate.IsValid()) {
        engine::Log::Error(kTag, GetSceneObject().GetName() + " has no arrow template: no arrows");
        return;
    }
    engine::SceneObject& gridObject = _gridLayout->GetSceneObject();
    const int m = std::min(static_cast<int>(cellPositions.size()), COConstants::MAX_SLOTS);
    // One arrow fewer than visible cells: six cells give five arrows, and one cell or none gives
    // no arrow.
    for (int k = 0; k + 1 < m; ++k) {
        COPopupSlotArrow* arrow = engine::Instantiate<COPopupSlotArrow>(_arrowTemplate, &gridObject);
        if (!arrow) {
            engine::Log::Error(kTag, "The chain popup's arrow template has no arrow");
            return;
        }
        arrow->GetSceneObject().GetTransform().SetAsFirstSibling();
        if (auto* rect = arrow->GetSceneObject().GetRectTransform()) COGridLayout::Pin(*rect);
        arrow->Init(k, *_coData);
        // Along the row (0 onwards, 2 back) or down (1, 3); read from right to left the rows run the other way.
        const int direction = k % 4;
        // Mirroring swaps 0 and 2 and leaves the downward directions 1 and 3 alone.
        arrow->SetDirection(_gridLayout->rightToLeft && direction % 2 == 0 ? 2 - direction : direction);
        // Halfway between the two cells it joins: for cells centred at (-50, -50) and (50, -50)
        // that is (0, -50).
        arrow->SetPosition((cellPositions[k] + cellPositions[k + 1]) * 0.5f);
        _arrows.emplace_back(arrow);
    }
}

void COPopup::OnEnable() {
    // If the purchase service isn't initialised yet, the popup simply doesn't follow purchases
    // during this enable.
    if (auto* purchases = LiveOpsSystem::FindIfInitialized<PurchaseService>())
        _purchased = purchases->OnStoreItemPurchased.Add(*this, [this](const std::string& id) { OnStoreItemPurchased(id); });
    _languageChanged = Localizable::FollowLanguage(*this, [this] { ShowTexts(); });
}

void COPopup::OnDisable() {
    // Drops what OnEnable connected, so a disabled popup reacts to neither purchases nor language
    // changes.
    _purchased = {};
    _languageChanged.Disconnect();
}

void COPopup::OnStoreItemPurchased(const std::string& storeItemId) {
    if (!_coData || !_coData->group) return;
    // Something else bought meanwhile (another window's purchase) must not move the ladder on.
    const auto& steps = _coData->group->StoreItemIds;
    if (std::find(steps.begin(), steps.end(), storeItemId) == steps.end()) return;
    // The order matters: UpdateArrows works from the number of slots left after UpdateSlots has
    // removed the bought one.
    UpdateSlots();
    UpdateArrows();
    UpdateCollectedRewards();
}

void COPopup::UpdateSlots() {
    if (_slots.empty()) return;
    // The front slot is the unlocked one, so it is taken as the step just bought. Its callback
    // holds a Ref because the slot may be destroyed before the animation ends, and checks the
    // offer there so that the popup closes after the step has vanished, not before.
    if (COPopupSlotView* bought = _slots.front().Get())
        bought->Disappear([this, slot = engine::Ref<COPopupSlotView>(bought)] {
            if (COPopupSlotView* s = slot.Get()) s->GetSceneObject().SetActive(false);
            CheckIsOfferActive();
        });
    // The callback above has its own Ref, so the list can drop the slot while it is still
    // disappearing.
    _slots.erase(_slots.begin());
    for (size_t i = 0; i < _slots.size(); ++i) {
        COPopupSlotView* slot = _slots[i].Get();
        if (!slot) continue;
        const int index = static_cast<int>(i);
        // The slot reaching index 5 was hidden at the appear position until now; it is switched on
        // before its move starts.
        const bool isNew = index == COConstants::MAX_SLOTS - 1;
        if (isNew) slot->GetSceneObject().SetActive(true);
        // Must precede MoveToPosition: the move animation takes its delay from the index, and
        // Refresh unlocks the slot whose index has become 0.
        slot->SetGridIndex(index);
        slot->MoveToPosition(i < _slotPositions.size() ? _slotPositions[i] : _gridLayout->CalculateCellPosition(index), isNew,
                             [slot = engine::Ref<COPopupSlotView>(slot)] {
                                 if (COPopupSlotView* s = slot.Get()) s->Refresh();
                             });
    }
}

void COPopup::UpdateArrows() {
    const int last = static_cast<int>(_slots.size()) - 1;
    // Arrows go only once fewer than six slots remain. From 7 slots to 6, last is 5 and all five
    // arrows stay; from 6 to 5, last is 4 and arrow 4 goes, leaving four arrows for five slots.
    // After the final step last is -1 and there is nothing to remove. The last test covers arrows
    // that were never made.
    if (last < 0 || last > COConstants::MAX_SLOTS - 2 || last >= static_cast<int>(_arrows.size())) return;
    if (COPopupSlotArrow* arrow = _arrows[last].Get()) arrow->Disappear();
    _arrows.erase(_arrows.begin() + last);
}

void COPopup::CheckIsOfferActive() {
    if (OfferService && _coData && !OfferService->IsOfferActive(*_coData) && OfferPopupService) OfferPopupService->DestroyCurrentPopup();
}

// --- the shake of a locked step ----------------------------------------------------------------------------------

void LockedCOSlotAnimationTrigger::OnPointerDown(const engine::ui::PointerEvent&) {
    BuyButton* button = _buyButton.Get();
    engine::Animator* animator = _animator.Get();
    // A button that can be pressed gets no shake; the animation answers a press on a locked step.
    if (button && animator && !button->IsInteractable()) animator->Play(kShake);
}

// --- animations --------------------------------------------------------------------------------------------------

void COPopupSlotDisappearAnimation::Animate(COPopupSlotView& slot, std::function<void()> onCompleted) {
    if (BuyButton* button = slot.GetBuyButton())
        tween::Scale(button->GetSceneObject().GetTransform(), 0.f, buttonTime).SetEase(buttonEase).SetOwner(*this);
    if (engine::SceneObject* image = slot.CompletedImage()) {
        image->SetActive(true);
        // Scaled to zero at once, or the image would show at its old size during imageDelay.
        image->GetTransform().SetLocalScale({0, 0, 0});
        tween::Scale(image->GetTransform(), 1.f, imageTime).SetDelay(imageDelay).SetEase(imageEase).SetOwner(*this);
    }
    auto shrink = tween::Scale(slot.GetSceneObject().GetTransform(), 0.f, slotTime).SetDelay(slotDelay).SetEase(slotEase);
    // Completion hangs on the slot's own shrink, so slotDelay and slotTime decide when it comes;
    // the button and image tweens don't hold it back.
    shrink.OnComplete(*this, [onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
    });
}

void COPopupSlotMoveAnimation::Animate(COPopupSlotView& slot, std::function<void()> onCompleted) {
    engine::Transform& transform = slot.GetSceneObject().GetTransform();
    // Slots start one after another, by their new index: with delay 0.1 and delayPerSlot 0.05,
    // slot 2 waits 0.2.
    const float wait = delay + delayPerSlot * static_cast<float>(slot.GridIndex());
    // A slot entering the visible ladder grows from nothing while it travels; the others keep
    // their scale.
    if (slot.IsNewSlot()) {
        transform.SetLocalScale({0, 0, 0});
        tween::Scale(transform, 1.f, time).SetDelay(wait).SetEase(ease).SetOwner(*this);
    }
    auto move = tween::LocalMove(transform, At(slot.TargetPosition()), time).SetDelay(wait).SetEase(ease);
    move.OnComplete(*this, [onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
    });
}

void COPopupArrowDisappearAnimation::Animate(COPopupSlotArrow& arrow, std::function<void()> onCompleted) {
    // The wait grows with the index given in Init, in the same way as for the slots.
    auto shrink = tween::Scale(arrow.GetSceneObject().GetTransform(), 0.f, time)
                      .SetDelay(delay + delayPerIndex * static_cast<float>(arrow.Index()))
                      .SetEase(ease);
    shrink.OnComplete(*this, [onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
    });
}

void COPopupSlotUnlockAnimation::Animate(COPopupSlotView&, std::function<void()> onCompleted) {
    engine::Animator* animator = _animator.Get();
    // Without the clip no completion event would come, so the callback runs now and the lock icon
    // still gets updated.
    if (!animator || !animator->FindClip(kUnlock)) {
        if (onCompleted) onCompleted();
        return;
    }
    // Stored before Play, because the clip's completion event is what triggers it.
    _onCompleted = std::move(onCompleted);
    // The listener is added once and reused, so playing again doesn't lead to several calls per
    // event.
    if (!_events.Connected())
        _events = animator->AddEventListener(*this, [this](const std::string& event) {
            if (event == kCompleted) Completed();
        });
    animator->Play(kUnlock);
}

void COPopupSlotUnlockAnimation::Completed() {
    // The callback is taken out before it runs, so a repeated event does nothing and the callback
    // itself may start another unlock.
    if (auto done = std::exchange(_onCompleted, nullptr)) done();
}

}  // namespace kinloom
