#pragma once
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/TypeName.h"
#include "engine/di/LifetimeScope.h"

namespace kinloom {

// A scope's row for a scene component that its scene's settings name: registered when set; logged and left out
// when not, so the rows that need it fail each with its own name instead of the whole scene.
template <class T>
void RegisterSceneComponent(engine::di::LifetimeScope& scope, const engine::Ref<T>& field, std::string_view fieldName) {
    if (T* component = field.Get()) {
        scope.RegisterComponent(*component);
        return;
    }
    engine::Log::Error("DI", scope.Name() + ": " + std::string(fieldName) + " is not set; " + engine::TypeName<T>() +
                                 " is not registered");
}

}  // namespace kinloom
