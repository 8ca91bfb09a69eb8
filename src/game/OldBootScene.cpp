/*
 * Builds the boot scene in code and registers it under its name. BuildScene makes the camera, the
 * canvas and the BootManager, then hands the manager the background, the error text and the
 * splash's event receiver, so the manager must exist before the widgets that bind to its fields.
 * The splash clip starts last, once its content and receiver are in place.
 */
#include "game/OldBootScene.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/AnimEventReceiver.h"
#include "game/BootManager.h"

namespace kinloom {

namespace {

using engine::Color;
using engine::Vec3;

void BuildScene(engine::Scene&) {
    engine::BuildHold hold;
    auto& cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(6.4f);
    camera.SetBackgroundColor(Color::Black());

    auto& canvasObject = engine::SceneObject::CreateUI("BootCanvas");
    canvasObject.AddComponent<engine::Canvas>();
    auto& boot = engine::SceneObject::Create("BootManager").AddComponent<BootManager>();

    engine::ui::ViewBuilder b(canvasObject);
    b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    b.Image("Background", Color::FromBytes(253, 236, 206)).Stretch().Bind(boot._backgroundImage);
    b.Panel("Splash").Anchor({0.5f, 0.5f}).Size({600, 600});
    // Keeps the panel just made, because the second builder fills it and the animator is attached
    // to it.
    auto& splash = b.Last();
    b.End();
    // Starts empty and inactive, so nothing of it shows until the bound field is used to switch it
    // on.
    b.Text("Error", "", 34).Anchor({0.5f, 0.2f}).Size({620, 120}).Color(Color::White()).Active(false).Bind(boot._errorText);

    engine::ui::ViewBuilder s(splash);
    s.Image("Glow", engine::Sprite::Shape("shape/circle"), Color::FromBytes(255, 214, 150)).Anchor({0.5f, 0.5f}).Pos({0, 70}).Size({380, 380});
    s.Image("Tree", engine::Sprite::Emoji("🌳")).Anchor({0.5f, 0.5f}).Pos({0, 90}).Size({250, 250});
    // A small family at the tree's foot.
    const char* family[] = {"👵", "👴", "👩", "👦"};
    // Spaces the four portraits evenly about the centre: x is -135, -45, 45 and 135, and a width
    // of 78 leaves a gap of 12 between neighbours.
    for (int i = 0; i < 4; ++i)
        s.Image(std::string("Portrait") + std::to_string(i), engine::Sprite::Emoji(family[i]))
            .Anchor({0.5f, 0.5f})
            .Pos({-135.f + 90.f * i, -40})
            .Size({78, 78});
    s.Text("Title", "Kinloom", 88).Anchor({0.5f, 0.5f}).Pos({0, -170}).Size({600, 120}).Color(Color::FromBytes(120, 64, 44));
    s.Text("Tagline", "Every family has a story", 34).Anchor({0.5f, 0.5f}).Pos({0, -250}).Size({600, 60}).Color(Color::FromBytes(150, 96, 70));

    auto& animator = splash.AddComponent<engine::Animator>();
    // The pop grows from 0.6 to 1.08 at 0.45 s and settles at 1 by 0.7 s. The length of 1.5 s then
    // holds the finished splash for another 0.8 s before the event.
    animator.AddClip(engine::AnimationClip(OldBootScene::kSplashClip)
                         .Scale("", {{0, Vec3{0.6f, 0.6f, 1}}, {0.45f, Vec3{1.08f, 1.08f, 1}}, {0.7f, Vec3{1, 1, 1}}})
                         .SetLength(OldBootScene::kSplashSeconds)
                         .Event(OldBootScene::kSplashSeconds, OldBootScene::kSplashEvent));
    // The receiver sits on the animator's own object and is handed over before Play, so it is
    // there when the clip's event comes.
    boot._splashAnimReceiver = &splash.AddComponent<AnimEventReceiver>();
    animator.Play(OldBootScene::kSplashClip);
}

}  // namespace

void OldBootScene::Register(engine::Registry& registry) { registry.AddScene(kSceneName, BuildScene); }

}  // namespace kinloom
