#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/PointerEvents.h"
#include "foundation/localisation/Language.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/UIAnimation.h"

namespace engine {
class Animator;
class RectTransform;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace sdk::liveops {
class StoreItem;
}

namespace kinloom {

namespace liveops {
class TimerView;
}
class BuyButton;
class COData;
class COGridLayout;
class COPopupSlotView;
class COPopupSlotArrow;

using SlotAnimation = UIAnimation<COPopupSlotView>;
using ArrowAnimation = UIAnimation<COPopupSlotArrow>;

// One step of a chain offer on the ladder: its reward, its buy button and, until it is the next to buy, a lock.
class COPopupSlotView : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<BuyButton> _buyButton;
    engine::Ref<engine::SceneObject> _lockIcon;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::SceneObject> _completedImage;
    // Made once per reward item under the container.
    engine::Prefab _rewardViewTemplate;
    engine::Ref<engine::Transform> _rewardContainer;
    engine::Ref<SlotAnimation> _moveAnimation, _disappearAnimation, _unlockAnimation;

    void Init(std::shared_ptr<COData> coData, std::shared_ptr<sdk::liveops::StoreItem> storeItem, int gridIndex);
    void SetPosition(engine::Vec2 position);
    void MoveToPosition(engine::Vec2 position, bool isNewSlot, std::function<void()> onCompleted);
    void Disappear(std::function<void()> onCompleted);
    // After a move: the price again, and the unlock when it has become the first step.
    void Refresh();

    int GridIndex() const { return _gridIndex; }
    void SetGridIndex(int index) { _gridIndex = index; }
    BuyButton* GetBuyButton() const { return _buyButton.Get(); }
    engine::SceneObject* CompletedImage() const { return _completedImage.Get(); }
    engine::SceneObject* LockIcon() const { return _lockIcon.Get(); }
    engine::Vec2 TargetPosition() const { return _targetPosition; }
    bool IsNewSlot() const { return _isNewSlot; }
    bool IsUnlocked() const { return _isUnlocked; }
    const std::shared_ptr<sdk::liveops::StoreItem>& StoreItem() const { return _storeItem; }

private:
    void UpdateRewards();
    void InitBackground();
    void InitButton();
    void UpdateLockIcon();

    std::shared_ptr<COData> _coData;
    std::shared_ptr<sdk::liveops::StoreItem> _storeItem;
    engine::Vec2 _targetPosition{};
    int _gridIndex = 0;
    bool _isUnlocked = false;
    bool _isNewSlot = false;
};

// The arrow between two neighbouring steps.
class COPopupSlotArrow : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _arrowImage;
    engine::Ref<ArrowAnimation> _disappearAnimation;

    void Init(int index, const COData& coData);
    void SetPosition(engine::Vec2 position);
    void SetBackground(const COData& coData);
    // 0 right, 1 and 3 down, 2 left (art pointing right).
    void SetDirection(int direction);
    void Disappear();
    int Index() const { return _index; }

private:
    int _index = 0;
};

// The chain offer's popup: the steps still to come as a ladder, bought one after the other.
class COPopup : public BaseOfferPopup {
public:
    engine::Ref<engine::ui::Image> _popupBackground, _headerBackground, _headerImage;
    engine::Ref<engine::ui::Text> _headerTitle, _description, _counter;
    engine::Ref<liveops::TimerView> _timerView;
    engine::Prefab _slotTemplate;
    engine::Ref<COGridLayout> _gridLayout;
    engine::Prefab _arrowTemplate;

    void Init(std::shared_ptr<kinloom::OfferData> offerData, kinloom::OfferService& offerService,
              kinloom::OfferPopupService& offerPopupService) override;
    void OnStoreItemPurchased(const std::string& storeItemId);

    const std::vector<engine::Ref<COPopupSlotView>>& Slots() const { return _slots; }
    const std::vector<engine::Ref<COPopupSlotArrow>>& Arrows() const { return _arrows; }
    const std::vector<engine::Vec2>& SlotPositions() const { return _slotPositions; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateUI();
    // The offer's name and description in the language shown.
    void ShowTexts();
    void UpdateCollectedRewards();
    void SetupGridItems();
    int GetFirstSlotIndex() const;
    void SpawnArrows(const std::vector<engine::Vec2>& cellPositions);
    void UpdateSlots();
    void UpdateArrows();
    void CheckIsOfferActive();
    std::vector<std::string> Bought() const;

    std::vector<engine::Ref<COPopupSlotView>> _slots;
    std::vector<engine::Ref<COPopupSlotArrow>> _arrows;
    std::vector<engine::Vec2> _slotPositions;
    std::shared_ptr<COData> _coData;
    engine::Callback<const std::string&>::Connection _purchased;
    engine::Callback<Language>::Connection _languageChanged;
};

// Shakes a locked step when it is pressed.
class LockedCOSlotAnimationTrigger : public engine::Component, public engine::ui::IPointerDown {
public:
    static constexpr const char* kShake = "Shake";
    engine::Ref<BuyButton> _buyButton;
    engine::Ref<engine::Animator> _animator;
    void OnPointerDown(const engine::ui::PointerEvent& e) override;
};

// The bought step: its button shrinks, the completed image grows, then the whole slot shrinks away.
class COPopupSlotDisappearAnimation : public SlotAnimation {
public:
    float buttonTime = 0.2f, imageTime = 0.2f, imageDelay = 0.2f, slotTime = 0.2f, slotDelay = 1;
    engine::tween::Ease buttonEase = engine::tween::Ease::OutQuad, imageEase = engine::tween::Ease::OutQuad,
                        slotEase = engine::tween::Ease::InQuad;
    void Animate(COPopupSlotView& slot, std::function<void()> onCompleted) override;
};

// A step moving one place back along the ladder, one after the other; a new one grows in as it comes.
class COPopupSlotMoveAnimation : public SlotAnimation {
public:
    float time = 0.35f, delay = 1, delayPerSlot = 0.25f;
    engine::tween::Ease ease = engine::tween::Ease::InOutSine;
    void Animate(COPopupSlotView& slot, std::function<void()> onCompleted) override;
};

class COPopupArrowDisappearAnimation : public ArrowAnimation {
public:
    float time = 0.35f, delay = 1, delayPerIndex = 0.25f;
    engine::tween::Ease ease = engine::tween::Ease::InOutSine;
    void Animate(COPopupSlotArrow& arrow, std::function<void()> onCompleted) override;
};

// Plays the slot's "Unlock" clip; its "Completed" event ends the animation. Without an animator or clip
// it completes at once, so the lock never stays up.
class COPopupSlotUnlockAnimation : public SlotAnimation {
public:
    static constexpr const char* kUnlock = "Unlock";
    static constexpr const char* kCompleted = "Completed";
    engine::Ref<engine::Animator> _animator;
    void Animate(COPopupSlotView& slot, std::function<void()> onCompleted) override;
    // The clip's end event.
    void Completed();

private:
    std::function<void()> _onCompleted;
    engine::Callback<const std::string&>::Connection _events;
};

}  // namespace kinloom
