/*
 * Registers a builder that turns an empty root object into a tray. The drawer component is added
 * first, and each renderer, the collider and the content transform is stored in its public fields
 * as soon as it exists. The renderers share one sorting layer, with the background ordered below
 * the accent lines.
 */
#include "level/tray/TrayTemplates.h"

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/tray/PersonDrawer.h"

namespace kinloom {

using engine::Color;
using engine::SceneObject;
using engine::Sprite;
using engine::SpriteRenderer;

namespace {

constexpr const char* kTrayLayer = "Tray";
constexpr Color kPanel = Color::FromBytes(255, 250, 242, 235);
constexpr Color kAccentTop = Color::FromBytes(245, 184, 61);
constexpr Color kAccentBottom = Color::FromBytes(214, 160, 120);

// The line is a child of the root, so y is measured in the tray's own space and the line moves and
// scales with it. Order -40 draws it above the background at -50.
SpriteRenderer& AddLine(SceneObject& root, const char* name, float y, Color color) {
    SceneObject& o = SceneObject::Create(name, &root);
    o.GetTransform().SetLocalPosition({0, y, 0});
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(Sprite::Shape("shape/rounded?r=6"));
    r.SetDrawMode(engine::SpriteDrawMode::Sliced);
    r.SetSize({TrayTemplates::kWidth, 0.08f});
    r.SetColor(color);
    r.SetSortingLayerName(kTrayLayer);
    r.SetSortingOrder(-40);
    return r;
}

}  // namespace

void TrayTemplates::BuildPersonDrawer(SceneObject& root) {
    root.SetTag("PersonDrawer");
    auto& drawer = root.AddComponent<PersonDrawer>();

    auto& background = root.AddComponent<SpriteRenderer>();
    background.SetSprite(Sprite::Shape("shape/rounded?r=36"));
    background.SetDrawMode(engine::SpriteDrawMode::Sliced);
    background.SetSize({kWidth, kHeight});
    background.SetColor(kPanel);
    background.SetSortingLayerName(kTrayLayer);
    background.SetSortingOrder(-50);
    drawer._backgroundRenderer = &background;

    // The collider sits on the drawer's own object, because a raycast hit is resolved to the
    // drawer through the object of the collider it struck.
    auto& collider = root.AddComponent<engine::BoxCollider2D>();
    collider.SetSize({kWidth, kHeight});
    drawer._collider = &collider;

    // The lines run along the panel's edges: with a height of 2.1 they stand at local y 1.05 and
    // -1.05.
    drawer._accentRenderer = &AddLine(root, "AccentTop", kHeight / 2, kAccentTop);
    drawer._accent2Renderer = &AddLine(root, "AccentBottom", -kHeight / 2, kAccentBottom);

    SceneObject& content = SceneObject::Create(kContentName, &root);
    drawer._contentTransform = &content.GetTransform();
}

void TrayTemplates::Register(engine::Registry& registry) {
    registry.AddPrefab({kPersonDrawerKey, BuildPersonDrawer});
}

}  // namespace kinloom
