#pragma once

namespace kinloom {

// Editor hint: marks a text field that holds a scene name, so an authoring tool can offer a scene picker.
struct SceneReferenceAttribute {};

}  // namespace kinloom
