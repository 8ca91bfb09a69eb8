#pragma once

namespace engine {
class SceneObject;
}

namespace kinloom::app {

// What the boot scene shows while the game starts: the camera, a warm background, the title and a small
// family tree of portraits. The title view (title, tagline and tree) is returned: it is the publisher's splash.
engine::SceneObject& BuildBootView(engine::SceneObject& cameraObject);

}  // namespace kinloom::app
