#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace kinloom {

struct TransformExtension {
    // Destroys every child of the container, last first.
    static void RemoveChildren(engine::Transform* container);
};

}  // namespace kinloom
