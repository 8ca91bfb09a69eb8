/*
 * Gives looks without a reward of their own a new default item, not null.
 */
#include "level/board/PersonSlotBaseModel.h"

#include "game/GameItem.h"

namespace kinloom {

std::shared_ptr<GameItem> PersonSlotBaseModel::GetReward() { return std::make_shared<GameItem>(); }

}  // namespace kinloom
