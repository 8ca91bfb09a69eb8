#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/task/Task.h"
#include "features/stories_skins_shop/SimpleGameItem.h"

namespace engine::ui {
class Button;
class Image;
class Text;
class ViewBuilder;
}  // namespace engine::ui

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
    // The label ("Label") of a button the builder made; an empty Ref, logged, when it has none.
    static engine::Ref<engine::ui::Text> ButtonLabel(const engine::Ref<engine::ui::Button>& button);

    // What the story entries of both generations show alike.
    // A win reward counts only when there is one, of a kind and above 0.
    static bool HasReward(const std::optional<SimpleGameItem>& reward);
    // The first `count` stars in `lit`, the others in `unlit`.
    static void LightStars(const std::vector<engine::Ref<engine::ui::Image>>& stars, int count, engine::Color lit,
                           engine::Color unlit);
    // The price in `value`; the coins button for a price above 0, the other one below 1.
    static void ShowPrice(const engine::Ref<engine::ui::Text>& value, const engine::Ref<engine::ui::Button>& coins,
                          const engine::Ref<engine::ui::Button>& free, int price);
};

}  // namespace kinloom
