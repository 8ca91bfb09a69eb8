#pragma once
#include <string>

#include "level/build/FamilyLine.h"

namespace engine {
class Line;
class WorldText;
}  // namespace engine

namespace kinloom {

class Person;
class PersonSlot;

// A labelled line between two slots of a story graph, with an arrow head at each end. Reconnected whenever a
// card comes or goes, it stops just short of whatever stands on each slot.
class RelationLine : public FamilyLine {
public:
    engine::Ref<PersonSlot> Slot1() const { return _slot1; }
    engine::Ref<PersonSlot> Slot2() const { return _slot2; }
    const std::string& LabelValue() const { return _labelValue; }

    // Places, turns and sizes the line between the slots; a person is the card on that slot, or null.
    void ConnectSlot(PersonSlot& slot1, Person* person1, PersonSlot& slot2, Person* person2);
    void SetLabelText(std::string text);
    bool HasSlot(const PersonSlot& slot) const;
    engine::tween::Tween AnimateToSublevelItemState(SublevelItemState state, float duration) override;
    // From the first arrow's alpha now to `toAlpha`; both arrows take each step's alpha.
    engine::tween::Tween AnimateArrowFade(float toAlpha, float duration);

    // The gap between a slot's centre and the line's end: half the width of what stands there, plus the
    // extra distance when an enabled card does.
    static float EndGap(const PersonSlot& slot, const Person* person, float extraPersonDistance);

    // Filled by the level asset.
    float _lineArrowReduceDistance = 0.28f;
    bool _isArrow1Enabled = true;
    engine::Ref<engine::Line> _arrow1;
    bool _isArrow2Enabled = true;
    engine::Ref<engine::Line> _arrow2;
    engine::Ref<engine::WorldText> _labelText;
    std::string _labelValue = "change this";
    engine::Ref<PersonSlot> _slot1;
    float _slot1ExtraPersonDistance = 0;
    engine::Ref<PersonSlot> _slot2;
    float _slot2ExtraPersonDistance = 0;
};

}  // namespace kinloom
