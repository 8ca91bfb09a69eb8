#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

// On or off, flipped by a click. Its check graphic is shown while on. In a group, turning one on turns the
// others off.
class Toggle : public Selectable, public IPointerClick {
public:
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* GetGroup() const;
    void SetCheckGraphic(Graphic* g);
    Graphic* GetCheckGraphic() const;

    Callback<bool> onValueChanged;

    void OnPointerClick(const PointerEvent& e) override;
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheck();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> check_;
};

// At most one of its toggles is on; with switch-off allowed none may be.
class ToggleGroup : public Component {
public:
    bool GetAllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    bool CloneInto(SceneObject& copy, RefRemap& remap) const override;

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    // `t` went on: the others go off.
    void NotifyOn(Toggle& t, bool notify);
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine::ui
