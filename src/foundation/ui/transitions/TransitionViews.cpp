/*
 * Builds the three transition screens in code and registers each as a prefab under its own key.
 * Each builder puts a canvas on the root, adds the transition component, and then creates the
 * views and binds them to its fields. A build hold spans all of this, since Awake may use what is
 * bound, as the loading screen does when it shuffles its person icons. Each screen comes out
 * hidden, so a show has to follow before anything is seen.
 */
#include "foundation/ui/transitions/TransitionViews.h"

#include "engine/Registry.h"
#include "engine/World.h"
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
using engine::ui::TextAnchor;
using engine::ui::ViewBuilder;

namespace {

void AddOverlayCanvas(SceneObject& root) {
    // The three screens share one sorting order, and a canvas already on the root is reused.
    root.GetOrAddComponent<engine::Canvas>().SetSortingOrder(TransitionViews::SortingOrder);
}

// A label translated by id whenever the language changes, English until a localiser runs.
auto Localised(const char* id) {
    // The returned step keeps only the pointer, so the id has to outlive it; the string literals
    // passed here do.
    return [id](SceneObject& o) {
        auto* text = o.GetComponent<engine::ui::Text>();
        // On an object without a Text the step does nothing, so it has to come after the Text call
        // in a chain.
        if (!text) return;
        auto& localizable = o.AddComponent<TextLocalizable>();
        localizable._uiText = text;
        localizable._overrideL10NId = id;
        // The text written by the builder is kept as the English fallback, so it must be set
        // before this step runs.
        localizable._origTextValue = text->GetText();
    };
}

const Color Ink = Color::FromBytes(58, 44, 60);
const Color Cream = Color::FromBytes(255, 248, 236);

}  // namespace

BasicScreenTransition& TransitionViews::BuildBasicScreenTransition(SceneObject& root) {
    // Awake waits for the binds, however the builder is called.
    engine::BuildHold hold;
    AddOverlayCanvas(root);
    auto& transition = root.AddComponent<BasicScreenTransition>();
    // The cover starts without catching taps; from then on Begin switches this with each show and
    // hide.
    ViewBuilder(root).Image("CoverImage", Color::FromBytes(30, 34, 51)).Stretch().RaycastTarget(false).Bind(transition._image);
    // Has to follow the bind: it works through _image, and before that the cover would stay
    // opaque.
    transition.ImmediateHide();
    return transition;
}

RegularTransition& TransitionViews::BuildRegularTransition(SceneObject& root) {
    // Awake waits for the binds, however the builder is called.
    engine::BuildHold hold;
    AddOverlayCanvas(root);
    auto& transition = root.AddComponent<RegularTransition>();
    ViewBuilder b(root);
    // Panel opens a level that End closes, while Image and Text add leaves, so the two panels need
    // the two End calls below. The group starts at alpha 0 without input. In the card, 260 high,
    // the label begins 150 below the top, just under the hourglass, which ends at 138.
    b.Panel("OverlayGroup").Stretch().Group(0, false, false).Bind(transition.canvasGroup)
        .Image("Dim", Color(0.05f, 0.07f, 0.12f, 0.55f)).Stretch()
        .Panel("Card", Sprite::Shape("shape/rounded?r=40"), Cream).Anchor({0.5f, 0.5f}).Size({440, 260})
            .Image("Hourglass", Sprite::Emoji("⏳")).Anchor({0.5f, 0.5f}).Pos({0, 40}).Size({96, 96})
            .Text("LoadingText", "Please wait...", 40).Stretch({.left = 20, .right = 20, .top = 150, .bottom = 24})
                .Color(Ink).Align(TextAnchor::MiddleCenter).Do(Localised("loading.title")).Bind(transition.loadingText)
        .End()
    .End();
    // Replaces the component's defaults, so a hide takes 0.1 s of delay and 0.25 s of fade.
    transition.fadeTime = 0.25f;
    transition.fadeDelay = 0.1f;
    return transition;
}

