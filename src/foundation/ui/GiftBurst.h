#pragma once
#include <string>

#include "engine/Math.h"

namespace engine {
class Particles;
class SceneObject;
}  // namespace engine

namespace kinloom {

// The sparkle burst of an opening gift box, on its own object under `parent` at `at`; the caller plays it.
engine::Particles& AddGiftBurst(engine::SceneObject& parent, const std::string& name, engine::Vec2 at);

}  // namespace kinloom
