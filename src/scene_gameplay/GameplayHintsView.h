#pragma once
#include "engine/Component.h"
#include "engine/tween/Tween.h"
#include "level/model/Sublevel.h"

namespace kinloom {

class BottomHintViewNew;

// What the regular and the couple view both do with their clue list: fill it, fade it in and out, fold away
// the clues a placement completed.
class GameplayHintsView : public engine::Component {
public:
    void SetActive(bool state);
    void SetHints(const HintList& hints);
    engine::tween::Tween AnimateHints(float f);
    engine::tween::Sequence AnimateHideHints(const HintList& completeHints);
    // The whole list fades out.
    engine::tween::Tween AnimateHideHints();
    void HideHints();

protected:
    virtual BottomHintViewNew* ClueList() const = 0;
    // After each fill.
    virtual void OnHintsSet() {}
};

}  // namespace kinloom
