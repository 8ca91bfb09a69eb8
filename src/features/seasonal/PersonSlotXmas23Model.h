#pragma once
#include "level/board/PersonSlotDefModel.h"

namespace kinloom {

// The Christmas event's slot look: a festive slot with a candy cane and a decoration that pays one candy cane
// for a right placement. The candy cane gives way to the solve icon while that shows.
class PersonSlotXmas23Model : public PersonSlotDefModel {
public:
    static constexpr const char* kModelName = "xmas23";
    PersonSlotXmas23Model() { _modelName = kModelName; }

    engine::tween::Tween AnimateStateActiveEnabled(float duration) override;
    engine::tween::Tween AnimateStateActiveDisabled(float duration) override;
    engine::tween::Tween AnimateStateInactive(float duration) override;
    void SetSolveIconEnabled(bool value) override;
    engine::tween::Tween AnimateSlotCorrect() override;
    // One candy cane.
    std::shared_ptr<GameItem> GetReward() override;

    engine::Ref<engine::SpriteRenderer> _candyRenderer;
    engine::Ref<engine::SpriteRenderer> _decorRenderer;

private:
    engine::tween::Tween FadeAll(float alpha, float duration);
};

}  // namespace kinloom
