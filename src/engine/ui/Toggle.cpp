/*
 * Flips a state on click, shows the check graphic to match and keeps a group's toggles exclusive.
 * Both public setters run through Set, which may refuse to switch off, stores the state, has the
 * group turn the others off and then calls its own callback. Toggles join the group's list in
 * SetGroup or on enable and leave it on a change of group or on destroy, so a disabled toggle
 * stays a member.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/render/Graphic.h"
#include "engine/ui/GraphicAccess.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = group_.Get();
    // The last toggle on in a group that must keep one stays on.
    if (!on && isOn_ && group && !group->GetAllowSwitchOff() && group->ActiveToggle() == this && IsActiveAndEnabled())
        return;
    if (on == isOn_) return;
    isOn_ = on;
    ShowCheck();
    // The new state is stored first, so callbacks of the toggles going off already see this one
    // on.
    if (on && group) group->NotifyOn(*this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = group;
    if (group) {
        group->Register(*this);
        // A toggle that joins while on wins over the one that was on before.
        if (isOn_) group->NotifyOn(*this, true);
    }
}

ToggleGroup* Toggle::GetGroup() const { return group_.Get(); }

void Toggle::SetCheckGraphic(Graphic* g) {
    check_ = g;
    ShowCheck();
}

Graphic* Toggle::GetCheckGraphic() const { return check_.Get(); }

void Toggle::ShowCheck() {
    if (Graphic* g = check_.Get()) SetGraphicShown(*g, isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Register skips a toggle it already holds, so enabling again adds no duplicate.
    if (ToggleGroup* g = group_.Get()) g->Register(*this);
    ShowCheck();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

bool Toggle::CloneInto(SceneObject& copy, RefRemap& remap) const {
    // Joining the group waits for the remap: a group inside the copy is the copy's.
    auto& t = CloneFields(*this, copy, remap, &Toggle::isOn_, &Toggle::check_, &Toggle::group_);
    CopySelectableInto(t, remap);
    return true;
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& t : toggles_)
        if (Toggle* p = t.Get(); p && p->IsOn()) return p;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff_;
    // Lifted for the loop, or Set would refuse to turn the last one off.
    allowSwitchOff_ = true;
    // Walks a copy, since a callback may change the list.
    for (auto& t : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* p = t.Get()) p->Set(false, notify);
    allowSwitchOff_ = keep;
}

void ToggleGroup::Register(Toggle& t) {
    for (auto& r : toggles_)
        if (r == &t) return;
    toggles_.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    // Also sweeps out references whose toggle is gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return r == &t || !r; });
}

void ToggleGroup::NotifyOn(Toggle& on, bool notify) {
    for (auto& t : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* p = t.Get();
        if (!p || p == &on || !p->IsOn()) continue;
        // Written directly, not through Set, which would start the group's checks again.
        p->isOn_ = false;
        p->ShowCheck();
        if (notify) p->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::CloneInto(SceneObject& copy, RefRemap&) const {
    // The list is not copied; cloned toggles register themselves when enabled.
    auto& g = copy.AddComponent<ToggleGroup>();
    g.allowSwitchOff_ = allowSwitchOff_;
    return true;
}

}  // namespace engine::ui
