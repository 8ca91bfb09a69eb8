#pragma once
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/task/Task.h"

namespace engine::ui {
class ViewBuilder;
}

namespace kinloom {

// What the tiles and entries of the skins and story sections share.
struct SectionViews {
    // The price and advertisement buttons' colours.
    static constexpr engine::Color Gold{0.965f, 0.745f, 0.314f, 1};
    static constexpr engine::Color Rose{0.918f, 0.471f, 0.596f, 1};

    // The icon of a tile or entry: the sprite `key` of `atlas`, or none, logged as "Couldnt load <key>", so the
    // view keeps the picture it has.
    static engine::Task<std::optional<engine::Sprite>> LoadIcon(engine::TaskOwner owner, std::string atlas, std::string key);

    // Switches a bound part on or off; a part that is not there is skipped.
    static void Show(const engine::Ref<engine::SceneObject>& object, bool on) {
        if (auto* o = object.Get()) o->SetActive(on);
    }
    template <class T>
    static void Show(const engine::Ref<T>& component, bool on) {
        if (auto* c = component.Get()) c->GetSceneObject().SetActive(on);
    }

    // An image that fills the rect it is given (the builder's images keep their sprite's aspect).
    static engine::ui::ViewBuilder& Fill(engine::ui::ViewBuilder& b, std::string name, const engine::Sprite& sprite,
                                         engine::Color tint);
};

}  // namespace kinloom
