#pragma once
#include <optional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/task/Task.h"

namespace kinloom {

// The icon of a section's tile or entry: the sprite `key` of `atlas`, or none, logged as "Couldnt load <key>",
// so the view keeps the picture it has.
engine::Task<std::optional<engine::Sprite>> LoadSectionIcon(engine::TaskOwner owner, std::string atlas, std::string key);

}  // namespace kinloom