GameLoadingTransition& TransitionViews::BuildGameLoadingTransition(SceneObject& root) {
    // Awake waits for the binds, however the builder is called.
    engine::BuildHold hold;
    AddOverlayCanvas(root);
    auto& transition = root.AddComponent<GameLoadingTransition>();
    // The Fill rect is created after the FillObject on its parent, so it is held here and linked
    // once the tree is complete.
    engine::Ref<engine::RectTransform> fillRect;
    const char* faces[] = {"👩", "👨‍🦳", "👵", "👴", "👧", "👦"};
    ViewBuilder b(root);
    b.Panel("LoadingScreen").Stretch().Group(0, false, false).Bind(transition.canvasGroup);
    // The right half first, so the left one, which carries the centred content, is drawn over it.
    b.Panel("Right", Sprite::Shape("shape/gradient?from=#F7B267&to=#F25C54&dir=v"))
        .Anchor({0.5f, 0.5f}).Pivot({0, 0.5f}).Size({720, 1280}).Bind(transition.rightSide)
    .End();
    // Both halves are anchored at the parent's centre and have their pivots on their inner edges,
    // so at x = 0 they meet in the middle: at a width of 720 the left one spans -720 to 0 and the
    // right one 0 to 720. Content is anchored to that inner edge and travels with the left half.
    b.Panel("Left", Sprite::Shape("shape/gradient?from=#F7B267&to=#F25C54&dir=v"))
        .Anchor({0.5f, 0.5f}).Pivot({1, 0.5f}).Size({720, 1280}).Bind(transition.leftSide)
        .Panel("Content").Anchor({1, 0.5f}).Size({720, 1280})
            .Image("Tree", Sprite::Emoji("🌳")).Anchor({0.5f, 0.5f}).Pos({0, 400}).Size({200, 200})
            .Text("Title", "Kinloom", 96).Anchor({0.5f, 0.5f}).Pos({0, 230}).Size({640, 120})
                .Color(Cream).Align(TextAnchor::MiddleCenter)
            .Panel("People").Anchor({0.5f, 0.5f}).Pos({0, 40}).Size({600, 96}).Horizontal(14, {}, TextAnchor::MiddleCenter);
    // The number of icons has to agree with the faces array and with the last keyframe set below.
    // Six icons of 86 with five gaps of 14 take 586 of the row's 600.
    for (int i = 0; i < 6; ++i)
        b.Image("Person" + std::to_string(i), Sprite::Emoji(faces[i])).Width(86).Height(86).Bind(transition.people);
    // Closes only the People row; Content stays open for the track, the loading area and the
    // notice.
    b.End()
            .Panel("Track", Sprite::Shape("shape/rounded?r=20"), Color(0.23f, 0.17f, 0.24f, 0.45f))
                .Anchor({0.5f, 0.5f}).Pos({0, -90}).Size({480, 40})
                .Do([&transition](SceneObject& track) { transition.fillObject = track.AddComponent<FillObject>(); })
                .Panel("Fill", Sprite::Shape("shape/rounded?r=20"), Cream).Anchor({0, 0}, {0, 1}).Pivot({0, 0.5f})
                    .Size({0, 0}).Bind(fillRect).End()
            .End()
            .Panel("LoadingArea").Anchor({0.5f, 0.5f}).Pos({0, -170}).Size({600, 70}).Bind(transition.loadingArea)
                .Text("LoadingText", "Please wait...", 40).Stretch().Color(Cream).Align(TextAnchor::MiddleCenter)
                    .Do(Localised("loading.title")).Bind(transition.loadingText)
            .End()
            .Panel("NoInternet", Sprite::Shape("shape/rounded?r=32"), Color(0.23f, 0.17f, 0.24f, 0.85f))
                .Anchor({0.5f, 0.5f}).Pos({0, -300}).Size({620, 110}).Bind(transition.noInternet)
                .Image("Signal", Sprite::Emoji("📵")).Anchor({0, 0.5f}).Pos({60, 0}).Size({70, 70})
                .Text("Message", "No internet connection", 36).Stretch({.left = 110, .right = 20})
                    .Color(Cream).Align(TextAnchor::MiddleCenter).Do(Localised("loading.no_internet"))
            .End()
        .End()
    .End();
    b.End();

    // Relies on the Do step above having stored the FillObject; it is used here without a null
    // check.
    transition.fillObject->fillObject = fillRect;
    transition.fillObject->minValue = 0.08f;
    // SetSize puts these anchors on the halves at the first show, so they must repeat the centre
    // anchors used above. Minimum equals maximum, which makes the size delta the whole size.
    transition.leftMin = transition.leftMax = transition.rightMin = transition.rightMax = {0.5f, 0.5f};
    // Each keyframe is a count and then a progress: no icons at 0 and all six at 1.
    transition.peopleFillAnim = {{0, 0}, {6, 1}};
    // These go through the bound refs, so they come after the build. Both areas stay off until
    // SetNoInternet or SetLoading turns them on, even while the screen itself shows.
    transition.SetNoInternet(false);
    transition.SetLoading(false);
    return transition;
}

void TransitionViews::Register(engine::Registry& registry) {
    // The lambda drops the component reference that the builder returns for direct callers.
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
