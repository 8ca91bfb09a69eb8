#pragma once
#include "engine/Callback.h"
#include "engine/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A value between min and max (0..1 unless set), set by pressing or dragging along its track. The fill rect
// grows from the start to the value; the handle sits at the value.
class Slider : public Selectable, public IBeginDrag, public IDrag {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float GetValue() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float GetNormalizedValue() const;
    void SetNormalizedValue(float v);
    void SetRange(float min, float max);
    float GetMinValue() const { return min_; }
    float GetMaxValue() const { return max_; }
    void SetWholeNumbers(bool on);
    void SetDirection(Direction d);
    Direction GetDirection() const { return direction_; }

    // Stretched from the start of its parent to the value.
    void SetFillRect(RectTransform* r);
    RectTransform* GetFillRect() const { return fill_.Get(); }
    // Placed at the value along its parent.
    void SetHandleRect(RectTransform* r);
    RectTransform* GetHandleRect() const { return handle_.Get(); }

    Callback<float> onValueChanged;

    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(const PointerEvent& e);
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    int AxisIndex() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }

    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_, handle_;
};

}  // namespace engine::ui
