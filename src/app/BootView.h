#pragma once

namespace engine {
class SceneObject;
}

namespace kinloom::app {

// What the boot scene shows while the game starts: the camera, a warm background, the title and a small
// family tree of portraits.
void BuildBootView(engine::SceneObject& cameraObject);

}  // namespace kinloom::app
