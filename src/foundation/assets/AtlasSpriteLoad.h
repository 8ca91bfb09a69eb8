#pragma once
#include <optional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/task/Task.h"

namespace kinloom {

// The sprite of that name in the atlas, or none: an atlas that cannot be loaded counts as one without the
// sprite (logged), so views keep what they show. Cancellation still ends the caller.
engine::Task<std::optional<engine::Sprite>> TryLoadAtlasSprite(engine::TaskOwner owner, std::string atlas,
                                                               std::string name);

}  // namespace kinloom
