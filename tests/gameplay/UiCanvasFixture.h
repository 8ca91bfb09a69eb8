#pragma once
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "support/GameEngineFixture.h"

namespace gameplaytest {

// A game engine with one canvas, made on first use, to build views on.
class UiCanvasFixture : public testsupport::GameEngineFixture {
protected:
    engine::SceneObject& Canvas() {
        if (!canvas_) {
            canvas_ = &engine::SceneObject::CreateUI("Canvas");
            canvas_->AddComponent<engine::Canvas>();
        }
        return *canvas_;
    }
    engine::SceneObject* canvas_ = nullptr;
};

}  // namespace gameplaytest
