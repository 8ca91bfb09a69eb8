/*
 * Builds the boot scene's view in code and hides its camera and backdrop while another scene is
 * open. BuildBootView sets up those two, then the title view with its labels and a tree made of
 * Link lines and Portrait stacks. BootBackdrop holds references to the camera and background and
 * checks them against the loaded scenes on each update.
 */
#include "app/BootView.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Line.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace kinloom::app {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

// The boot scene stays loaded for the whole run; its camera and full-width backdrop are only wanted while no
// other scene is open, else every frame draws them again under the scene the player sees.
class BootBackdrop : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<SceneObject> background;

    // Both switches compare before they set, so nothing is called while the state is right. With
    // another scene loaded, other is true: an enabled camera equals it and is disabled. Once that
    // scene is gone, other is false, and the disabled camera equals it and is enabled.
    void Update() override {
        bool other = false;
        // A scene that is listed but not yet loaded does not count, so the backdrop stays up until
        // the new scene is ready.
        for (engine::Scene* scene : GetEngine().GetScenes().LoadedScenes())
            if (scene != GetSceneObject().GetScene() && scene->IsLoaded()) other = true;
        if (auto* c = camera.Get(); c && c->IsEnabled() == other) c->SetEnabled(!other);
        if (auto* b = background.Get(); b && b->IsActiveSelf() == other) b->SetActive(!other);
    }
};

// Stacks shadow, disc, ring and face under one object; the rising sorting orders keep the face
// above the ring and disc. The emoji is both the object's name and the face sprite.
void Portrait(SceneObject& parent, const char* emoji, Vec2 at) {
    SceneObject& o = SceneObject::Create(emoji, &parent);
    o.GetTransform().SetLocalPosition({at.x, at.y, 0});
    auto& shadow = SceneObject::Create("Shadow", &o).AddComponent<SpriteRenderer>();
    shadow.SetSprite(Sprite::Shape("shape/shadow?r=60&blur=14", {136, 136}));
    shadow.GetTransform().SetLocalPosition({0.02f, -0.05f, 0});
    auto& disc = SceneObject::Create("Disc", &o).AddComponent<SpriteRenderer>();
    disc.SetSprite(Sprite::Shape("shape/circle", {120, 120}));
    disc.SetSortingOrder(1);
    auto& ring = SceneObject::Create("Ring", &o).AddComponent<SpriteRenderer>();
    ring.SetSprite(Sprite::Shape("shape/ring?w=5", {120, 120}));
    ring.SetColor(Color::FromBytes(232, 150, 96));
    ring.SetSortingOrder(2);
    auto& face = SceneObject::Create("Face", &o).AddComponent<SpriteRenderer>();
    Sprite sprite = Sprite::Emoji(emoji);
    sprite.size = {100, 100};
    face.SetSprite(sprite);
    face.SetSortingOrder(3);
}

void Link(SceneObject& parent, std::vector<Vec3> points) {
    auto& line = SceneObject::Create("Line", &parent).AddComponent<engine::Line>();
    line.SetPoints(std::move(points));
    line.SetWidth(0.06f);
    line.SetColor(Color::FromBytes(160, 110, 80));
}

engine::WorldText& Label(SceneObject& parent, const char* name, const std::string& text, const char* font, float size,
                         Color color, Vec2 at) {
    SceneObject& o = SceneObject::Create(name, &parent);
    // A world position, unlike the local one in Portrait, so the parent's own offset does not
    // shift the label.
    o.GetTransform().SetPosition({at.x, at.y, 0});
    auto& t = o.AddComponent<engine::WorldText>();
    t.SetText(text);
    t.Style().font = font;
    t.Style().size = size;
    t.Style().color = color;
    t.Style().align = engine::TextAlign::Center;
    t.SetSortingLayerName("Foreground1");
    return t;
}

}  // namespace

SceneObject& BuildBootView(SceneObject& cameraObject) {
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(6.4f);
    camera.SetBackgroundColor(Color::FromBytes(253, 241, 220));

    auto& background = SceneObject::Create("Background").AddComponent<SpriteRenderer>();
    background.SetSprite(Sprite::Shape("shape/gradient?from=#FDF1DC&to=#F4C7A1"));
    background.SetDrawMode(engine::SpriteDrawMode::Sliced);
    // The height of 12.8 is twice the camera's orthographic size of 6.4; change them together.
    background.SetSize({30, 12.8f});
    background.SetSortingOrder(-100);
    // Sits on the camera object, where only the camera component gets disabled, so Update can
    // later turn both back on.
    auto& backdrop = cameraObject.AddComponent<BootBackdrop>();
    backdrop.camera = &camera;
    backdrop.background = &background.GetSceneObject();

    SceneObject& titleView = SceneObject::Create("TitleView");
    Label(titleView, "Title", "Kinloom", "Title", 150, Color::FromBytes(120, 62, 40), {0, 3.4f});
    Label(titleView, "Tagline", "a puzzle of family trees", "Body", 40, Color::FromBytes(150, 96, 70), {0, 2.3f});

    SceneObject& tree = SceneObject::Create("Family", &titleView);
    // The portraits span x from -1.1 to 3.0, whose middle is 0.95; the shift of -0.95 centres
    // them, at -2.05 to 2.05.
    tree.GetTransform().SetPosition({-0.95f, 0, 0});
    Link(tree, {{-1.1f, -0.4f, 0}, {1.1f, -0.4f, 0}});
    // The branch leaves the couple's line at its middle, x = 0, and forks at y = -1.5; the next
    // call draws the other arm from that fork.
    Link(tree, {{0, -0.4f, 0}, {0, -1.5f, 0}, {-1.1f, -1.5f, 0}, {-1.1f, -2.3f, 0}});
    Link(tree, {{0, -1.5f, 0}, {1.1f, -1.5f, 0}, {1.1f, -2.3f, 0}});
    Link(tree, {{1.1f, -2.3f, 0}, {3.0f, -2.3f, 0}});
    // 2.05 is midway between the partners at 1.1 and 3.0.
    Link(tree, {{2.05f, -2.3f, 0}, {2.05f, -4.2f, 0}});
    // Portrait positions repeat points of the links above, so moving a portrait means moving its
    // link too.
    Portrait(tree, "\U0001F475", {-1.1f, -0.4f});
    Portrait(tree, "\U0001F474", {1.1f, -0.4f});
    Portrait(tree, "\U0001F469\u200D\U0001F373", {-1.1f, -2.3f});
    Portrait(tree, "\U0001F468\u200D\U0001F692", {1.1f, -2.3f});
    Portrait(tree, "\U0001F469\u200D\u2695\uFE0F", {3.0f, -2.3f});
    Portrait(tree, "\U0001F467", {2.05f, -4.2f});
    // The camera and background are not children of the title view, so hiding it leaves them in
    // place.
    return titleView;
}

}  // namespace kinloom::app
