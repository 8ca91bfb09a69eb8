#include "foundation/ui/transitions/TransitionViews.h"

#include "engine/Registry.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/assets/FillObject.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/transitions/BasicScreenTransition.h"
#include "foundation/ui/transitions/GameLoadingTransition.h"
#include "foundation/ui/transitions/RegularTransition.h"

namespace kinloom {

using engine::Color;
using engine::SceneObject;
using engine::Sprite;
using engine::ui::FindInView;
using engine::ui::TextAnchor;
using engine::ui::ViewBuilder;

namespace {

void AddOverlayCanvas(SceneObject& root) {
    root.GetOrAddComponent<engine::Canvas>().SetSortingOrder(TransitionViews::SortingOrder);
}

// A label translated by id whenever the language changes, English until a localiser runs.
void Localise(SceneObject& root, const char* name, const char* id) {
    auto* text = FindInView<engine::ui::Text>(root, name);
    if (!text) return;
    auto& localizable = text->GetSceneObject().AddComponent<TextLocalizable>();
    localizable._uiText = text;
    localizable._overrideL10NId = id;
    localizable._origTextValue = text->GetText();
}

const Color Ink = Color::FromBytes(58, 44, 60);
const Color Cream = Color::FromBytes(255, 248, 236);

}  // namespace

BasicScreenTransition& TransitionViews::BuildBasicScreenTransition(SceneObject& root) {
    AddOverlayCanvas(root);
    ViewBuilder(root).Image("CoverImage", Color::FromBytes(30, 34, 51)).Stretch().RaycastTarget(false);
    auto& transition = root.AddComponent<BasicScreenTransition>();
    transition._image = FindInView<engine::ui::Image>(root, "CoverImage");
    transition.ImmediateHide();
    return transition;
}

RegularTransition& TransitionViews::BuildRegularTransition(SceneObject& root) {
    AddOverlayCanvas(root);
    ViewBuilder b(root);
    b.Panel("OverlayGroup").Stretch().Group(0, false, false)
        .Image("Dim", Color(0.05f, 0.07f, 0.12f, 0.55f)).Stretch()
        .Panel("Card", Sprite::Shape("shape/rounded?r=40"), Cream).Anchor({0.5f, 0.5f}).Size({440, 260})
            .Image("Hourglass", Sprite::Emoji("⏳")).Anchor({0.5f, 0.5f}).Pos({0, 40}).Size({96, 96})
            .Text("LoadingText", "Please wait...", 40).Stretch({.left = 20, .right = 20, .top = 150, .bottom = 24})
                .Color(Ink).Align(TextAnchor::MiddleCenter)
        .End()
    .End();
    Localise(root, "LoadingText", "loading.title");
    auto& transition = root.AddComponent<RegularTransition>();
    transition.canvasGroup = FindInView<engine::CanvasGroup>(root, "OverlayGroup");
    transition.loadingText = FindInView<engine::ui::Text>(root, "LoadingText");
    transition.fadeTime = 0.25f;
    transition.fadeDelay = 0.1f;
    return transition;
}

GameLoadingTransition& TransitionViews::BuildGameLoadingTransition(SceneObject& root) {
    AddOverlayCanvas(root);
    const char* faces[] = {"👩", "👨‍🦳", "👵", "👴", "👧", "👦"};
    ViewBuilder b(root);
    b.Panel("LoadingScreen").Stretch().Group(0, false, false);
    // The right half first, so the left one, which carries the centred content, is drawn over it.
    b.Panel("Right", Sprite::Shape("shape/gradient?from=#F7B267&to=#F25C54&dir=v"))
        .Anchor({0.5f, 0.5f}).Pivot({0, 0.5f}).Size({720, 1280})
    .End();
    b.Panel("Left", Sprite::Shape("shape/gradient?from=#F7B267&to=#F25C54&dir=v"))
        .Anchor({0.5f, 0.5f}).Pivot({1, 0.5f}).Size({720, 1280})
        .Panel("Content").Anchor({1, 0.5f}).Size({720, 1280})
            .Image("Tree", Sprite::Emoji("🌳")).Anchor({0.5f, 0.5f}).Pos({0, 400}).Size({200, 200})
            .Text("Title", "Kinloom", 96).Anchor({0.5f, 0.5f}).Pos({0, 230}).Size({640, 120})
                .Color(Cream).Align(TextAnchor::MiddleCenter)
            .Panel("People").Anchor({0.5f, 0.5f}).Pos({0, 40}).Size({600, 96}).Horizontal(14, {}, TextAnchor::MiddleCenter);
    for (int i = 0; i < 6; ++i) b.Image("Person" + std::to_string(i), Sprite::Emoji(faces[i])).Width(86).Height(86);
    b.End()
            .Panel("Track", Sprite::Shape("shape/rounded?r=20"), Color(0.23f, 0.17f, 0.24f, 0.45f))
                .Anchor({0.5f, 0.5f}).Pos({0, -90}).Size({480, 40})
                .Panel("Fill", Sprite::Shape("shape/rounded?r=20"), Cream).Anchor({0, 0}, {0, 1}).Pivot({0, 0.5f})
                    .Size({0, 0}).End()
            .End()
            .Panel("LoadingArea").Anchor({0.5f, 0.5f}).Pos({0, -170}).Size({600, 70})
                .Text("LoadingText", "Please wait...", 40).Stretch().Color(Cream).Align(TextAnchor::MiddleCenter)
            .End()
            .Panel("NoInternet", Sprite::Shape("shape/rounded?r=32"), Color(0.23f, 0.17f, 0.24f, 0.85f))
                .Anchor({0.5f, 0.5f}).Pos({0, -300}).Size({620, 110})
                .Image("Signal", Sprite::Emoji("📵")).Anchor({0, 0.5f}).Pos({60, 0}).Size({70, 70})
                .Text("Message", "No internet connection", 36).Stretch({.left = 110, .right = 20})
                    .Color(Cream).Align(TextAnchor::MiddleCenter)
            .End()
        .End()
    .End();
    b.End();
    Localise(root, "LoadingText", "loading.title");
    Localise(root, "Message", "loading.no_internet");

    auto& transition = root.AddComponent<GameLoadingTransition>();
    transition.canvasGroup = FindInView<engine::CanvasGroup>(root, "LoadingScreen");
    transition.loadingText = FindInView<engine::ui::Text>(root, "LoadingText");
    transition.leftSide = FindInView(root, "Left")->GetRectTransform();
    transition.rightSide = FindInView(root, "Right")->GetRectTransform();
    transition.leftMin = transition.leftMax = transition.rightMin = transition.rightMax = {0.5f, 0.5f};
    transition.peopleFillAnim = {{0, 0}, {6, 1}};
    for (int i = 0; i < 6; ++i) transition.people.push_back(FindInView(root, "Person" + std::to_string(i)));
    SceneObject& track = *FindInView(root, "Track");
    auto& fill = track.AddComponent<FillObject>();
    fill.fillObject = FindInView(track, "Fill")->GetRectTransform();
    fill.minValue = 0.08f;
    transition.fillObject = fill;
    transition.loadingArea = FindInView(root, "LoadingArea");
    transition.noInternet = FindInView(root, "NoInternet");
    transition.SetNoInternet(false);
    transition.SetLoading(false);
    return transition;
}

void TransitionViews::Register(engine::Registry& registry) {
    registry.AddPrefab({.key = BasicScreenTransitionKey,
                        .build = [](SceneObject& root) { BuildBasicScreenTransition(root); },
                        .uiRoot = true});
    registry.AddPrefab({.key = RegularTransitionKey,
                        .build = [](SceneObject& root) { BuildRegularTransition(root); },
                        .uiRoot = true});
    registry.AddPrefab({.key = GameLoadingTransitionKey,
                        .build = [](SceneObject& root) { BuildGameLoadingTransition(root); },
                        .uiRoot = true});
}

}  // namespace kinloom
